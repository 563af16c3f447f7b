/*
 * Draws an effect as a function of the frame number. draw turns the frames since onEnable into an
 * age, finds which life each particle is in and how far through it is, and derives dice from the
 * seed, the particle and that life. drawParticle spends the rolls in a fixed order, so a particle
 * keeps its choices from one picture to the next.
 */
#include "platform/particles.h"

#include <numbers>

#include "platform/effect_recipe.h"
#include "platform/painter.h"
#include "platform/random.h"
#include "platform/scene.h"

namespace torimel {
namespace {

// Anything wider is stretched from a raster of this width: what is that large is gone before it can be
// studied.
constexpr float kWidestRaster = 600;

// One particle's random numbers, which come out the same in every picture.
class Dice final {
 public:
  explicit Dice(std::uint64_t seed) : state_(seed) {}

  // Without kStep, branch 0 would add nothing, as scramble(0) is 0.
  Dice fork(std::uint64_t branch) const { return Dice(scramble(state_ + scramble(branch + kStep))); }
  // Keeps 24 bits, which a float holds exactly, so the result lies in [0, 1) and never rounds up
  // to 1.
  float roll() { return static_cast<float>(scramble(state_ += kStep) >> 40) / (1 << 24); }

 private:
  static constexpr std::uint64_t kStep = 0x9e3779b97f4a7c15;

  static std::uint64_t scramble(std::uint64_t bits) {
    bits = (bits ^ bits >> 30) * 0xbf58476d1ce4e5b9;
    bits = (bits ^ bits >> 27) * 0x94d049bb133111eb;
    return bits ^ bits >> 31;
  }

  std::uint64_t state_;
};

// The size to rasterise a layer's picture at: its own shape, with about as many pixels as it will cover.
Vec2 rasterSize(const EffectLayer& layer) {
  const Vec2 own = layer.picture.size();
  // Keeps the area: for a 200 by 50 layer, a 100 by 100 picture stays 100 by 100 and is stretched
  // when drawn.
  return own * std::min(std::sqrt(layer.size.x * layer.size.y / (own.x * own.y)), kWidestRaster / own.x);
}

void drawParticle(Painter& painter, const EffectLayer& layer, int index, float progress, Dice dice) {
  const auto place = static_cast<float>(index), count = static_cast<float>(layer.count);
  const float inRow = layer.count > 1 ? place / (count - 1) - 0.5f : 0;
  const Vec2 start =
      layer.at + layer.row * inRow + layer.scatter * Vec2{dice.roll() - 0.5f, dice.roll() - 0.5f};

  // Each particle has its own share of the range, so headings spread evenly: index 1 of 4 with a
  // mix of 0.5 asks for 1.5 / 4 = 0.375.
  float heading = layer.heading.at((place + mix(0.15f, 0.85f, dice.roll())) / count);
  heading += layer.swirl.at(dice.roll()) * progress;
  const float radians = heading * std::numbers::pi_v<float> / 180;
  const float distance = layer.distance.at(dice.roll()) * layer.path.at(progress);
  const Vec2 moved{std::cos(radians) * distance,
                   std::sin(radians) * distance * layer.flatten + layer.fall * progress * progress};

  float turn = layer.turn.at(dice.roll()) + (layer.aim ? heading : 0);
  turn += layer.spin.at(dice.roll()) * progress;
  const float scale = layer.grow.at(progress) * (1 - layer.vary * dice.roll());
  const Vec2 size = layer.size * Vec2{layer.width.at(progress), layer.height.at(progress)} * scale;
  const Vec2 raster = rasterSize(layer);

  const auto saved = painter.save();
  painter.translate(start + moved);
  if (layer.mirror) painter.scale({-1, 1});
  painter.rotate(turn);
  // Uses scale and not zoom, so the raster's size does not change as the particle grows.
  painter.scale(size / raster);
  painter.pictureIn(
      layer.picture, {-raster.x * layer.pivot.x, -raster.y * layer.pivot.y, raster.x, raster.y},
      {.tint = layer.colour.at(progress).withAlpha(layer.alpha.at(progress)), .additive = layer.additive});
}

}  // namespace

ParticleEffect::ParticleEffect(std::string_view name) : recipe_(effectRecipe(name)) {}

void ParticleEffect::onEnable() {
  firstFrame_ = scene().frame();
  seed_ = looksRandom.bits();
}

void ParticleEffect::draw(Painter& painter) const {
  // A double, since a loop may be left running all day.
  const double age = static_cast<double>(scene().frame() - firstFrame_) * kFrameTime;
  const auto saved = painter.save();
  painter.zoom(recipe_.scale);
  // After a quarter of the opening the effect has half its size. An opening of 0 never gets here
  // to be divided by.
  if (age < recipe_.opening) painter.scale(std::sqrt(static_cast<float>(age) / recipe_.opening));

  std::uint64_t particle = 0;
  for (const EffectLayer& layer : recipe_.layers) {
    for (int index = 0; index < layer.count; ++index, ++particle) {
      // With delay 0.2, stagger 1, life 0.5 and index 2 of 4, an age of 1.45 gives (1.45 - 0.2 -
      // 0.5) / 0.5 = 1.5: halfway through the second life, which only a loop draws.
      const double lives = (age - layer.delay - double{layer.stagger} * index / layer.count) / layer.life;
      if (lives < 0 || (lives >= 1 && !recipe_.loop)) continue;
      const double past = std::floor(lives);
      const Dice dice = Dice(seed_).fork(particle).fork(static_cast<std::uint64_t>(past));
      drawParticle(painter, layer, index, static_cast<float>(lives - past), dice);
    }
  }
}

}  // namespace torimel
