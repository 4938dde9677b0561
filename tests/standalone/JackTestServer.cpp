/*
 * Starts a private jackd with the dummy back end as a child process, under a server name unique to
 * this process and call, and points this process and its children at that name through environment
 * variables. start() polls until a probe client opens, jackd exits, or five seconds pass. stop()
 * sends SIGTERM and falls back to SIGKILL.
 */
#include "JackTestServer.h"

#include <jack/jack.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace standalonetest {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(5);

// Opening and closing a client without autostart shows that the named server accepts clients.
bool serverTakesClients() {
    jack_status_t status{};
    jack_client_t* probe = jack_client_open("probe", JackNoStartServer, &status);
    if (!probe) return false;
    jack_client_close(probe);
    return true;
}

void ignoreJackMessages(const char*) {}

}  // namespace

bool JackTestServer::start(int rate, int period, const std::string& folder, std::string& error) {
    // The counter keeps names distinct when one process starts several servers.
    static std::atomic<int> serial{0};
    name_ = "standalone-test-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
    ::setenv("JACK_DEFAULT_SERVER", name_.c_str(), 1);
    ::setenv("JACK_NO_START_SERVER", "1", 1);
    // Failed probes while the server starts are expected.
    jack_set_error_function(&ignoreJackMessages);
    jack_set_info_function(&ignoreJackMessages);
    const char* jackd = "/usr/bin/jackd";
    if (!std::filesystem::exists(jackd)) {
        error = "jackd is not installed";
        return false;
    }
    // -r: no real-time scheduling (a test machine may not grant it).
    jackd_ = std::make_unique<ChildProcess>(
        jackd, std::vector<std::string>{"-n", name_, "-r", "-d", "dummy", "-r", std::to_string(rate), "-p",
                                        std::to_string(period)},
        folder, std::vector<std::string>{}, folder + "/jackd.log");
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    while (std::chrono::steady_clock::now() < deadline) {
        // If jackd has exited, the loop gives up at once instead of waiting out the deadline.
        if (!jackd_->running()) break;
        if (serverTakesClients()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    error = "jackd did not start (see " + folder + "/jackd.log)";
    stop();
    return false;
}

void JackTestServer::stop() {
    if (!jackd_) return;
    jackd_->signal(SIGTERM);
    // A server still running after five seconds is killed, and the process is then waited for
    // again.
    if (!jackd_->waitForExit(std::chrono::seconds(5))) jackd_->signal(SIGKILL);
    jackd_->waitForExit(std::chrono::seconds(5));
    // After the reset, a later stop(), such as the one in the destructor, returns at once.
    jackd_.reset();
}

}  // namespace standalonetest
