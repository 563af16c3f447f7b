// The front's own time, which only runs forward. Its parts take it as a function, so that their tests can
// move it by hand.
#pragma once

#include <chrono>
#include <functional>

namespace torimel::server {

using Stopwatch = std::chrono::steady_clock;
using Now = std::function<Stopwatch::time_point()>;

inline Stopwatch::time_point stopwatchNow() { return Stopwatch::now(); }

}  // namespace torimel::server
