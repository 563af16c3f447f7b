/*
 * Builds the starry card and the pieces that stand on it or on other widgets. Plates and lettering
 * are widgets, while sprites and particles are objects that hang on a Stage, the widget that
 * carries them into the layout. A caller makes the card first, then passes it or one of its parts
 * to the functions that fill it.
 */
#include "content/kit/showcase.h"

#include <numbers>

#include "platform/particles.h"
#include "platform/scene.h"

namespace torimel {
namespace {

using namespace theme;

// How far below the shrine's centre one stands on its pedestal, in units.
constexpr float kPedestalDrop = 2.15f;

// Swings its object 0.12 up and down, once in about 3.5 seconds (2 * pi / 1.8). It overwrites the
// object's y on every update, so the object's place must be set on a parent.
class Hover final : public Component {
 private:
  void update() override { object().position.y = 0.12f * std::sin(scene().secondsSince(since_) * 1.8f); }
  // Counting from here starts each showing at sin(0) = 0, the middle of the swing.
  void onEnable() override { since_ = scene().frame(); }

  std::int64_t since_ = 0;
};

class Burst final : public Component {
 public:
  explicit Burst(std::string effect) : effect_(std::move(effect)) {}

  void play() {
    constexpr float kPause = 0.22f, kLongestEffect = 1;
    // Calls during the pause are dropped, not queued. At one burst per 0.22 seconds, each living
    // for 1 second, about five exist at once at most.
    if (pause_.running()) return;
    pause_ = after(kPause, [] {});
    Object& burst = object().addChild();
    burst.add<ParticleEffect>(effect_).layer = 1;
    after(kLongestEffect, action({}, burst, &Object::destroy));
  }

 private:
  std::string effect_;
  Timer pause_;
};

}  // namespace

Showcase showcase(Widget& parent, Layout layout) {
  auto& root = plate(parent, kNightCard, layout);
  root.addChild<Image>(Layout{.margin = 12}, Picture::file("growth/stars"), Image::Fit::Cover);
  auto& parts = root.column({.padding = kPadding});
  return {parts.column({.h = kFit}), parts.stack(), parts.column({.h = kFit, .gap = 14})};
}

Object& shrine(const Showcase& view) {
  view.middle->addChild<Stage>(Layout{}).addChild().add<Sprite>(Picture::file("growth/shrine"));
  Object& spot = pedestalSpot(*view.middle);
  spot.addChild().add<ParticleEffect>("aura");
  return spot;
}

Object& pedestalSpot(Widget& parent) {
  Object& spot = parent.addChild<Stage>(Layout{}).addChild();
  // Up is positive for objects on a stage, so the drop is negated.
  spot.position.y = -kPedestalDrop;
  return spot;
}

Text& plaque(Widget& parent, std::string markup) {
  return label(parent, std::move(markup), {.w = 340, .h = 44, .offset = {0, 288}},
               {.size = 30, .color = kGold});
}

Text& ribbon(const Showcase& view, float textSize) {
  auto& band = view.head->stack({.h = 120});
  image(band, Picture::file("growth/ribbon"));
  return label(band, "", {.w = 360, .h = 80, .offset = {0, -10}}, {.size = textSize});
}

Widget& medallion(Widget& parent, Picture emblem, Gradient fill, Layout layout) {
  auto& rim = plate(parent, {.fill = fill, .radius = 99, .outline = 4}, layout);
  // The margins come from the width alone, so `layout` must give a width, and a height equal to it
  // for a round shield. A width of 100 leaves a rim of 8 and an emblem of 60.
  plate(rim,
        {.fill = {mix(kInk, fill.bottom, 0.15f), mix(kInk, fill.bottom, 0.55f)}, .radius = 99, .outline = 3},
        {.margin = std::round(layout.w * 0.08f)});
  image(rim, emblem, {.margin = std::round(layout.w * 0.2f)});
  return rim;
}

Vec2 onRing(int n, int count) {
  const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(n) / static_cast<float>(count);
  // Here y grows downwards, as in a layout's offset and unlike on a stage: 0 of 4 gives (0, -1),
  // the top, and 1 of 4 gives (1, 0), the right. `count` must not be 0.
  return {std::sin(angle), -std::cos(angle)};
}

Sprite& hoveringSprite(Object& parent, Picture picture, Vec2 at) {
  Object& anchor = parent.addChild();
  anchor.position = at;
  Object& bobbing = anchor.addChild();
  bobbing.add<Hover>();
  return bobbing.add<Sprite>(picture);
}

void effect(Widget& parent, std::string_view name, float zoom) {
  parent.addChild<Stage>(Layout{}, anchor::kCenter, zoom).addChild().add<ParticleEffect>(name);
}

std::function<void()> burstOn(Object& parent, std::string effect, float scale) {
  Object& source = parent.addChild();
  // The scale is set on an object between, so that it reaches the bursts but not `parent`.
  source.scale = {scale, scale};
  return action({}, source.add<Burst>(std::move(effect)), &Burst::play);
}

std::function<void()> burstOver(Widget& parent, std::string effect, float scale) {
  return burstOn(parent.addChild<Stage>(Layout{.overlay = true}), std::move(effect), scale);
}

Widget& maxMark(Widget& parent) {
  auto& mark = plate(parent, {.fill = kDusk, .radius = 20, .outline = 4, .rim = kGold, .rimWidth = 4});
  mark.blocks = true;
  label(mark, "MAX", {}, {.size = 48, .color = kGold}).setIcon(icon("laurels", kAmber));
  return mark;
}

Text& heading(Widget& parent, std::string markup, std::string remark) {
  auto& line = parent.row({.h = 40});
  Text& title = heading(line, std::move(markup));
  label(line, std::move(remark), {.grow = 3}, {.size = 26, .color = kSoft, .align = Align::Right});
  return title;
}

}  // namespace torimel
