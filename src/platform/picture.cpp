/*
 * Names drawings by key and makes their SVG text on demand. file and icon each build a key and a
 * function, and drawing stores the pair in a static table that drops no entry. A Picture is a
 * pointer into that table, so equal keys share one source and one measured size, while svg runs
 * the function anew at each call.
 */
#include "platform/picture.h"

#include <charconv>
#include <optional>
#include <unordered_map>

#include "platform/assets.h"
#include "platform/log.h"

namespace torimel {
namespace {

float rootAttribute(std::string_view svg, std::string_view name) {
  const auto root = svg.find("<svg");
  if (root == svg.npos) return 0;
  const std::string_view tag = svg.substr(root, svg.find('>', root) - root);
  const auto at = tag.find(fmt::format(" {}=", name));
  float value = 0;
  // The 3 skips the space, the equals sign and the opening quote. Parsing stops at the first
  // character that is not part of the number, and a failure leaves 0.
  if (at != tag.npos) std::from_chars(tag.data() + at + name.size() + 3, tag.data() + tag.size(), value);
  return value;
}

}  // namespace

struct Picture::Source {
  std::string key;
  std::function<std::string()> makeSvg;
  std::optional<Vec2> size;
};

Picture Picture::file(std::string_view name) {
  std::string file = fmt::format("{}.svg", name);
  return drawing(file, [file] { return readFile(assetPath(file)); });
}

Picture Picture::icon(std::string_view name, Gradient fill) {
  const auto key = fmt::format("icon {} {} {}", name, svgColor(fill.top), svgColor(fill.bottom));
  // The name is copied, since the function runs later, when the caller's view may be gone.
  return drawing(key, [name = std::string(name), fill] {
    // The outline's stroke of 40 reaches 20 units beyond the shape, within the 24 that the viewBox
    // leaves around 0 to 512. The gradient copy then covers the inner half.
    return fmt::format(R"svg(<svg width="560" height="560" viewBox="-24 -24 560 560"><defs>{0}</defs>)svg"
                       R"svg(<g fill="{1}" stroke="{1}" stroke-width="40" stroke-linejoin="round">{2}</g>)svg"
                       R"svg(<g fill="url(#fill)">{2}</g></svg>)svg",
                       svgGradient("fill", fill), svgColor(kInk),
                       readFile(generatedPath("icons/" + name + ".paths")));
  });
}

Picture Picture::drawing(std::string key, std::function<std::string()> makeSvg) {
  static std::unordered_map<std::string, Source> sources;
  const auto [entry, added] = sources.try_emplace(key);
  // A known key keeps its first function and the new one is dropped, so a key must tell apart all
  // that changes the drawing.
  if (added) entry->second = {std::move(key), std::move(makeSvg)};
  Picture picture;
  picture.source_ = &entry->second;
  return picture;
}

const std::string& Picture::key() const { return source_->key; }

std::string Picture::svg() const {
  try {
    return source_->makeSvg();
  } catch (const std::exception& failure) {
    logging::error("The picture \"{}\" cannot be drawn: {}", key(), failure.what());
    return {};
  }
}

Vec2 Picture::size() const {
  if (!source_) return {};
  if (!source_->size) {
    const std::string text = svg();
    // A drawing that failed gives empty text, and so a size of 0 by 0, which is kept as well.
    source_->size = Vec2{rootAttribute(text, "width"), rootAttribute(text, "height")};
  }
  return *source_->size;
}

std::string svgColor(Color color) { return fmt::format("#{:06x}", color.hex()); }

// Opacity is written separately, because svgColor gives only the six colour digits.
std::string svgGradient(std::string_view id, Gradient fill) {
  return fmt::format(R"(<linearGradient id="{}" x1="0%" y1="0%" x2="0%" y2="100%">)"
                     R"(<stop offset="0" stop-color="{}" stop-opacity="{}"/>)"
                     R"(<stop offset="1" stop-color="{}" stop-opacity="{}"/></linearGradient>)",
                     id, svgColor(fill.top), fill.top.a, svgColor(fill.bottom), fill.bottom.a);
}

}  // namespace torimel
