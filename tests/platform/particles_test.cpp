/*
 * Checks how long the particle effects last, how faults in their recipes are reported and whether
 * an effect plays again when its object is reshown. Lengths are worked out from the recipes alone,
 * without running anything. Faults are written to a temporary folder and read from there, while
 * replay is judged by stepping a scene and comparing saved pictures byte for byte.
 */
#include "platform/particles.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/assets.h"
#include "platform/effect_recipe.h"
#include "platform/painter.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "playtest/temporary_folder.h"

namespace torimel {
namespace {

namespace fs = std::filesystem;

// The moment at which the effect's last particle dies.
float lengthOf(const EffectRecipe& recipe) {
  if (recipe.loop) return INFINITY;
  float length = 0;
  for (const EffectLayer& layer : recipe.layers) {
    // Particles start spread over the stagger time, the last one a single share before its end.
    // With delay 0.1, stagger 0.4, count 4 and life 0.3 that is 0.1 + 0.4 * 3 / 4 + 0.3 = 0.7.
    length = std::max(length, layer.delay + layer.stagger * (layer.count - 1) / layer.count + layer.life);
  }
  return length;
}

// Reading a recipe also proves that its pictures are there.
TEST(Particles, EveryEffectLoadsAndEndsBeforeItsObjectIsTakenAway) {
  // The second check is needed for looping effects: any finite length is below infinity, so the
  // first alone would let an effect that ends pass as one that loops.
  const auto expectLength = [](const std::string& name, float most) {
    const float length = lengthOf(effectRecipe(name));
    EXPECT_LE(length, most + 0.001f) << name;
    EXPECT_EQ(std::isinf(length), std::isinf(most)) << name;
  };
  // Both ends of a range are included. The skill effects take three rows because their limits
  // differ.
  const struct {
    std::string name;
    int first, last;
    float seconds;
  } families[] = {{"orb", 0, 24, INFINITY}, {"circle", 0, 4, 0.4f}, {"hit", 0, 4, 1},
                  {"skillhit", 0, 4, 1},    {"skill", 0, 4, 0.4f},  {"skill", 5, 5, 0.3f},
                  {"skill", 6, 9, 0.7f}};
  for (const auto& [name, first, last, seconds] : families) {
    for (int n = first; n <= last; ++n) expectLength(name + std::to_string(n), seconds);
  }
  for (const char* name : {"spawn", "skill5boom"}) expectLength(name, 0.4f);
  for (const char* name : {"death", "herohit", "heal", "celebrate", "fizzle", "levelup"})
    expectLength(name, 1);
  for (const char* name : {"buff", "coin", "shine", "motes", "aura"}) expectLength(name, INFINITY);
  // One past the last orb, so the name has no recipe and must be refused.
  EXPECT_THROW(ParticleEffect("orb25"), std::runtime_error);
}

class ParticleFiles : public testing::Test {
 protected:
  // Must stay above the path, which is initialised from it.
  const TemporaryFolder temporary;
  const fs::path folder = temporary.path();
};

TEST_F(ParticleFiles, AMistakeIsNamedWithItsFileAndLine) {
  fs::copy(assetPath("effects/elements.toml"), folder);
  const std::pair<const char*, const char*> cases[] = {
      {"picture = 'glow'\nsize = 9\nlief = 1", "bad.toml:4: unknown key \"lief\""},
      {"picture = 'nothing'\nsize = 9", "bad.toml:2: bad value for \"picture\""},
      {"picture = 'glow'\nsize = 9\ncolour = ['main']", "bad.toml:4: bad value for \"colour\""},
      {"picture = 'glow'\nsize = 9\nalpha = []", "bad.toml:4: bad value for \"alpha\""},
      {"picture = 'glow'\nsize = 9\nlife = 0", "bad.toml:1: size, life and count"},
      {"picture = ", "bad.toml:2: "},
  };
  for (const auto& [layer, message] : cases) {
    std::ofstream(folder / "bad.toml") << "[[layer]]\n" << layer;
    try {
      readEffectRecipes(folder);
      // Reached only if the reader took the faulty layer. It records the failure and lets the
      // remaining cases run.
      ADD_FAILURE() << "accepted: " << layer;
    } catch (const std::runtime_error& error) {
      EXPECT_PRED_FORMAT2(testing::IsSubstring, message, error.what());
    }
  }
}

TEST_F(ParticleFiles, AnEffectPlaysAgainEachTimeItIsShown) {
  Scene scene;
  Object& object = scene.world().addChild();
  object.add<ParticleEffect>("hit0");
  scene.open();
  Screen screen(64, 64);
  // Steps the scene first, then draws it once and returns the bytes of the PNG.
  const auto pictureAfter = [&](int steps) {
    while (steps-- > 0) scene.step();
    screen.draw(screen.size(), [&](Painter& painter) { drawVisuals(painter, scene.world()); });
    screen.savePng(folder / "picture.png");
    return readFile(folder / "picture.png");
  };
  const std::string playing = pictureAfter(5);
  // Drawing again without a step must give the same bytes. This shows that drawing does not move
  // the effect on, and that the comparisons below can be relied on.
  EXPECT_TRUE(pictureAfter(0) == playing);
  const std::string over = pictureAfter(60);
  EXPECT_FALSE(over == playing);
  // Seven more steps change nothing, so the effect has really ended. Comparing inside EXPECT_TRUE
  // keeps the PNG bytes out of a failure message.
  EXPECT_TRUE(pictureAfter(7) == over);
  object.reshow();
  EXPECT_FALSE(pictureAfter(5) == over);
}

}  // namespace
}  // namespace torimel
