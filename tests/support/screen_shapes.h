// The three shapes of screen that every layout must suit: 16:9, 19.5:9 and 4:3.
#pragma once

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace torimel {

using ScreenShape = std::pair<int, int>;

inline auto screenShapes() {
  return testing::Values(ScreenShape{1920, 1080}, ScreenShape{2340, 1080}, ScreenShape{2048, 1536});
}

inline std::string shapeName(const testing::TestParamInfo<ScreenShape>& info) {
  return fmt::format("{}x{}", info.param.first, info.param.second);
}

}  // namespace torimel
