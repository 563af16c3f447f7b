// The back key, the HUD's slides and the quit dialog.
#pragma once

#include "platform/animator.h"
#include "platform/singleton.h"
#include "platform/widgets/button.h"

namespace torimel {

class PanelController final : public Singleton<PanelController> {
 public:
  // Each has a bool "state": shown or slid away.
  Ref<Animator> menupanel, submenupanel, myinfopanel, toppanel;
  // Has an int "state".
  Ref<Animator> chatpanel;
  static constexpr int kChatShown = 0, kChatOpen = 1, kChatAway = 2;
  Ref<Widget> sureexitgamepanel;
  // While one of these shows, the back key presses it and leaves the panel beneath alone.
  std::vector<Ref<Button>> backButtons;

  void alloff() const;
  void allon() const;
  // Brings back only the part with the hero's HP bar.
  void onhpui() const;
  void escape() const;

 private:
  void update() override;
  void showHud(bool shown) const;
};

class Exit final : public Component {
 public:
  Ref<Widget> obj;

  void exitoff() const;
  void exitgame() const;
};

}  // namespace torimel
