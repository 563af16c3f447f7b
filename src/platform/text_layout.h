// Sets marked-up text into a box. This measures, so only drawing may call it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/math.h"

namespace torimel {

enum class Align { Left, Center, Right };

// Text that does not fit shrinks, but never below this.
inline constexpr float kSmallestText = 22;

struct TextStyle {
  float size = 32;
  Color color;
  Align align = Align::Center;
  // Wraps before it shrinks. Other text wraps only when shrinking has not helped.
  bool wrap = false;
  // What still does not fit is cut off with "...". For text whose length others decide.
  bool truncate = false;
  bool outlined = true;
  // Where text that does not fit stops shrinking, to wrap or be cut off: for a title that should stay large.
  float smallest = kSmallestText;
};

struct PlacedGlyph {
  char32_t code;
  Vec2 pen;  // On the baseline.
  std::optional<Color> color;
};

// The lines stand in the vertical middle of the box, whose corner is (0, 0).
struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  float size = 0;
  Rect bounds;
  bool overflows = false;
  // A number, such as the count in "X 12억3457만", had to be broken across two lines.
  bool splitsNumber = false;
  // A letter that no face of the font has is shown as "?".
  bool lacksGlyph = false;
};

TextLayout layOutText(std::string_view markup, Vec2 box, const TextStyle& style);

// Waits for the faces that stand in where the game's typeface lacks a letter. The game never does, but a run
// that must go the same way every time cannot let what a text shows hang on how soon they come.
void awaitStandInFaces();

}  // namespace torimel
