// The toast, the combat-power banner and the feed of what the fight has paid.
#pragma once

#include <map>
#include <variant>

#include "platform/singleton.h"
#include "store/currency.h"
#include "store/gear_keys.h"
#include "ui/passing_text.h"

namespace torimel {

// What a line of the feed tells of.
using Loot = std::variant<Currency, EquipmentKind>;

class NoticeController final : public Singleton<NoticeController> {
 public:
  Ref<Widget> noticepanel, noticepanel2;
  Ref<Text> text, text2;
  Pool<PassingText> systemnotice;
  std::map<Loot, Picture> lootIcons;

  // Shows `str` in place of whatever the toast shows.
  void OnNoticebad(std::string str) const;
  // Adds a line to the end of the feed.
  void sendsystmenotice(std::string str, Loot index);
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
