// The toast and the combat-power banner.
#pragma once

#include "platform/singleton.h"
#include "platform/widgets/text.h"

namespace torimel {

class NoticeController final : public Singleton<NoticeController> {
 public:
  Ref<Widget> noticepanel, noticepanel2;
  Ref<Text> text, text2;

  // Shows `str` in place of whatever the toast shows.
  void OnNoticebad(std::string str) const;
  // Shows how the combat power has moved since the banner last showed it, if it has.
  void changemytotalpower() const;

 private:
  void onStart() override;
};

inline NoticeController& notices() { return NoticeController::Instance(); }
inline void toast(std::string text) { notices().OnNoticebad(std::move(text)); }
// The usual answer of a plain button: the touch sound and a toast.
void refuse(std::string reason);

// Hides its object so many seconds after each showing.
class AutoHide final : public Component {
 public:
  explicit AutoHide(float seconds) : seconds_(seconds) {}

 private:
  void onEnable() override { start(hideLater()); }
  Routine hideLater();

  float seconds_;
};

}  // namespace torimel
