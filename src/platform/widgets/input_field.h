// One line of text that the player types. Input feeds it while it has the focus.
#pragma once

#include "platform/widgets/text.h"

namespace torimel {

class InputField final : public Widget {
 public:
  // `limit` counts characters. `hint` shows while the field is empty.
  InputField(Layout layout, std::string name, std::string hint, std::size_t limit, TextStyle style);

  // Runs at the enter key.
  std::function<void()> submit;

  std::string text() const;
  void setText(std::string_view text);

  void type(std::string_view text);
  // The syllable that the input method is still putting together; it shows, but is not yet in the text.
  void compose(std::string_view unfinished);
  void finishComposing();
  void backspace();
  void setFocused(bool focused);

  std::string_view controlName() const override { return name_; }

 private:
  void refresh();
  void drawOverChildren(Painter& painter) const override;

  std::string name_, hint_, unfinished_;
  std::u32string text_;
  std::size_t limit_;
  TextStyle style_;
  Ref<Text> label_;
  bool focused_ = false;
};

}  // namespace torimel
