/*
 * Draws pictures, plates, colour fills and nested visuals into widget boxes. A plate is first
 * written as an SVG string with a fixed middle, then kept as a picture by PlatePainter and laid
 * over the asked area as a band with two end caps. The other widgets paint from their present box
 * and members at each draw.
 */
#include "platform/widgets/image.h"

#include <fmt/core.h>

namespace torimel {
namespace {

// The length of the piece that is repeated between a plate's two ends.
constexpr float kPlateMiddle = 128;

float radiusOf(const PlateStyle& style, float height) { return std::min(style.radius, height / 2); }
// The end piece is longer than the radius, so the curve lies wholly inside it: radius 18 at height
// 100 gives a cap of 26 and a drawing 2 * 26 + 128 = 180 wide.
float capOf(const PlateStyle& style, float height) { return std::ceil(radiusOf(style, height)) + 8; }

std::string plateSvg(const PlateStyle& style, float height) {
  const float width = 2 * capOf(style, height) + kPlateMiddle, radius = radiusOf(style, height);
  const auto rounded = [&](float inset, float boxHeight, std::string_view paint) {
    return fmt::format(R"(<rect x="{0}" y="{0}" width="{1}" height="{2}" rx="{3}" {4}/>)", inset,
                       width - 2 * inset, boxHeight, std::clamp(radius - inset, 0.0f, boxHeight / 2), paint);
  };
  const auto line = [&](float inset, float lineWidth, Color color) {
    // An SVG stroke straddles its path, so the path moves in by half the stroke: an outline of 4
    // at inset 0 runs at 2 and covers 0 to 4.
    inset += lineWidth / 2;
    return rounded(inset, std::max(0.0f, height - 2 * inset),
                   fmt::format(R"(fill="none" stroke="{}" stroke-opacity="{}" stroke-width="{}")",
                               svgColor(color), color.a, lineWidth));
  };

  std::string svg = fmt::format(R"(<svg width="{}" height="{}"><defs>{}</defs>)", width, height,
                                svgGradient("fill", style.fill));
  svg += rounded(style.outline / 2, std::max(0.0f, height - style.outline), R"svg(fill="url(#fill)")svg");
  if (style.gloss) {
    const float inset = style.outline + std::min(5.0f, height / 10);
    // Taking the inset off the height ends the sheen 42% of the way down: height 100 and outline 4
    // give inset 9 and height 33, so it ends at 42.
    svg += rounded(inset, std::max(0.0f, height * 0.42f - inset), R"(fill="#ffffff" opacity="0.24")");
  }
  if (style.rim.a > 0) svg += line(style.outline, style.rimWidth, style.rim);
  if (style.outline > 0) svg += line(0, style.outline, kInk);
  return svg + "</svg>";
}

}  // namespace

void Image::draw(Painter& painter) const {
  const Vec2 size = picture.size();
  if (size.x <= 0 || size.y <= 0) return;
  const Vec2 ratio = box().size() / size;
  const auto saved = painter.save();
  if (fit_ == Fit::Cover) painter.clip(box());
  // For a 200 by 100 picture in a 100 by 100 box the ratios are 0.5 and 1: Contain shows it at 100
  // by 50, Cover at 200 by 100 with the sides clipped.
  const float factor = fit_ == Fit::Cover ? std::max(ratio.x, ratio.y) : std::min(ratio.x, ratio.y);
  painter.pictureIn(picture, Rect::around(box().centre(), size * factor));
}

void PlatePainter::draw(Painter& painter, Rect area, const PlateStyle& style) const {
  const float height = std::round(area.h);
  if (height < 1 || area.w < 1) return;
  // The width is not compared because the drawing does not depend on it, so a plate that only
  // grows wider, like a filling bar, keeps its picture.
  if (height != height_ || style != style_) {
    const std::string svg = plateSvg(style_ = style, height_ = height);
    picture_ = Picture::drawing(svg, [svg] { return svg; });
  }
  painter.band(picture_, area, capOf(style, height));
}

void Fill::draw(Painter& painter) const {
  // Stripes this close in colour pass for a gradient, and are far cheaper than a picture.
  const int stripes = colors.top == colors.bottom ? 1 : 40;
  const float height = box().h / static_cast<float>(stripes);
  for (int i = 0; i < stripes; ++i) {
    const auto place = static_cast<float>(i);
    painter.fill({box().x, box().y + place * height, box().w, height},
                 mix(colors.top, colors.bottom, place / static_cast<float>(stripes)));
  }
}

void Stage::draw(Painter& painter) const {
  const auto saved = painter.save();
  painter.translate(box().corner() + box().size() * origin_);
  painter.zoom(zoom_);
  drawVisuals(painter, *this);
}

}  // namespace torimel
