#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace qv7::test {

namespace {
using Clock = std::chrono::steady_clock;

bool ReadSome(int fd, std::string& into) {
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
        into.append(buffer, static_cast<std::size_t>(n));
        return true;
    }
    return false;
}
} // namespace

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
    outRead_ = 0;
    int out[2];
    int err[2];
    if (::pipe(out) != 0 || ::pipe(err) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, err[0]);
    if (!folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    std::vector<std::string> args = arguments;
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const int spawned =
        ::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(err[1]);
    outFd_ = out[0];
    errFd_ = err[0];
    if (spawned != 0)
        pid_ = -1;
    return spawned == 0;
}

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
        if (::poll(&p, 1, static_cast<int>(left.count())) > 0 && !ReadSome(outFd_, out_))
            return {};
    }
}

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

int ChildProcess::wait(std::chrono::milliseconds timeout) {
    if (pid_ <= 0)
        return -1;
    drain(timeout);
    int status = 0;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            pid_ = -1;
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ChildProcess::stop(int signal, std::chrono::milliseconds timeout) {
    if (pid_ <= 0)
        return -1;
    ::kill(pid_, signal);
    return wait(timeout);
}

RunResult Run(const std::string& program, const std::vector<std::string>& arguments,
              const std::string& folder, std::chrono::milliseconds timeout) {
    ChildProcess child;
    RunResult result;
    if (!child.start(program, arguments, folder))
        return result;
    result.exitCode = child.wait(timeout);
    result.output = child.output();
    result.errors = child.errors();
    return result;
}

} // namespace qv7::test
