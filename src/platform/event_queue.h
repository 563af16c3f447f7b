// Carries what a client reports on a thread of its own over to the frame loop. The Platform owns the one
// queue.
#pragma once

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace torimel {

class EventQueue final {
 public:
  // May be called from any thread.
  void post(std::function<void()> event) {
    const std::scoped_lock lock(mutex_);
    waiting_.push_back(std::move(event));
  }

  // Runs the waiting events in the order of their arrival; those that they post wait for the next call.
  void deliver() {
    for (const auto& event : take()) event();
  }

 private:
  std::vector<std::function<void()>> take() {
    const std::scoped_lock lock(mutex_);
    return std::exchange(waiting_, {});
  }

  std::mutex mutex_;
  std::vector<std::function<void()>> waiting_;
};

}  // namespace torimel
