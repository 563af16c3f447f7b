/*
 * Holds typed text as code points beside the input method's unfinished syllable, and shows both
 * through one child label. Every edit ends in refresh, which chooses between hint and text, so a
 * new way to change either string must end there too.
 */
#include "platform/widgets/input_field.h"

#include "platform/markup.h"
#include "platform/painter.h"
#include "platform/scene.h"

namespace torimel {

InputField::InputField(Layout layout, std::string name, std::string hint, std::size_t limit, TextStyle style)
    : Widget(layout), name_(std::move(name)), hint_(std::move(hint)), limit_(limit), style_(style) {
  // Only the label gets these changes; style_ was copied before them and still serves for the
  // colour and the caret's height.
  style.align = Align::Left;
  style.truncate = true;
  label_ = addChild<Text>(Layout{}, "", style);
  refresh();
}

std::string InputField::text() const { return encodeUtf8(text_); }

void InputField::setText(std::string_view text) {
  text_.clear();
  type(text);
}

void InputField::type(std::string_view text) {
  for (const char32_t code : decodeUtf8(text)) {
    // Drops control characters, line feeds among them, and whatever passes the limit: with a limit
    // of 3, "abcd" leaves "abc".
    if (code >= U' ' && text_.size() < limit_) text_ += code;
  }
  compose({});
}

void InputField::compose(std::string_view unfinished) {
  unfinished_ = unfinished;
  refresh();
}

// The syllable meets the same limit as typed text, so in a full field it is lost; type then clears
// it.
void InputField::finishComposing() { type(std::string(unfinished_)); }

// While a syllable is unfinished, the input method takes the key itself.
void InputField::backspace() {
  if (unfinished_.empty() && !text_.empty()) text_.pop_back();
  refresh();
}

void InputField::setFocused(bool focused) {
  // Set first, because finishComposing ends in refresh, which reads it to decide on the hint.
  focused_ = focused;
  finishComposing();
}

void InputField::refresh() {
  const bool hinting = text_.empty() && unfinished_.empty() && !focused_;
  label_->set(hinting ? hint_ : literal(text() + unfinished_));
  label_->setColor(style_.color.withAlpha(hinting ? 0.45f : 1));
}

void InputField::drawOverChildren(Painter& painter) const {
  if (!focused_ || scene().frame() % kFramesPerSecond >= kFramesPerSecond / 2) return;
  const Vec2 end{label_->inkedArea().right() + 4, box().centre().y};
  painter.fill(Rect::around(end, {3, style_.size * 1.1f}), style_.color);
}

}  // namespace torimel
