#include "battle/clutter.h"

#include "platform/scene.h"
#include "ui/formats.h"

namespace torimel {
namespace {

struct Ration {
  std::string_view kind;  // The effects whose names begin with this share the ration.
  int atOnce, framesApart;
};

// The first row that fits holds. A meteor and its explosion are rationed alike, so that they are seen
// together.
constexpr Ration kRations[] = {{"circle", 1, 7},  {"orb", 1, 7},      {"hit", 3, 6},
                               {"herohit", 2, 8}, {"skillhit", 5, 8}, {"skill5boom", 1, 30},
                               {"skill5", 1, 30}, {"skill", 2, 20},   {"heal", 1, 30},
                               {"spawn", 5, 4},   {"death", 5, 6},    {"coin", 8, 6}};

// What a long number takes up.
constexpr Vec2 kNumberSize{290, 44};
// A number floats up this fast at first, since its cubic ease sets off at three times its mean speed.
constexpr float kRiseSpeed = 3 * kFloatRise;
// Clear of the HUD along the top.
constexpr float kHighestNumber = 360;
constexpr float kReadingSeconds = 0.45f;
constexpr int kRowsTried = 3;

}  // namespace

bool EffectRations::admit(std::string_view effect) {
  const auto* ration =
      std::ranges::find_if(kRations, [&](const Ration& row) { return effect.starts_with(row.kind); });
  if (ration == std::end(kRations)) return true;
  std::int64_t& wholeAt = wholeAt_[ration->kind];
  const std::int64_t now = scene().frame();
  if (wholeAt - now > (ration->atOnce - 1) * ration->framesApart) return false;
  wholeAt = std::max(wholeAt, now) + ration->framesApart;
  return true;
}

bool NumberSpace::Shown::read() const { return scene().secondsSince(since) >= kReadingSeconds; }

// A newcomer that starts above this number's starting point meets it anywhere along the way it has risen.
bool NumberSpace::Shown::crosses(Vec2 newcomer) const {
  const float risen = std::min(kFloatRise, kRiseSpeed * scene().secondsSince(since)),
              above = point.y - newcomer.y;
  return std::abs(point.x - newcomer.x) < kNumberSize.x && above > -kNumberSize.y &&
         above < kNumberSize.y + risen;
}

void NumberSpace::show(Pool<PassingText>& pool, Vec2 point, float damage) {
  std::erase_if(shown_, [](const Shown& old) { return !old.number || !old.number->enabled(); });
  if (std::ssize(shown_) == kMostNumbers && !shown_.front().read()) return;

  point.x = std::clamp(point.x, kNumberSize.x / 2, scene().camera.canvasSize().x - kNumberSize.x / 2);
  point.y = std::max(point.y, kHighestNumber);
  const auto inTheWay = [&](const Shown& old) { return old.crosses(point) && !old.read(); };
  for (int row = 1; std::ranges::any_of(shown_, inTheWay); ++row) {
    point.y -= kNumberSize.y + 1;
    if (row == kRowsTried || point.y < kHighestNumber) return;
  }
  for (const Shown& old : shown_) {
    if (old.crosses(point)) old.number->release();
  }
  std::erase_if(shown_, [](const Shown& old) { return !old.number->enabled(); });
  if (std::ssize(shown_) == kMostNumbers) {
    shown_.front().number->release();
    shown_.erase(shown_.begin());
  }

  PassingText& number = pool.take();
  number.text->layout.offset = point - number.text->wantedSize() / 2;
  number.show(changefloat(damage));
  shown_.push_back({number, point, scene().frame()});
}

}  // namespace torimel
