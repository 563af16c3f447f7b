// The world select: one world's ten stages at a time, any unlocked one of which can be fought.
#pragma once

#include <array>

#include "battle/field.h"
#include "platform/widgets/text.h"

namespace torimel {

class movepanel final : public Component {
 public:
  struct StageCard {
    Ref<Text> hptt;
    // The lock covers the card's button. The mark is on the stage being played.
    Ref<Widget> lockpanel, mark;
  };

  std::array<StageCard, kStagesPerWorld> cards;
  Ref<Text> wolrdtt, eqgetper, pageNumber;
  // Shows the scenery and the monsters of the world that begins with this stage.
  std::function<void(int firstStage)> showPictures;

  void beforeworld() { turnPage(-1); }
  void nextworld() { turnPage(1); }
  void move(int index) const;

 private:
  void onEnable() override;
  void turnPage(int by);
  void changeui() const;
};

}  // namespace torimel
