#include "platform/text_layout.h"

#include <span>
#include <string_view>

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

bool isDigit(char32_t code) { return code >= U'0' && code <= U'9'; }

bool isCountSign(char32_t code) { return code == U'X' || code == U'x' || code == U'×'; }

// A space may end a line unless it parts a count's sign from its number, as in "X 12억3457만".
bool breaksAt(Line text, std::size_t i) {
  if (text[i].code != U' ') return false;
  const bool signBefore = i > 0 && isCountSign(text[i - 1].code) &&
                          (i == 1 || text[i - 2].code == U' ' || text[i - 2].code == U'\n');
  return !(signBefore && i + 1 < text.size() && isDigit(text[i + 1].code));
}

// Whether the letters on both sides of a break inside a word belong to a number: its digits, its separators
// and its myriad units.
bool isWithinNumber(char32_t code) {
  return isDigit(code) || code == U'.' || code == U',' ||
         std::u32string_view(U"만억조경해자양구간").find(code) != std::u32string_view::npos;
}

// Whether a break before the letter at `at` falls inside a number.
bool partsNumber(Line text, std::size_t at) {
  const char32_t before = text[at - 1].code, after = text[at].code;
  return isWithinNumber(before) && isWithinNumber(after) && (isDigit(before) || isDigit(after));
}

// Whether the letter at `i` is a digit, or a separator or myriad unit after one.
bool isOfNumber(Line text, std::size_t i) {
  return isDigit(text[i].code) || (i > 0 && isWithinNumber(text[i].code) && isDigit(text[i - 1].code));
}

// Where a line with no space to end at is broken before the letter at `at`: before the whole of a number that
// this would part, unless that number begins the line or follows the space that parts it from a count's sign.
std::size_t wordBreak(Line text, std::size_t begin, std::size_t at) {
  if (!partsNumber(text, at)) return at;
  std::size_t start = at - 1;
  while (start > begin && isOfNumber(text, start - 1)) --start;
  return start > begin && text[start - 1].code != U' ' ? start : at;
}

// Breaks at line feeds, and where a line would pass `width`: at its last space if it has one, and otherwise
// before a number rather than inside it.
std::vector<Line> breakLines(Line text, float size, float width) {
  std::vector<Line> lines;
  std::size_t begin = 0, lastSpace = 0;
  float used = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t code = text[i].code;
    if (breaksAt(text, i)) lastSpace = i;
    used += Font::instance().advance(code) * size;
    if (code != U'\n' && (used <= width || i == begin)) continue;
    const std::size_t end = code == U'\n' ? i : lastSpace > begin ? lastSpace : wordBreak(text, begin, i);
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

// Whether a line after the first begins inside a number that the line before it ends. A count's sign is
// never parted from its number by a break at the space between them, so it is only ever broken inside.
bool splitsNumber(Line text, const std::vector<Line>& lines) {
  for (std::size_t n = 1; n < lines.size(); ++n) {
    const auto at = static_cast<std::size_t>(lines[n].data() - text.data());
    if (at > 0 && at < text.size() && partsNumber(text, at)) return true;
  }
  return false;
}

// Never below the type that every text may shrink to, nor above the text's own size.
float smallestOf(const TextStyle& style) {
  return std::min(style.size, std::max(style.smallest, kSmallestText));
}

Setting shrinkToFit(Line text, Vec2 box, float size, float smallest, bool wrap) {
  for (;; size = std::max(smallest, size - kShrinkStep)) {
    auto lines = breakLines(text, size, wrap ? box.x : INFINITY);
    const bool fits =
        heightOf(lines.size(), size) <= box.y + 0.5f &&
        std::ranges::all_of(lines, [&](Line line) { return widthOf(line, size) <= box.x + 0.5f; });
    if (fits || size <= smallest) return {std::move(lines), size, fits};
  }
}

Setting fit(Line text, Vec2 box, const TextStyle& style) {
  Setting setting = shrinkToFit(text, box, style.size, smallestOf(style), style.wrap);
  if (setting.fits || style.wrap) return setting;
  Setting wrapped = shrinkToFit(text, box, style.size, smallestOf(style), true);
  return wrapped.fits ? wrapped : setting;
}

// Whether the first `count` letters fit in type of `smallest` with three dots after them.
bool fitsWithDots(Line text, std::size_t count, Vec2 box, float smallest) {
  std::vector<Letter> cut(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(count));
  cut.insert(cut.end(), 3, Letter{U'.'});
  return shrinkToFit(cut, box, smallest, smallest, true).fits;
}

// Cuts letters off the end until the rest fits with three dots after it. A longer start never fits where a
// shorter one does not, so the longest start that fits is found by doubling and then halving a count, and
// each try lays out no more than twice what the box holds, however long the text.
void truncate(std::vector<Letter>& letters, Vec2 box, float smallest) {
  std::size_t fits = 0, fails = 1;
  for (; fails <= letters.size() && fitsWithDots(letters, fails, box, smallest); fails *= 2) fits = fails;
  fails = std::min(fails, letters.size() + 1);
  while (fails - fits > 1) {
    const std::size_t middle = fits + (fails - fits) / 2;
    (fitsWithDots(letters, middle, box, smallest) ? fits : fails) = middle;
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
    const float smallest = smallestOf(style);
    truncate(letters, box, smallest);
    setting = shrinkToFit(letters, box, smallest, smallest, true);
  }
  const float size = layout.size = setting.size;
  layout.overflows = !setting.fits;
  layout.splitsNumber = splitsNumber(letters, setting.lines);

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
