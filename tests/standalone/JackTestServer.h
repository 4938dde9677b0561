// A JACK server of the test's own: jackd with the dummy back end (no sound
// card, real-time pacing) under a private server name, which this process
// and every program it starts use through JACK_DEFAULT_SERVER.
#pragma once

#include <memory>
#include <string>

#include "ChildProcess.h"

namespace standalonetest {

class JackTestServer {
public:
    // Starts jackd at rate with period frames per cycle and waits until it
    // takes clients. False, with the reason in error, when it does not come up.
    bool start(int rate, int period, const std::string& folder, std::string& error);
    // Stops the server (SIGTERM) and waits for it.
    void stop();
    ~JackTestServer() { stop(); }

    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::unique_ptr<ChildProcess> jackd_;
};

}  // namespace standalonetest
