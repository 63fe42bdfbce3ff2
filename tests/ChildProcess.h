#pragma once
// Runs one of the project's programs as a child process for end-to-end tests: its
// arguments, its working folder, what it prints, its exit code. A sanitizer report of the
// child fails the running test: the child gets an exit code of its own for it
// (kSanitizerExitCode, which no program of ours uses), and its error output is searched
// for the reports' first lines.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <sys/types.h>
#include <unistd.h>

namespace qv7::test {

constexpr int kSanitizerExitCode = 86;

// Whether a program's error output holds a report of AddressSanitizer, LeakSanitizer or
// UndefinedBehaviorSanitizer.
bool HasSanitizerReport(const std::string& errors);

class ChildProcess {
  public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Adds NAME=value to the environment of the programs started from now on.
    void setEnvironment(const std::string& name, const std::string& value) {
        extraEnvironment_.push_back(name + "=" + value);
    }
    // Starts program with arguments in folder (empty: the test's own folder), with
    // standard input closed.
    bool start(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& folder = {});
    // One line of standard output, without its "\n"; empty when none came in time.
    std::string readLine(std::chrono::milliseconds timeout);
    // Waits for the exit, collecting all output; the exit code, or -1 when the process
    // had to be killed or died by a signal.
    int wait(std::chrono::milliseconds timeout);
    // Sends a signal and waits for the exit.
    int stop(int signal, std::chrono::milliseconds timeout);
    // Whether the process has ended, without waiting for it to end; once it has, its
    // output is collected (output(), errors()) and its exit code stays for wait().
    bool exited();

    // The signal that ended the last run, 0 when it exited.
    int endSignal() const { return endSignal_; }
    const std::string& output() const { return out_; }
    const std::string& errors() const { return err_; }
    bool running() const { return pid_ > 0; }

  private:
    void drain(std::chrono::milliseconds timeout);

    int reap(int status);

    pid_t pid_ = -1;
    std::optional<int> status_; // the wait status, once exited() has seen the end
    int outFd_ = -1;
    int errFd_ = -1;
    std::string out_;
    std::string err_;
    int endSignal_ = 0;
    std::vector<std::string> extraEnvironment_;
    std::size_t outRead_ = 0; // how much of out_ readLine() has handed out
};

// Runs a program to its end and returns its exit code; output and errors are kept.
struct RunResult {
    int exitCode = -1;
    std::string output;
    std::string errors;
};
RunResult Run(const std::string& program, const std::vector<std::string>& arguments,
              const std::string& folder = {},
              std::chrono::milliseconds timeout = std::chrono::seconds(60));

// The path of a program on the PATH, for the tools that inspect what the programs wrote;
// empty when it is not installed.
inline std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}

} // namespace qv7::test
