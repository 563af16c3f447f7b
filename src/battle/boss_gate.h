// The way to the stage's boss and back: the challenge, the warning, the flight and the offer to try again.
#pragma once

#include "platform/singleton.h"
#include "platform/widgets/text.h"

namespace torimel {

class BossGate final : public Singleton<BossGate> {
 public:
  enum class Phase { None, Approach, Fight, Fled };

  Ref<Widget> gobossbtn, runbossbtn;
  // The dialog that confirms a challenge, the warning banner and the retry dialog, each with its stage label.
  Ref<Widget> surebosspanel, onbosspanel, againbosspanel;
  Ref<Text> mybosstt, onbosstext, againbosstext;
  // The bright look of the confirming button, shown while the gate is open.
  Ref<Widget> gateOpen;

  // Shows the buttons, banner or dialog of `phase` and hides those of the others.
  void showPhase(Phase phase);
  Phase phase() const { return phase_; }

  void entersureboss() const;
  void nosureboss() const { surebosspanel->hide(); }
  void goboss();
  // Calls the challenge off before the boss has come.
  void gostage();
  void runboss();
  void sureagainboss() { answerRetry(true); }
  void surenoagainboss() { answerRetry(false); }

 private:
  void lateUpdate() override;
  void answerRetry(bool again);

  Phase phase_ = Phase::None;
};

inline BossGate& bossGate() { return BossGate::Instance(); }

// Slides the HUD back, unless a panel has it away; that panel brings it back as it closes.
void returnHud();

}  // namespace torimel
