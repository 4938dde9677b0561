// A program the test starts and stops: its own working directory and extra
// environment, its standard error kept in a file for the test to read.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace standalonetest {

class ChildProcess {
public:
    // Starts program with arguments in folder; environment entries "NAME=VALUE"
    // are added to (or replace) the test's own. Throws when it cannot start.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
                 const std::vector<std::string>& environment, const std::string& stderrFile);
    // Kills a process still running.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void signal(int number) const;
    // The exit code once it exits within timeout (a death by signal counts
    // as 128 + the signal); none when it still runs.
    std::optional<int> waitForExit(std::chrono::milliseconds timeout);
    bool running();
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

}  // namespace standalonetest
