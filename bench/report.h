// How every benchmark with a goal prints its figure.
#pragma once

#include <fmt/core.h>

#include <cstdio>
#include <string>

namespace torimel {

// Returns `met`.
inline bool report(bool met, const std::string& line) {
  fmt::print("  {:6} {}\n", met ? "met" : "MISSED", line);
  std::fflush(stdout);
  return met;
}

}  // namespace torimel
