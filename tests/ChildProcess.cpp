/*
 * Runs a program as a child through posix_spawn, with standard input from /dev/null and standard
 * output and errors on two pipes, and an environment copied from the parent with the sanitizers'
 * exit code added and the object's own variables put in place of any inherited ones. readLine()
 * hands out the buffered output line by line. drain() reads both pipes until each reaches end of
 * file or its time runs out. exited() checks for the end without blocking and keeps the wait
 * status. wait() drains, waits for that end or kills the child, and reap() decodes the status and
 * fails the test on a sanitizer report.
 */
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// The parent's environment, walked entry by entry to build the child's.
extern char** environ;

namespace qv7::test {

namespace {
using Clock = std::chrono::steady_clock;

// One read of at most 4096 bytes. End of file (0) and errors (-1) both return false, and callers
// then stop reading that pipe.
bool ReadSome(int fd, std::string& into) {
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
        into.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
    return false;
}
// The parent's environment, with the sanitizers told to end the child with an exit code
// that no expected outcome shares (their default, 1, is the programs' "refused").
std::vector<std::string> ChildEnvironment() {
    const std::string exitCode = "exitcode=" + std::to_string(kSanitizerExitCode);
    std::vector<std::string> env;
    std::vector<std::string> missing = {"ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"};
    // Only an entry with an '=' is extended. With "ASAN_OPTIONS=detect_leaks=0" the entry becomes
    // "ASAN_OPTIONS=detect_leaks=0:exitcode=…", and with "ASAN_OPTIONS=" it becomes
    // "ASAN_OPTIONS=exitcode=…". The name leaves missing, so a second entry of the same name is
    // copied as it is. An entry without '=' has the whole entry as its name and is never changed.
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        const auto eq = entry.find('=');
        const std::string name = entry.substr(0, eq);
        const auto it = std::find(missing.begin(), missing.end(), name);
        if (it != missing.end() && eq != std::string::npos) {
            missing.erase(it);
            entry += (entry.size() > eq + 1 ? ":" : "") + exitCode;
        }
        env.push_back(std::move(entry));
    }
    // Sanitizer variables the parent lacks are added with the exit code alone.
    for (const auto& name : missing)
        env.push_back(name + "=" + exitCode);
    return env;
}
} // namespace

