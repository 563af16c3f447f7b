// Threads that carry out calls from a queue of bounded length, so that slow work waits apart from the rest.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "server/front/stopwatch.h"

namespace torimel::server {

// A call that waits to be carried out, shared between the worker that may start it and the connection that
// may give up on it, at its deadline or when its client has gone. Whichever takes it first decides, so a call
// is either never started or carried out to its end.
class WaitingCall final {
 public:
  bool take() { return !taken_.exchange(true); }

 private:
  std::atomic<bool> taken_ = false;
};

class Workers final {
 public:
  // `typical` is what a job is taken to last until some have been timed.
  Workers(int threads, std::size_t capacity, std::chrono::microseconds typical, Now now = stopwatchNow);

  // Stops the threads once each has finished its job in hand. The jobs still waiting are dropped.
  ~Workers();

  // Queues the job, unless the queue is full or the jobs ahead of it would keep it from finishing by its
  // deadline. It starts only if it can take `call`, and if it would still finish by the deadline, though as
  // slow as the slowest of late. A job goes ahead of those of a higher rank, and takes the place of the last
  // of them if the queue is full: that one is then never started, as if it had not been queued.
  bool offer(Stopwatch::time_point deadline, std::shared_ptr<WaitingCall> call, std::function<void()> job,
             double rank = 0);

 private:
  struct Job {
    Stopwatch::time_point deadline;
    std::shared_ptr<WaitingCall> call;
    std::function<void()> run;
    double rank;
  };

  void work();

  using Seconds = std::chrono::duration<double>;

  // Under the mutex. What a job is taken to last, and the longest that one took of late. Each fades back to
  // what a job was first taken to last, by half every second, so that a spell of slow jobs, as while the
  // database was away, cannot keep the next ones from ever starting and showing that they are quick again.
  Seconds typical(Stopwatch::time_point now) const;
  Seconds slowest(Stopwatch::time_point now) const;
  Seconds faded(Seconds value, Stopwatch::time_point now) const;

  Now now_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Job> jobs_;
  std::size_t capacity_;
  double threadCount_;
  Seconds first_;    // What a job is taken to last until some have been timed.
  Seconds typical_;  // A moving average of how long the jobs take, as of timed_.
  Seconds slowest_;  // As of timed_.
  Stopwatch::time_point timed_;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace torimel::server
