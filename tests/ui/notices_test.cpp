// Where the toast and the combat-power banner pass, on the screens that leave them the least room.

#include "online/chat.h"
#include "playtest/sample_saves.h"
#include "support/game_test.h"
#include "support/screen_shapes.h"
#include "ui/enter_controller.h"
#include "ui/notice_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

class NoticePlaces : public GameTest, public testing::WithParamInterface<ScreenShape> {
 protected:
  NoticePlaces() : GameTest({.screenWidth = GetParam().first, .screenHeight = GetParam().second}) {
    loadSample(*this, "middling");
  }

  static void showBoth() {
    toast("뽑기에 필요한 '다이아'가 부족합니다");
    data.mytotalpower2 = 1;
    notices().changemytotalpower();
  }

  // Both lines are up, and neither hides anything that can be tapped or read.
  void expectBothClear(const std::string& where) {
    EXPECT_TRUE(notices().noticepanel->shown() && notices().noticepanel2->shown()) << where;
    EXPECT_THAT(problems(), IsEmpty()) << where;
  }
};

TEST_P(NoticePlaces, TheToastAndTheBannerCoverNothingOfWhatIsOpen) {
  // The hero's header has four balances.
  data.gold = 0;
  openMenu("showheropanel");
  showBoth();
  tap("HeroUpgrade.nomoney");
  expectBothClear("the hero panel");
  // The longest of the toasts shrinks to the header's room, the round ends of its capsule included.
  toast("광고가 아직 로드되지 않았습니다. 잠시후 다시 시도 해주세요");
  expectBothClear("a long toast in the hero panel");
  tap("EnterController.exitheropanel");

  // A draw's result covers its panel's header with a title of its own.
  data.diamond = 1e6f;
  openMenu("enterrandomboxpanel");
  tap("EqRandomboxpanel.box(7)");
  frames(30);
  showBoth();
  expectBothClear("a draw's result");
  tap("EqRandomboxpanel.exiteqrandomboxpanel");
  back();

  // Overlays that keep no room of their own leave the notices what they do not cover, from the first frame
  // of their entrance on: a notice raised just before one opens moves out of its way at once.
  for (const char* overlay : {"EnterController.showbuffpanel", "BackEndChat.onmainchat"}) {
    showBoth();
    tap(overlay);
    expectBothClear(overlay);
    settle();
    expectBothClear(overlay);
    back();
  }

  // A screen that covers everything keeps a room of its own.
  openMenu("enterwjfwjsmode");
  showBoth();
  expectBothClear("the power-saving screen");
  back();

  // A dialog over the fight, with the run's clock and totals above it.
  openMenu("showdeongeonpanel");
  tap("EnterController.enterdeongeonsubpanel(0)");
  tap("deongeon0panel.enterdeongeon0");
  data.playernowhp = 0;
  ASSERT_TRUE(waitUntil([this] { return offers("TextController.diedeongeon0"); }, 3));
  showBoth();
  expectBothClear("a dungeon's end");
}

// The frame of the dialog titled `title`, if it is shown.
const Widget* dialogFrame(std::string_view title) {
  const Widget* frame = nullptr;
  const auto find = [&](const auto& self, const Widget& widget) -> void {
    const auto* text = dynamic_cast<const Text*>(&widget);
    if (text && text->get() == title) frame = widget.parentWidget()->parentWidget();
    widget.forEachShownChild([&](const Widget& child) { self(self, child); });
  };
  scene().layOut();
  find(find, scene().canvas());
  return frame;
}

// A dialog that is nearly as high as the screen stands low enough for the notices to pass above its frame.
TEST_P(NoticePlaces, TheNoticesPassAboveATallDialog) {
  data.diamond = 1e6f;
  openMenu("enterrandomboxpanel");
  tap("EqRandomboxpanel.showperpanel");
  settle();
  showBoth();
  const Widget* frame = dialogFrame("뽑기 확률과 레벨 보상");
  ASSERT_NE(frame, nullptr);
  for (const Widget* line : {&*notices().noticepanel, &*notices().noticepanel2})
    EXPECT_FALSE(line->box().overlaps(frame->box()));
  EXPECT_THAT(problems(), IsEmpty());
}

// The open chat leaves the notices the fight's sky beside it, and as it slides away they keep clear of it
// until it has gone.
TEST_P(NoticePlaces, TheNoticesKeepClearOfTheChatAsItSlidesAway) {
  tap("BackEndChat.onmainchat");
  settle();
  showBoth();
  tap("BackEndChat.offmainchat");
  const Widget& panel = *BackEndChat::Instance().scrollrect->parentWidget();
  do {
    scene().layOut();
    for (const Widget* line : {&*notices().noticepanel, &*notices().noticepanel2})
      EXPECT_FALSE(line->box().overlaps(panel.slidBox())) << "at frame " << scene().frame();
    frames(1);
  } while (panel.leaving());
}

