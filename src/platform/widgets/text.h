// Marked-up text, fitted into the widget's box when it is drawn.
#pragma once

#include "platform/picture.h"
#include "platform/text_layout.h"
#include "platform/widgets/widget.h"

namespace torimel {

class Text final : public Widget {
 public:
  Text(Layout layout, std::string markup, TextStyle style = {})
      : Widget(layout), markup_(std::move(markup)), style_(style) {}

  void set(std::string markup);
  const std::string& get() const { return markup_; }
  void setColor(Color color) { style_.color = color; }
  const TextStyle& style() const { return style_; }
  // A small picture that stands before the text and is aligned together with it, as in a price.
  void setIcon(Picture icon) { icon_ = icon; }
  Picture icon() const { return icon_; }

  // These measure, so the rules never call them.
  const TextLayout& fitted() const;
  Rect inkedArea() const;

 private:
  void draw(Painter& painter) const override;
  float iconSize() const { return icon_ ? std::round(std::min(style_.size * 1.35f, box().h)) : 0; }
  float iconRoom() const { return iconSize() * 1.15f; }

  std::string markup_;
  TextStyle style_;
  Picture icon_;
  mutable std::optional<TextLayout> fitted_;
  mutable Vec2 fittedTo_;
  // The font's version when it was fitted: a letter that had no face may have one now.
  mutable int fittedWith_ = 0;
};

}  // namespace torimel
