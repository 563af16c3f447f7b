#include "platform/text_layout.h"

#include <span>

#include "platform/drawing/font.h"
#include "platform/markup.h"
#include "wire/text_rules.h"

namespace torimel {
namespace {

// As shares of the type size.
constexpr float kLinePitch = 1.3f, kBaseline = 0.85f;
constexpr float kShrinkStep = 2;

using Line = std::span<const Letter>;

float widthOf(Line line, float size) {
  float width = 0;
  for (const Letter& letter : line) width += Font::instance().advance(letter.code) * size;
  return width;
}

float heightOf(std::size_t lines, float size) {
  return size * (1 + kLinePitch * static_cast<float>(lines - 1));
}

// Breaks at line feeds, and where a line would pass `width`: at its last space if it has one.
std::vector<Line> breakLines(Line text, float size, float width) {
  std::vector<Line> lines;
  std::size_t begin = 0, lastSpace = 0;
  float used = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t code = text[i].code;
    if (code == U' ') lastSpace = i;
    used += Font::instance().advance(code) * size;
    if (code != U'\n' && (used <= width || i == begin)) continue;
    const std::size_t end = code != U'\n' && lastSpace > begin ? lastSpace : i;
    lines.push_back(text.subspan(begin, end - begin));
    begin = text[end].code == U' ' || text[end].code == U'\n' ? end + 1 : end;
    used = widthOf(text.subspan(begin, i + 1 - begin), size);
  }
  lines.push_back(text.subspan(begin));
  return lines;
}

struct Setting {
  std::vector<Line> lines;
  float size;
  bool fits;
};

Setting shrinkToFit(Line text, Vec2 box, float size, bool wrap) {
  for (;; size = std::max(kSmallestText, size - kShrinkStep)) {
    auto lines = breakLines(text, size, wrap ? box.x : INFINITY);
    const bool fits =
        heightOf(lines.size(), size) <= box.y + 0.5f &&
        std::ranges::all_of(lines, [&](Line line) { return widthOf(line, size) <= box.x + 0.5f; });
    if (fits || size <= kSmallestText) return {std::move(lines), size, fits};
  }
}

Setting fit(Line text, Vec2 box, const TextStyle& style) {
  Setting setting = shrinkToFit(text, box, style.size, style.wrap);
  if (setting.fits || style.wrap) return setting;
  Setting wrapped = shrinkToFit(text, box, style.size, true);
  return wrapped.fits ? wrapped : setting;
}

// Whether the first `count` letters fit in the smallest type with three dots after them.
bool fitsWithDots(Line text, std::size_t count, Vec2 box) {
  std::vector<Letter> cut(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(count));
  cut.insert(cut.end(), 3, Letter{U'.'});
  return shrinkToFit(cut, box, kSmallestText, true).fits;
}

// Cuts letters off the end until the rest fits with three dots after it. A longer start never fits where a
// shorter one does not, so the longest start that fits is found by doubling and then halving a count, and
// each try lays out no more than twice what the box holds, however long the text.
void truncate(std::vector<Letter>& letters, Vec2 box) {
  std::size_t fits = 0, fails = 1;
  for (; fails <= letters.size() && fitsWithDots(letters, fails, box); fails *= 2) fits = fails;
  fails = std::min(fails, letters.size() + 1);
  while (fails - fits > 1) {
    const std::size_t middle = fits + (fails - fits) / 2;
    (fitsWithDots(letters, middle, box) ? fits : fails) = middle;
  }
  letters.resize(fits);
  letters.insert(letters.end(), 3, Letter{U'.'});
}

}  // namespace

TextLayout layOutText(std::string_view markup, Vec2 box, const TextStyle& style) {
  TextLayout layout;
  std::vector<Letter> letters = parseMarkup(markup);
  // Joiners, selectors and marks of direction shape nothing here, so they neither show nor take room.
  std::erase_if(letters, [](const Letter& letter) { return isZeroWidth(letter.code); });
  for (Letter& letter : letters) {
    if (letter.code == U'\n' || Font::instance().has(letter.code)) continue;
    letter.code = U'?';
    layout.lacksGlyph = true;
  }

  Setting setting = fit(letters, box, style);
  if (!setting.fits && style.truncate) {
    truncate(letters, box);
    setting = shrinkToFit(letters, box, kSmallestText, true);
  }
  const float size = layout.size = setting.size;
  layout.overflows = !setting.fits;

  const float share = style.align == Align::Left ? 0 : style.align == Align::Center ? 0.5f : 1;
  const float height = heightOf(setting.lines.size(), size), top = (box.y - height) / 2;
  float widest = 0, baseline = top + kBaseline * size;
  for (const Line line : setting.lines) {
    const float width = widthOf(line, size);
    widest = std::max(widest, width);
    float x = (box.x - width) * share;
    for (const Letter& letter : line) {
      layout.glyphs.push_back({letter.code, {x, baseline}, letter.color});
      x += Font::instance().advance(letter.code) * size;
    }
    baseline += kLinePitch * size;
  }
  layout.bounds = {(box.x - widest) * share, top, widest, height};
  return layout;
}

void awaitStandInFaces() { Font::instance().awaitStandIns(); }

}  // namespace torimel
