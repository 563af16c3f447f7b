/*
 * Plays the main scene from the outside, by taps, slides and the back key, and checks what is then
 * offered, shown, heard and saved. The tests set saved values through `data` to bring about a
 * state, then step the game so that the panels can follow, or reenter it where the state is to be
 * met at the start. Several stop the fight first, since it would go on changing the values they
 * compare.
 */
#include <ranges>

#include "battle/character.h"
#include "platform/platform.h"
#include "support/game_test.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/panel_controller.h"

namespace torimel {
namespace {

using HubTest = GameTest;

float effectVolume() { return platform().audio.volume(Channel::Effects); }

TEST_F(HubTest, EveryPanelOpensUnderItsCodeAndTheBackKeyClosesIt) {
  // The order is part of the test: a panel's code is its place in this list, counted from 1, so
  // enterwjfwjsmode, the sixteenth, has code 16.
  const std::pair<std::string, bool> panelsAndWhetherTheyMute[] = {
      {"showheropanel", true},   {"showequimnetpanel", true},  {"enterrandomboxpanel", true},
      {"showskillpanel", true},  {"showmovepanel", false},     {"showelepanel", true},
      {"showlegacypanel", true}, {"showtreasurepanel", false}, {"showmissionpanel", true},
      {"showpasspanel", true},   {"showmakepanel", true},      {"showdeongeonpanel", false},
      {"showacepanel", true},    {"showmailpanel", false},     {"showrankpanel", true},
      {"enterwjfwjsmode", true}, {"showbuffpanel", false},     {"showeventpanel", false},
      {"showshoppanel", true},   {"showoptionpanel", false}};
  // The options apply all three volumes as they open, so that the player hears what the slider does.
  int code = 0;
  for (const auto& [handler, mutes] : panelsAndWhetherTheyMute) {
    SCOPED_TRACE(handler);
    openMenu(handler);
    EXPECT_EQ(data.uiindex(), ++code);
    // The effects otherwise play at 0.5, and a panel that mutes them must give that back on
    // closing.
    EXPECT_EQ(effectVolume(), mutes ? 0 : 0.5f);
    back();
    EXPECT_EQ(data.uiindex(), 0);
    EXPECT_EQ(effectVolume(), 0.5f);
    EXPECT_TRUE(offers("EnterController.showheropanel"));
    EXPECT_FALSE(offers("EnterController.showoptionpanel")) << "the sub-menu stays folded in";
  }
}

// The fight, the clock and the grants go on behind an open panel. The fight is stopped here so that only the
// test changes anything.
TEST_F(HubTest, AnOpenPanelOffersWhatBecomesAffordableBehindIt) {
  character().stopFight();
  const struct {
    std::vector<std::string> opening;
    std::function<void(bool)> afford;
    std::string offer;
  } kPanels[] = {
      {{"showheropanel"}, [](bool enough) { data.gold = enough ? 100 : 0; }, "HeroUpgrade.upgrade"},
      {{"showheropanel", "enterherosubpanel(1)"},
       [](bool enough) { data.magicstone = enough ? 1 : 0; },
       "PatternUpgrade.upgrade"},
      {{"showheropanel", "enterherosubpanel(2)"},
       [](bool enough) { data.dice = enough ? 1 : 0; },
       "Costume0.checkcan2"},
      {{"showequimnetpanel"}, [](bool enough) { data.upgradestone = enough ? 1e6f : 0; }, "OrbPanel.upgrade"},
      {{"enterrandomboxpanel"},
       [](bool enough) { data.diamond = enough ? 300 : 0; },
       "EqRandomboxpanel.box(0)"},
      {{"enterrandomboxpanel", "enterrandomboxsubpanel(1)"},
       [](bool enough) { data.diamond = enough ? 1e6f : 0; },
       "skillrandomboxpanel.box(0)"},
      {{"showelepanel"},
       [](bool enough) { data.ele[0].count = enough ? 1 : 0; },
       "elementalpanel.upgradeele0"},
      {{"showlegacypanel"}, [](bool enough) { data.diamond = enough ? 1000 : 0; }, "legacypanel.box8"},
      {{"showmakepanel"}, [](bool enough) { data.deongeonkey = enough ? 1 : 0; }, "makepanel.suremakebtn(0)"},
      {{"showmissionpanel"},
       [](bool enough) { data.dailymission[0].mycount = enough ? data.dailymission[0].goalcount() : 0; },
       "missionpanel.dailymissiongetreward(0)"},
      {{"showpasspanel"},
       [](bool enough) { data.pass[0].count = enough ? 100 : 0; },
       "passpanel.pass0freegetreward(0)"},
      {{"showtreasurepanel"}, [](bool enough) { data.treasurekey = enough ? 10 : 0; }, "treasurepanel.box1"},
      {{"showshoppanel", "entershopsubpanel(2)"},
       [](bool enough) { data.specialpoint = enough ? 1e6f : 0; },
       "shoppanel.buyspecial(0)"},
      {{"showeventpanel", "entereventsubpanel(2)"},
       [](bool enough) { data.soulstone = enough ? 10 : 0; },
       "eventsoulstoneshoppanel.buy(0)"},
  };
  for (const auto& panel : kPanels) {
    SCOPED_TRACE(panel.offer);
    // The panel opens while the offer is out of reach, and the value then changes without a tap.
    // The panel gets one step to notice, so one that looks at its costs only on opening fails
    // here.
    panel.afford(false);
    openMenu(panel.opening.front());
    for (const std::string& tab : panel.opening | std::views::drop(1)) tap("EnterController." + tab);
    EXPECT_FALSE(offers(panel.offer));
    panel.afford(true);
    frames(1);
    EXPECT_TRUE(offers(panel.offer));
    back();
  }
}

// The HUD stays in sight under the buff panel, and the post box has balances of its own: both follow the
// store.
TEST_F(HubTest, TheBalancesInSightFollowUnderTheSmallPanels) {
  character().stopFight();
  for (const char* handler : {"showbuffpanel", "showmailpanel"}) {
    SCOPED_TRACE(handler);
    openMenu(handler);
    data.gold = 12345;
    data.diamond = 678;
    frames(1);
    EXPECT_TRUE(shows(changefloat(12345)) && shows(changefloat(678)));
    back();
  }
}

// Does nothing itself; it gives the followers below an owner.
class Watcher final : public Component {};

// A follower that writes is seen by those walked before it, and one that joins during the walk is walked too.
TEST_F(HubTest, EveryFollowerMeetsTheLastWritesOfItsStep) {
  character().stopFight();
  Watcher& owner = scene().world().addChild().add<Watcher>();
  frames(1);
  float seen = 0;
  int joinedRuns = 0;
  bool joined = false;
  // Joins ahead of the writer below, so it can meet the 1 first; ending on 2 means that the write
  // reached it within the same step.
  hub().follow(owner, [&] { seen = data.gold(); });
  hub().follow(owner, [&] {
    if (data.gold() == 1) data.gold = 2;
  });
  hub().follow(owner, [&] {
    // Lets the joining happen once; without this guard each further run would add another hundred
    // followers.
    if (std::exchange(joined, true)) return;
    for (int i = 0; i < 100; ++i) hub().follow(owner, [&] { ++joinedRuns; });
  });
  data.gold = 1;
  frames(1);
  EXPECT_EQ(seen, 2);
  EXPECT_GE(joinedRuns, 100) << "a follower that joins is walked in the step in which it joined";
}

TEST_F(HubTest, ATapInTheStepOfAChangeMeetsWhatHoldsNow) {
  character().stopFight();
  openMenu("showheropanel");
  // Nothing may step the game between this line and the tap, or the panel would catch up first.
  // The tap goes to the button for too little gold, still on display, and must bring the hero to
  // level 2 without the complaint.
  changeAsTheNextTapLands([] { data.gold = 100; });
  tap("HeroUpgrade.nomoney");
  EXPECT_EQ(data.herolevel(), 2);
  EXPECT_FALSE(shows("강화에 필요한 '골드'가 부족합니다"));
}

TEST_F(HubTest, TheBackKeyOffersToQuit) {
  back();
  // A second press must leave the offer up: the menu stays out of reach and exitoff is still there
  // to tap.
  back();
  EXPECT_FALSE(offers("EnterController.showheropanel"));
  tap("Exit.exitoff");
  back();
  tap("Exit.exitgame");
  EXPECT_TRUE(platform().quitWanted);
}

TEST_F(HubTest, TheChatStaysOpenThroughADeathAndARevival) {
  Animator& chat = *PanelController::Instance().chatpanel;
  chat.setInt("state", PanelController::kChatOpen);
  // The fight is left running, as the death and the revival belong to it; the five seconds are
  // meant to span both.
  data.playernowhp = 0;
  wait(5);
  EXPECT_EQ(chat.getInt("state"), PanelController::kChatOpen);
}

TEST_F(HubTest, TheQuestPaysEachStepOnceAndThenGoesAway) {
  EXPECT_FALSE(offers("TextController.getrewardquest"));
  // Level 5 and stage 2 meet the first three steps at once, so three taps in a row are paid,
  // bringing the diamonds to 9000, and the fourth step stands at 0 of 1.
  data.herolevel = 5;
  data.maxstage = 2;
  reenter();
  for (int step = 0; step < 3; ++step) tap("TextController.getrewardquest");
  EXPECT_EQ(data.diamond(), 9000);
  EXPECT_TRUE(shows("Quest - 4") && shows("( 0 / 1 )"));
  EXPECT_FALSE(offers("TextController.getrewardquest"));

  // Jumps to the last step with its goal met; collecting it moves the index to 9, where no quest
  // text is left.
  data.questindex = 8;
  data.diaadcount = 1;
  reenter();
  tap("TextController.getrewardquest");
  EXPECT_EQ(data.questindex(), 9);
  EXPECT_THAT(texts(), Not(Contains(HasSubstr("Quest"))));
}

TEST_F(HubTest, TheBannerShowsEachChangeOfPowerOnce) {
  const std::string power = changefloat(data.mytotalpower());
  // mytotalpower2 stands for the power last announced. Seven below the present one gives ▲7, and
  // the call brings the two level, so the next call stays silent. Raised by 20000, it makes the
  // same power read as a loss, ▼2만0000.
  data.mytotalpower2 = data.mytotalpower() - 7;
  notices().changemytotalpower();
  EXPECT_TRUE(shows("전투력 상승 " + power + "(▲7)"));
  wait(3);
  notices().changemytotalpower();
  EXPECT_THAT(texts(), Not(Contains(HasSubstr("전투력"))));
  data.mytotalpower2 += 20000;
  notices().changemytotalpower();
  EXPECT_TRUE(shows("전투력 감소 " + power + "(▼2만0000)"));
}

TEST_F(HubTest, ReopeningThePowerSavingScreenCountsTimeOnce) {
  openMenu("enterwjfwjsmode");
  // Short of the end the slider leaves the screen open; at 1 it closes it.
  slide("EnterController.changewjfwjsmodesld", 0.9f);
  EXPECT_EQ(data.uiindex(), 16);
  slide("EnterController.changewjfwjsmodesld", 1);
  openMenu("enterwjfwjsmode");
  EXPECT_TRUE(shows("절전모드 이용시간 - 1초"));
  // The count goes from 1 to 11 in ten seconds. A counter left over from the first visit would add
  // its own seconds and overshoot.
  wait(10);
  EXPECT_TRUE(shows("절전모드 이용시간 - 11초"));
}

TEST_F(HubTest, TheVolumeIsKeptOnceTheFirstDayHasBeenCounted) {
  // The slider's 0.4 comes out as 0.2 on the music channel. With no day counted, reentering puts
  // the volume at 0.5 again; with one counted, the 0.2 survives.
  for (const auto& [daysCounted, kept] : {std::pair{0, 0.5f}, {1, 0.2f}}) {
    openMenu("showoptionpanel");
    slide("optionpanel.changesound", 0.4f);
    EXPECT_TRUE(shows("40%"));
    data.eventcnfcprcount = daysCounted;
    reenter();
    EXPECT_FLOAT_EQ(platform().audio.volume(Channel::Music), kept);
  }
}

TEST_F(HubTest, EachCouponPaysOnce) {
  openMenu("showoptionpanel");
  const auto redeem = [&](const std::string& code) {
    type("optionpanel.couponinput", code);
    tap("optionpanel.checkcoupon");
  };
  // A code has to match exactly: lower case or a trailing space is enough to be refused.
  for (const char* wrong : {"", "torimel", "TORIMEL "}) {
    redeem(wrong);
    EXPECT_TRUE(shows("존재하지 않는 쿠폰번호입니다")) << wrong;
  }
  redeem("TORIMEL");
  tap("optionpanel.getcoupon0");
  redeem("TORIMEL");
  EXPECT_TRUE(shows("이미 획득한 쿠폰번호입니다"));
  redeem("WELCOME");
  tap("optionpanel.getcoupon1");
  // The sum of both coupons; the second try of TORIMEL has added nothing.
  EXPECT_EQ(data.diamond(), 60000);
}

}  // namespace
}  // namespace torimel
