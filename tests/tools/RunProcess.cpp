#include "RunProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string readAndRemove(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::remove(path.c_str());
    return text.str();
}

std::string temporaryFile(const char* suffix) {
    std::string path = "/tmp/run-process-XXXXXX";
    path += suffix;
    std::vector<char> name(path.begin(), path.end());
    name.push_back(0);
    int fd = ::mkstemps(name.data(), static_cast<int>(std::string(suffix).size()));
    if (fd >= 0) ::close(fd);
    return name.data();
}

}  // namespace

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::vector<std::string>& environment) {
    std::string outPath = temporaryFile(".out");
    std::string errPath = temporaryFile(".err");
    ProcessResult result;
    pid_t child = ::fork();
    if (child == 0) {
        int out = ::open(outPath.c_str(), O_WRONLY | O_TRUNC);
        int err = ::open(errPath.c_str(), O_WRONLY | O_TRUNC);
        ::dup2(out, 1);
        ::dup2(err, 2);
        for (const std::string& entry : environment) ::putenv(const_cast<char*>(entry.c_str()));
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(program.c_str(), argv.data());
        std::_Exit(127);
    }
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child) {
        if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
        if (WIFSIGNALED(status)) result.exitCode = 128 + WTERMSIG(status);
    }
    result.out = readAndRemove(outPath);
    result.err = readAndRemove(errPath);
    return result;
}
