// The HUD around the fight, on the three shapes of screen.

#include "battle/world.h"
#include "online/chat.h"
#include "support/game_test.h"
#include "support/screen_shapes.h"

namespace torimel {
namespace {

class Hud : public GameTest, public testing::WithParamInterface<ScreenShape> {
 protected:
  Hud() : GameTest({.screenWidth = GetParam().first, .screenHeight = GetParam().second}) {}
};

void forEachControl(const Widget& widget, const std::function<void(const Widget&)>& visit) {
  if (widget.away()) return;
  if (!widget.controlName().empty()) visit(widget);
  widget.forEachShownChild([&](const Widget& child) { forEachControl(child, visit); });
}

// The open chat lies over the corner of the HUD, and its edge cuts into nothing there: it hides a control or
// the stage's name plate whole, or leaves it whole.
TEST_P(Hud, TheOpenChatHidesWhatItMeetsWholeOrNotAtAll) {
  tap("BackEndChat.onmainchat");
  settle();
  scene().layOut();
  const Rect panel = BackEndChat::Instance().scrollrect->parentWidget()->box();
  const auto expectWholeOrClear = [&](const Widget& widget, std::string_view name) {
    EXPECT_TRUE(panel.grown(1).contains(widget.box()) || !panel.overlaps(widget.box())) << name;
  };
  expectWholeOrClear(*BackGroundController::Instance().stageSign, "the stage's name plate");
  forEachControl(scene().canvas(),
                 [&](const Widget& control) { expectWholeOrClear(control, control.controlName()); });
}

// The boss's button stays in reach beside the buff's overlay, and its dialog comes up over the overlay.
TEST_P(Hud, TheBossDialogComesUpOverTheBuffOverlay) {
  tap("EnterController.showbuffpanel");
  tap("EnterController.entersureboss");
  EXPECT_THAT(controls(), IsSupersetOf({"EnterController.nosureboss", "StageMonsterSpwan.goboss"}));
  EXPECT_THAT(controls(), Not(Contains("EnterController.exitbuffpanel")));
}

INSTANTIATE_TEST_SUITE_P(Screens, Hud, screenShapes(), shapeName);

}  // namespace
}  // namespace torimel
