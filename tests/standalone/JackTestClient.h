// The test's JACK client: sends scheduled MIDI messages to the applications'
// inputs and records their outputs, one JACK cycle at a time. Cycles count
// from the moment play() starts them, so the recording begins on a cycle
// boundary and each message lands at the start of its cycle.
#pragma once

#include <jack/jack.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace standalonetest {

struct ScheduledMidi {
    int cycle = 0;
    std::array<uint8_t, 3> bytes{};
};

class JackTestClient {
public:
    JackTestClient() = default;
    ~JackTestClient();
    JackTestClient(const JackTestClient&) = delete;
    JackTestClient& operator=(const JackTestClient&) = delete;

    bool open(std::string& error);
    // Connects our MIDI output to the application's input and its two
    // outputs to two inputs of ours, as soon as it is active.
    bool attach(const std::string& app, std::chrono::milliseconds timeout, std::string& error);
    // Sends the messages and records `cycles` cycles; false when the cycles
    // did not pass within timeout.
    bool play(const std::vector<ScheduledMidi>& schedule, int cycles, std::chrono::milliseconds timeout);

    // What the application's left or right output gave during play().
    const std::vector<float>& recording(size_t app, int channel) const { return recordings_[app * 2 + channel]; }
    // Cycles are also counted from the client's start: the cycle in which
    // an application was first found active, the cycle play() started in,
    // and the server's over- and underruns seen meanwhile.
    int64_t attachedCycle(size_t app) const { return attachedCycles_[app]; }
    int64_t playStartCycle() const { return playStartCycle_; }
    int xruns() const { return xruns_.load(); }
    int bufferSize() const { return static_cast<int>(bufferSize_); }
    int sampleRate() const { return static_cast<int>(jack_get_sample_rate(client_)); }

private:
    static int process(jack_nframes_t frames, void* self);
    static int xrun(void* self);
    void sendDue(void* midiBuffer, int cycle);

    jack_client_t* client_ = nullptr;
    jack_port_t* midiOut_ = nullptr;
    std::vector<jack_port_t*> inputs_;
    std::vector<std::vector<float>> recordings_;
    std::vector<ScheduledMidi> schedule_;
    jack_nframes_t bufferSize_ = 0;
    int cycles_ = 0;
    int cycle_ = 0;  // process thread, while playing
    std::atomic<int64_t> totalCycles_{0};
    std::vector<int64_t> attachedCycles_;
    int64_t playStartCycle_ = 0;  // written by the process thread before done_
    std::atomic<int> xruns_{0};
    std::atomic<bool> playing_{false};
    std::atomic<bool> done_{false};
};

}  // namespace standalonetest