// A plain substring search, so the markers may appear anywhere in the error output, on any line.
bool HasSanitizerReport(const std::string& errors) {
    for (const char* mark : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        if (errors.find(mark) != std::string::npos)
            return true;
    return false;
}

// A child still running is killed and waited for, so the test never leaves it behind. Only then
// are the read ends closed.
ChildProcess::~ChildProcess() {
    if (pid_ > 0)
        stop(SIGKILL, std::chrono::seconds(5));
    if (outFd_ >= 0)
        ::close(outFd_);
    if (errFd_ >= 0)
        ::close(errFd_);
}

bool ChildProcess::start(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& folder) {
    // A process object may run one program after another; each run starts clean.
    for (int* fd : {&outFd_, &errFd_}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
    out_.clear();
    err_.clear();
    // The cursor is reset with out_, otherwise readLine() would start past the new output.
    outRead_ = 0;
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, file descriptors 1 and 2 become the pipes' write ends. The read ends are
    // closed there, so the child holds only the writing side.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    // An empty folder keeps the parent's working directory.
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    // argv[0] is the program path itself, and the list ends with a null pointer, as posix_spawn
    // requires.
    std::vector<std::string> args = arguments;
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = ChildEnvironment();
    // A variable set for the child replaces the inherited one: with two, getenv() would
    // find the inherited one first.
    for (const auto& extra : extraEnvironment_) {
        // The prefix keeps the '='. For "LANG=C" it is "LANG=", which removes "LANG=en_US.UTF-8"
        // but not "LANGUAGE=…". setEnvironment() always puts an '=' into these entries.
        const std::string prefix = extra.substr(0, extra.find('=') + 1);
        std::erase_if(env, [&prefix](const std::string& e) { return e.rfind(prefix, 0) == 0; });
    }
    env.insert(env.end(), extraEnvironment_.begin(), extraEnvironment_.end());
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    // The results of a previous run are cleared before the new child exists.
    status_.reset();
    endSignal_ = 0;
    const int spawned =
        ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    outFd_ = out[0];
    errFd_ = err[0];
    // After a failed spawn, running() is false and wait() returns -1 at once.
    if (spawned != 0)
        pid_ = -1;
    return spawned == 0;
}

// The returned text stays in out_, so output() still shows everything. A line without its '\n'
// stays buffered until the newline arrives. For example, with out_ "a\nb" and outRead_ 0, the call
// returns "a", sets outRead_ to 2, and a later call waits for more input.
std::string ChildProcess::readLine(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        const auto nl = out_.find('\n', outRead_);
        if (nl != std::string::npos) {
            std::string line = out_.substr(outRead_, nl - outRead_);
            outRead_ = nl + 1;
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0 || outFd_ < 0)
            return {};
        pollfd p{outFd_, POLLIN, 0};
        // A ready pipe whose read brings nothing has hit end of file, so there is no line to wait
        // for. A poll that times out loops back and finds no time left.
        if (::poll(&p, 1, static_cast<int>(left.count())) > 0 && !ReadSome(outFd_, out_))
            return {};
    }
}

// Polls in 50 ms slices so the deadline is checked between them. A pipe already at end of file
// goes in as -1, which poll ignores. Hang-up shows in revents, and the read that follows returns 0
// and closes that side.
void ChildProcess::drain(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    bool outOpen = outFd_ >= 0;
    bool errOpen = errFd_ >= 0;
    while ((outOpen || errOpen) && Clock::now() < deadline) {
        pollfd fds[2] = {{outOpen ? outFd_ : -1, POLLIN, 0}, {errOpen ? errFd_ : -1, POLLIN, 0}};
        if (::poll(fds, 2, 50) <= 0)
            continue;
        if (fds[0].revents && !ReadSome(outFd_, out_))
            outOpen = false;
        if (fds[1].revents && !ReadSome(errFd_, err_))
            errOpen = false;
    }
}

bool ChildProcess::exited() {
    // With no child, or a status already taken, there is nothing left to wait for.
    if (pid_ <= 0 || status_)
        return true;
    int status = 0;
    // WNOHANG yields 0 while the child runs and -1 on error. Both mean the end has not been seen.
    if (::waitpid(pid_, &status, WNOHANG) != pid_)
        return false;
    // pid_ is kept until reap(), so wait() still finds the run and gets the status from status_.
    status_ = status;
    // What a child that ended early said is what tells why; its pipes close with it.
    drain(std::chrono::seconds(5));
    return true;
}

int ChildProcess::wait(std::chrono::milliseconds timeout) {
    if (pid_ <= 0)
        return -1;
    drain(timeout);
    // The five seconds run after the drain, so the whole wait can last timeout + 5000 ms. For
    // example, with a 60 s timeout and a child that hangs with its pipes open, the drain takes 60
    // s, then 5 s more pass before the kill.
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!exited()) {
        if (Clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            // The blocking waitpid collects the killed child, so no zombie is left behind.
            int status = 0;
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
            ADD_FAILURE() << "the child did not end within " << timeout.count() + 5000
                          << " ms and was killed; its errors: " << err_;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return reap(*status_);
}

// Clearing pid_ and status_ makes the run finished for running(), exited() and stop(). A child
// ended by a signal gives -1 and sets endSignal_. A report fails the test even when the exit code
// is the expected one.
int ChildProcess::reap(int status) {
    pid_ = -1;
    status_.reset();
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    endSignal_ = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (code == kSanitizerExitCode || HasSanitizerReport(err_))
        ADD_FAILURE() << "sanitizer report from the child (exit code " << code << "):\n" << err_;
    return code;
}

int ChildProcess::stop(int signal, std::chrono::milliseconds timeout) {
    if (pid_ <= 0)
        return -1;
    // Once the status has been taken, the child has been collected, so it is not signalled again.
    if (!status_)
        ::kill(pid_, signal);
    return wait(timeout);
}

RunResult Run(const std::string& program, const std::vector<std::string>& arguments,
              const std::string& folder, std::chrono::milliseconds timeout) {
    ChildProcess child;
    RunResult result;
    // When the spawn fails, the result keeps exitCode -1 and empty output and errors.
    if (!child.start(program, arguments, folder))
        return result;
    result.exitCode = child.wait(timeout);
    result.output = child.output();
    result.errors = child.errors();
    return result;
}

} // namespace qv7::test
