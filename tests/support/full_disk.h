// A disk that takes no more bytes, for as long as one of these lives: every write that would make a file of
// the process longer fails, as it does on a full disk.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace torimel {

class FullDisk {
 public:
  FullDisk() {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &before_);
    const rlimit none{0, before_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &none);
  }
  FullDisk(const FullDisk&) = delete;
  ~FullDisk() { setrlimit(RLIMIT_FSIZE, &before_); }

 private:
  rlimit before_{};
};

}  // namespace torimel
