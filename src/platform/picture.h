// A Picture names an SVG drawing. It is as cheap as a pointer and holds no pixels: nothing is read or
// rasterised until it is drawn. The names stay known for as long as the program runs.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/math.h"

namespace torimel {

class Picture {
 public:
  Picture() = default;

  // The drawing assets/<name>.svg.
  static Picture file(std::string_view name);
  // An icon of the icon set, filled with `fill` and outlined in ink.
  static Picture icon(std::string_view name, Gradient fill);
  // A drawing made by code. Equal keys mean equal drawings; `makeSvg` is called whenever the text is needed,
  // and may throw. The root element must give its width and height in plain pixels.
  static Picture drawing(std::string key, std::function<std::string()> makeSvg);

  explicit operator bool() const { return source_ != nullptr; }
  auto operator<=>(const Picture&) const = default;

  const std::string& key() const;
  // Empty, with a line in the log, if the drawing cannot be had.
  std::string svg() const;
  // The size that the drawing gives itself; zero if it cannot be had.
  Vec2 size() const;

 private:
  struct Source;

  Source* source_ = nullptr;
};

// The colour as SVG writes it: "#rrggbb".
std::string svgColor(Color color);
// A <linearGradient> that runs down whatever it fills.
std::string svgGradient(std::string_view id, Gradient fill);

}  // namespace torimel
