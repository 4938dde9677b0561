/*
 * Starts a program with fork and execve in a given folder, with an environment merged from the
 * test's own, standard output discarded and standard error written to a file. Exit is found by
 * polling waitpid without blocking; the code is cached in exitCode_, so later waits, running() and
 * signal() never touch a pid that has already been reaped. The destructor kills and reaps a child
 * that still runs.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace standalonetest {
namespace {

// Extra entries come first; an inherited entry is kept only when no extra begins with its "NAME="
// prefix, so an extra HOME=... replaces HOME while HOMEPATH stays.
std::vector<std::string> mergedEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> merged(extra);
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const std::string name = text.substr(0, text.find('=') + 1);
        bool replaced = false;
        for (const std::string& added : extra) replaced = replaced || added.rfind(name, 0) == 0;
        if (!replaced) merged.push_back(text);
    }
    return merged;
}

// The pointers point into texts, which must stay alive and unresized until execve; the trailing
// null ends the list as execve requires.
std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& folder, const std::vector<std::string>& environment,
                           const std::string& stderrFile) {
    // Everything the child needs is made before fork: the test runs threads.
    std::vector<std::string> argumentTexts{program};
    argumentTexts.insert(argumentTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> environmentTexts = mergedEnvironment(environment);
    std::vector<char*> argv = pointersTo(argumentTexts);
    std::vector<char*> envp = pointersTo(environmentTexts);
    // O_CLOEXEC closes these originals at exec, while the copies dup2 makes as descriptors 1 and 2
    // carry no such flag and stay open in the child.
    const int errorFd = ::open(stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int nullFd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (errorFd < 0 || nullFd < 0) throw std::runtime_error("cannot open " + stderrFile);
    pid_ = ::fork();
    if (pid_ == 0) {
        // A test that dies takes its server and apps with it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // A failed chdir or execve exits with 127, which waitForExit then reports as the exit
        // code.
        if (::chdir(folder.c_str()) != 0) ::_exit(127);
        ::dup2(nullFd, STDOUT_FILENO);
        ::dup2(errorFd, STDERR_FILENO);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(errorFd);
    ::close(nullFd);
    // Both descriptors are already closed before a failed fork throws.
    if (pid_ < 0) throw std::runtime_error("cannot start " + program);
}

ChildProcess::~ChildProcess() {
    // running() reaps a child that has already exited, so only a live child is killed here.
    if (!running()) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
}

void ChildProcess::signal(int number) const {
    // Once an exit is recorded the pid may belong to another process, so no signal is sent.
    if (!exitCode_) ::kill(pid_, number);
}

// A zero timeout makes one non-blocking poll.
bool ChildProcess::running() { return !waitForExit(std::chrono::milliseconds(0)); }

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The loop polls every 5 ms until the child exits or the deadline passes; death by SIGKILL (9)
    // is reported as 137.
    while (!exitCode_) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_)
            exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        else if (std::chrono::steady_clock::now() >= deadline)
            break;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return exitCode_;
}

}  // namespace standalonetest
