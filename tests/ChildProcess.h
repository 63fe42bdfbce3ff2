#pragma once
// Runs one of the project's programs as a child process for end-to-end tests: its
// arguments, its working folder, what it prints, its exit code.

#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

namespace qv7::test {

class ChildProcess {
  public:
    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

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

    const std::string& output() const { return out_; }
    const std::string& errors() const { return err_; }
    bool running() const { return pid_ > 0; }

  private:
    void drain(std::chrono::milliseconds timeout);

    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    std::string out_;
    std::string err_;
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

} // namespace qv7::test
