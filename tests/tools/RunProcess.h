// Runs a program the way a shell would and collects its exit code and output,
// for the tests that check vst-render as a user sees it.
#pragma once

#include <string>
#include <vector>

struct ProcessResult {
    int exitCode = -1;  // 128 + signal when it was killed
    std::string out;
    std::string err;
};

// environment: NAME=VALUE entries added to the child's environment.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment = {});
