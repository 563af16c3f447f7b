// Keeps a fast fight readable. At the top attack speed dozens of effects and hundreds of numbers begin every
// second; these two choose which of them are seen. They change nothing but the picture.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "ui/passing_text.h"

namespace torimel {

// Lets a few copies of an effect begin at once, and after those only one now and then.
class EffectRations final {
 public:
  // Whether a copy of the effect that begins now is to be seen.
  bool admit(std::string_view effect);

 private:
  // For each kind of effect, the frame by which its ration is whole again.
  std::map<std::string_view, std::int64_t> wholeAt_;
};

// Knows where the damage numbers are, and finds room among them for the next.
class NumberSpace final {
 public:
  static constexpr int kMostNumbers = 12;

  // Shows `damage` on one of the pool's numbers, on the screen and at or a little above `point` of the
  // canvas. Numbers that have had time to be read give way to it; if there is still no room, it is left out.
  void show(Pool<PassingText>& pool, Vec2 point, float damage);

 private:
  struct Shown {
    Ref<PassingText> number;
    Vec2 point;
    std::int64_t since;

    bool read() const;
    bool crosses(Vec2 newcomer) const;
  };

  std::vector<Shown> shown_;  // The oldest first.
};

}  // namespace torimel
