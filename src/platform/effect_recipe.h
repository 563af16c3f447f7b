// What an effect is made of. The recipes are the TOML files of assets/effects, whose keys are the members
// below. They are read once, on first use, and shared for as long as the program runs.
//
// Lengths are art pixels with y down, angles are degrees clockwise from the right, and times are seconds.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/picture.h"

namespace torimel {

// A value that differs from one particle to the next: `[from, to]`, or one number for all.
struct Span {
  float from = 0, to = 0;

  float at(float share) const { return mix(from, to, share); }
};

// A value that changes over a particle's life, given at evenly spaced moments.
template <class T>
struct Curve {
  std::vector<T> keys;

  T at(float progress) const {
    const float place = clamp01(progress) * static_cast<float>(keys.size() - 1);
    const auto key = static_cast<std::size_t>(toInt(place));
    return mix(keys[key], keys[std::min(key + 1, keys.size() - 1)], place - static_cast<float>(key));
  }
};

// Some particles of one picture. A lone sprite is a layer of one.
struct EffectLayer {
  Picture picture;
  Vec2 size;  // A single number is the width, and keeps the picture's shape.
  Vec2 pivot{0.5f, 0.5f};
  bool mirror = false;  // Flips the picture and its turning, but not its path.
  bool additive = false;

  // When. In a loop each particle is born again as it dies, and the births are spread over one life.
  int count = 1;
  float delay = 0;
  float stagger = 0;  // The births are spread over this long.
  float life = 1;

  // Where each starts: near `at`, in order along the line `row`, and anywhere in a box of size `scatter`.
  Vec2 at, row, scatter;

  // Where each goes. The headings are dealt out in order, so that a few particles still fill their fan.
  Span heading, distance;
  Curve<float> path{{0, 0.55f, 0.82f, 0.95f, 1}};  // The share of the distance covered.
  Span swirl;                                      // How far the heading turns during the life.
  float flatten = 1;                               // Scales the path's height, to lay it on the ground.
  float fall = 0;                                  // How far gravity has pulled by the end of the life.

  // How each looks.
  bool aim = false;  // Adds the heading to `turn`.
  Span turn, spin;
  float vary = 0;  // Each particle is smaller by up to this share.
  Curve<float> grow{{1}}, width{{1}}, height{{1}}, alpha{{1}};
  Curve<Color> colour{{kWhite}};
};

// A file with `variants = N` makes N effects, numbered from 0 after its name. Number n has the element
// n mod 5 and the grade n / 5; it is larger by `growth` for each grade, and leaves out the layers that ask
// for a higher `grade`. A single effect may name its `element`.
struct EffectRecipe {
  bool loop = false;
  float opening = 0;                // The whole effect grows from nothing during this time.
  float scale = 1;                  // Follows from the grade.
  std::vector<EffectLayer> layers;  // From back to front.
};

using EffectRecipes = std::map<std::string, EffectRecipe, std::less<>>;

// Throws an error that names the file, the line and the key of the first mistake.
EffectRecipes readEffectRecipes(const std::filesystem::path& folder);

// Throws if the game has no such effect.
const EffectRecipe& effectRecipe(std::string_view name);

}  // namespace torimel
