#pragma once
// A disk that takes no more bytes, for this test process only: files may not grow past
// a few bytes while it lives, as when the disk is full. Reading is unaffected.

#include <csignal>
#include <sys/resource.h>

namespace qv7::test {

class FullDisk {
  public:
    explicit FullDisk(rlim_t bytes = 1) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        // The write is to fail with its error, not end the process.
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    rlimit saved_{};
    void (*previous_)(int) = SIG_DFL;
};

} // namespace qv7::test
