// Timed routines and timed calls. The scene runs them; each belongs to the component that started it. A
// routine ends when that component's object is hidden or destroyed, a call only when it is destroyed.
//
//   Routine Blink::run() {
//     while (true) {
//       lamp->show(!lamp->shown());
//       co_await waitSeconds(0.5f);
//     }
//   }
//
// A routine outlives its caller, so it takes its arguments by value and is never a capturing lambda.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/math.h"
#include "platform/ref.h"

namespace torimel {

class Component;

inline constexpr int kFramesPerSecond = 60;
inline constexpr float kFrameTime = 1.0f / kFramesPerSecond;

// The number of steps that cover `seconds`: at least one, so that no wait ends in the step it began.
inline int framesFor(float seconds) {
  return std::max(1, toInt(std::ceil(seconds * kFramesPerSecond - 0.001f)));
}

class [[nodiscard]] Routine {
 public:
  struct promise_type {
    int framesToWait = 0;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Runs on to the next wait and returns its length in frames, or 0 if the routine has ended.
  int resume() {
    handle_.resume();
    return handle_.done() ? 0 : handle_.promise().framesToWait;
  }

 private:
  explicit Routine(std::coroutine_handle<promise_type> handle) : handle_(handle) {}

  std::coroutine_handle<promise_type> handle_;
};

struct Wait : std::suspend_always {
  int frames = 1;

  void await_suspend(std::coroutine_handle<Routine::promise_type> routine) const {
    routine.promise().framesToWait = frames;
  }
};

inline Wait waitFrames(int frames) { return {.frames = std::max(1, frames)}; }
inline Wait waitSeconds(float seconds) { return {.frames = framesFor(seconds)}; }
inline Wait nextFrame() { return {}; }

// The scene's record of one routine or call.
struct Task final : Tracked {
  Ref<Component> owner;
  int ownerEpoch = 0;
  std::int64_t dueFrame = 0;
  Routine routine;
  std::function<void()> call;

  bool wanted() const;
  void end() { expire(); }
};

// Names a started routine or call. Dropping a Timer leaves it running.
class Timer {
 public:
  Timer() = default;
  explicit Timer(Task& task) : task_(task) {}

  bool running() const { return task_ && task_->wanted(); }
  void cancel() {
    if (task_) task_->end();
  }

 private:
  Ref<Task> task_;
};

}  // namespace torimel