INSTANTIATE_TEST_SUITE_P(Screens, NoticePlaces, screenShapes(), shapeName);

using NoticeLife = GameTest;

// A notice goes once a screen with a room of its own opens over what it spoke of: the result that answers the
// same action, a dialog or a full-screen card. One that a dialog gives outlives the dialog.
TEST_F(NoticeLife, ANoticeGoesWhenAScreenOfItsOwnOpensOverWhatItSpokeOf) {
  openMenu("showoptionpanel");
  type("optionpanel.couponinput", "없는쿠폰");
  tap("optionpanel.checkcoupon");
  EXPECT_TRUE(shows("존재하지 않는 쿠폰번호입니다"));
  type("optionpanel.couponinput", "TORIMEL");
  tap("optionpanel.checkcoupon");
  EXPECT_TRUE(offers("optionpanel.getcoupon0"));
  EXPECT_FALSE(shows("존재하지 않는 쿠폰번호입니다"));
  tap("optionpanel.getcoupon0");
  back();

  data.eventcnfcprcount = 1;
  openMenu("showeventpanel");
  tap("EnterController.entereventsubpanel(1)");
  tap("eventcnfcprpanel.getreward(0)");
  EXPECT_TRUE(shows("다이아 5000개 획득 !"));
  tap("AdController.showcnfcprad(0)");
  EXPECT_TRUE(offers("AdScreen.close"));
  EXPECT_FALSE(shows("다이아 5000개 획득 !")) << "over the ad's card";
  wait(6);
  tap("AdScreen.close");
  EXPECT_TRUE(shows("장신구 초월석 1개 획득 !")) << "the card's own, after it";
  back();

  openMenu("showlegacypanel");
  tap("legacypanel.nolegacy");
  EXPECT_TRUE(shows("강화에 필요한 '유물'이 부족합니다"));
  data.diamond = 1e6f;
  tap("legacypanel.box8");
  EXPECT_TRUE(waitUntil([this] { return offers("legacypanel.exitrandomboxpanel"); }, 10));
  EXPECT_FALSE(shows("강화에 필요한 '유물'이 부족합니다")) << "on the draw's result";
  tap("legacypanel.exitrandomboxpanel");
  back();

  data.maxstage = 30;
  data.herolevel = 1000;
  data.deongeonenter[0] = 1;
  openMenu("showdeongeonpanel");
  tap("EnterController.enterdeongeonsubpanel(0)");
  tap("deongeon0panel.enterdeongeon0");
  data.playernowhp = 0;
  ASSERT_TRUE(waitUntil([this] { return offers("TextController.diedeongeon0"); }, 3));
  tap("TextController.diedeongeon0");
  EXPECT_TRUE(offers("deongeon0panel.noenter"));
  EXPECT_FALSE(shows(stageLabel())) << "in the dungeon panel's header";
  EXPECT_THAT(problems(), IsEmpty());
}

// The combat-power banner tells of the hero, which stays so whatever opens after it, and it is told once: a
// screen that opens in the same tap, or the next panel, must not take it away unseen. Only a card that hides
// the whole game does.
TEST_F(NoticeLife, TheCombatPowerBannerGivesWayOnlyToACardThatHidesTheGame) {
  const auto bannerShows = [] { return notices().noticepanel2->shown(); };
  openMenu("showshoppanel");
  tap("EnterController.entershopsubpanel(1)");
  tap("shoppanel.buypackage(1)");
  tap("PurchaseSheet.confirm");
  ASSERT_TRUE(offers("shoppanel.exitthankpanel"));
  frames(2);
  EXPECT_TRUE(bannerShows()) << "the growth package's rise, over the thanks that answer the purchase";
  EXPECT_THAT(problems(), IsEmpty());
  tap("shoppanel.exitthankpanel");
  back();

  openMenu("showheropanel");
  data.mytotalpower2 = 1;
  tap("EnterController.exitheropanel");
  ASSERT_TRUE(bannerShows());
  openMenu("showequimnetpanel");
  frames(2);
  EXPECT_TRUE(bannerShows()) << "in the next panel, opened at once";
  back();

  data.eventcnfcprcount = 1;
  openMenu("showeventpanel");
  tap("EnterController.entereventsubpanel(1)");
  tap("eventcnfcprpanel.getreward(0)");
  data.mytotalpower2 = 1;
  notices().changemytotalpower();
  tap("AdController.showcnfcprad(0)");
  ASSERT_TRUE(offers("AdScreen.close"));
  EXPECT_FALSE(bannerShows()) << "over the ad's card";
}

}  // namespace
}  // namespace torimel
