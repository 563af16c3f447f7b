#include "server/front/workers.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace torimel::server {

Workers::Workers(int threads, std::size_t capacity, std::chrono::microseconds typical, Now now)
    : now_(std::move(now)),
      capacity_(capacity),
      threadCount_(threads),
      first_(typical),
      typical_(typical),
      slowest_(typical),
      timed_(now_()) {
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

Workers::~Workers() {
  std::deque<Job> dropped;
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(jobs_);
  }
  changed_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

bool Workers::offer(Stopwatch::time_point deadline, std::shared_ptr<WaitingCall> call,
                    std::function<void()> job, double rank) {
  std::optional<Job> dropped;  // Let go of after the mutex, since it may own the last of a connection.
  {
    const std::lock_guard lock(mutex_);
    // The jobs ahead are shared among the threads, and this one must still fit in before its deadline.
    const auto place = std::ranges::find_if(jobs_, [&](const Job& queued) { return queued.rank > rank; });
    const auto index = place - jobs_.begin();
    const auto ahead = static_cast<double>(index) / threadCount_ + 1;
    const auto now = now_();
    const auto finish = now + std::chrono::duration_cast<Stopwatch::duration>(typical(now) * ahead);
    if (stopping_ || finish > deadline) return false;
    if (jobs_.size() >= capacity_) {
      if (place == jobs_.end()) return false;
      dropped = std::move(jobs_.back());
      jobs_.pop_back();
    }
    jobs_.insert(jobs_.begin() + index, {deadline, std::move(call), std::move(job), rank});
  }
  changed_.notify_one();
  return true;
}

void Workers::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    Job next = std::move(jobs_.front());
    jobs_.pop_front();
    // A job that might not finish by its deadline, as slow as the slowest of late, is not started at all:
    // it is refused at the deadline instead, and a reply that came much later would be lost on the client.
    const auto start = now_();
    const bool inTime =
        start + std::chrono::duration_cast<Stopwatch::duration>(slowest(start)) < next.deadline;
    lock.unlock();
    const bool started = inTime && next.call->take();
    if (started) next.run();
    next = {};
    lock.lock();
    if (started) {
      const auto now = now_();
      const Seconds took = now - start;
      const Seconds lately = typical(now);
      slowest_ = std::max(took, slowest(now) * 7 / 8);
      typical_ = lately + (took - lately) / 8;
      timed_ = now;
    }
  }
}

Workers::Seconds Workers::faded(Seconds value, Stopwatch::time_point now) const {
  const Seconds since = now - timed_;
  return first_ + (value - first_) * std::exp2(-since.count());
}

Workers::Seconds Workers::typical(Stopwatch::time_point now) const { return faded(typical_, now); }

Workers::Seconds Workers::slowest(Stopwatch::time_point now) const { return faded(slowest_, now); }

}  // namespace torimel::server
