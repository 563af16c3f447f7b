// A tour of every panel, tab, dialog and dungeon, on three shapes of screen and with small and huge numbers.
// With TORIMEL_TOUR_PICTURES naming a folder, it leaves a picture of each screen there.

#include <set>

#include "platform/random.h"
#include "support/screen_shapes.h"
#include "ui/enter_controller.h"
#include "whole_game/scripted_game.h"

namespace torimel {
namespace {

// "skillpanel.upgrade(3)" and "skillpanel.upgrade(7)" are of one family.
std::string familyOf(std::string control) {
  std::erase_if(control, [](char c) { return c >= '0' && c <= '9'; });
  return control;
}

std::string firstControlIn(const Object& root) {
  for (const auto& child : root.children()) {
    const Widget* widget = child->asWidget();
    if (widget && !widget->controlName().empty()) return std::string(widget->controlName());
    if (std::string name = firstControlIn(*child); !name.empty()) return name;
  }
  return {};
}

class Tour : public testing::TestWithParam<ScreenShape> {
 protected:
  // A screen that is new gets a second look, once its notices have passed and its cards have turned; its
  // pictures show it under its notices and after them.
  void look() {
    const bool isNew = signatures_.insert(signature()).second;
    inspect();
    if (!isNew) return;
    picture("notices");
    game_->run("wait 2.6");
    inspect();
    picture("rest");
  }

  void picture(std::string_view moment) {
    if (const char* folder = std::getenv("TORIMEL_TOUR_PICTURES")) {
      game_->shot(fmt::format("{}/{}-{}-{:02}-{:03}-{}.png", folder, GetParam().first, sample_,
                              data.uiindex(), signatures_.size(), moment));
    }
  }

  void inspect() {
    for (const std::string& problem : game_->problems()) {
      if (reported_.insert(familyOf(problem)).second)
        ADD_FAILURE() << sample_ << ", panel " << data.uiindex() << ": " << problem;
    }
    noteScreens(scene().canvas());
  }

  // Whatever blocks the screen and holds a control is a panel or a dialog, and is known by that control.
  void noteScreens(const Object& root) {
    for (const auto& child : root.children()) {
      const Widget* widget = child->asWidget();
      if (widget && widget->blocks) {
        if (const std::string name = firstControlIn(*widget); !name.empty())
          screensSeen_[name] |= widget->active();
      }
      noteScreens(*child);
    }
  }

  // Tells one screen from another, but not one state of a screen from the next.
  std::set<std::string> signature() {
    const auto choices = game_->choices();
    std::set<std::string> marks{std::to_string(data.backgroundindex())};
    for (const std::string& control : choices)
      marks.insert(choices.size() < 5 ? familyOf(control) : control.substr(0, control.find('.')));
    if (!aPanelIsOpen()) return marks;
    for (const auto& page : hub().panel(openPanel()).tabs.pages) {
      if (page->shown()) marks.insert(firstControlIn(*page));
    }
    return marks;
  }

  void tapAndLook(const std::string& control) {
    game_->run("tap {}", control);
    look();
  }
  void waitFor(const std::string& control) {
    for (int second = 0; !game_->offers(control) && second < 60; ++second) game_->run("wait 1");
    look();
  }

  void open(Panel panel) {
    const std::string button = hub().openAction(panel).name;
    if (aPanelIsOpen()) game_->run("back");
    if (!game_->offers(button)) tapAndLook("EnterController.showsubmenupanel");
    tapAndLook(button);
  }

  // Prefers what it has not tried, and otherwise wanders in search of more.
  void explore(Panel panel) {
    std::map<std::string, int> uses, familyUses;
    // The buff overlay leaves the HUD in reach.
    const auto hudControls = game_->choices();
    const std::string close = hub().closeAction(panel).name;
    const auto staleness = [&](const std::string& name) {
      return name == close || std::ranges::count(hudControls, name)
                 ? kMoves
                 : 4 * std::min(uses[name], 1) + std::min(familyUses[familyOf(name)] / 8, 4);
    };
    for (int move = 0; move < kMoves; ++move) {
      if (openPanel() != panel && data.backgroundindex() == 0) open(panel);
      auto choices = game_->choices();
      const int least = staleness(std::ranges::min(choices, {}, staleness));
      if (least == kMoves) break;
      std::erase_if(choices, [&](const std::string& name) { return staleness(name) > least; });
      const std::string control = choices[dice_.below(static_cast<int>(choices.size()))];
      ++uses[control];
      ++familyUses[familyOf(control)];
      game_->use(control, 0.9f);
      look();
      // Some screens change by themselves: cards turn, bars fill, an ad counts down, a dungeon runs out.
      for (int waits = 0; game_->choices().size() < (waits == 0 ? 3 : 1); ++waits) {
        ASSERT_LT(waits, 40) << "nothing is offered after " << control;
        game_->run("wait 6");
        look();
      }
    }
    game_->run("restart");
    game_->run("enter");
  }

  // The boss is too strong to fall, and the hero too healthy, before the tour has had its look.
  void visitTheBoss() {
    game_->run("set maxstage 9");
    tapAndLook("EnterController.entersureboss");
    while (data.bossindex() == 0) game_->run("hold StageMonsterSpwan.goboss 20");
    game_->run("set playernowhp 1e30");
    look();
    waitFor("EnterController.runboss");
    tapAndLook("EnterController.runboss");
    waitFor("Character.surenoagainboss");
    tapAndLook("Character.surenoagainboss");
    game_->run("wait 3");
    game_->run("set playernowhp 0");
    game_->run("wait 2");
    look();
    game_->run("wait 4");
  }

  void visitTheChatAndTheBackKey() {
    tapAndLook("BackEndChat.onmainchat");
    game_->run("type BackEndChat.textchat \"드디어 10층 깼어요! 다들 어디까지 가셨나요?\"");
    tapAndLook("BackEndChat.sendchatmessage");
    game_->run("wait 2");
    look();
    tapAndLook("BackEndChat.offmainchat");
    game_->run("back");
    look();
    tapAndLook("Exit.exitoff");
  }

  // These come up only after a rare roll, a right code or a fall.
  void visitTheRareDialogs() {
    open(Panel::Options);
    for (const int coupon : {0, 1}) {
      game_->run("type optionpanel.couponinput {}", Settings().couponCodes[coupon]);
      tapAndLook("optionpanel.checkcoupon");
      tapAndLook(fmt::format("optionpanel.getcoupon{}", coupon));
    }
    for (int n = 0; n < 3; ++n) {
      game_->run("set costume{}rs0index 17", n);
      game_->run("set ace0randomstat{}grade 4", n);
      open(Panel::Hero);
      game_->run("tap EnterController.enterherosubpanel(2)");
      game_->run("tap EnterController.entercostumesubpanel({})", n);
      tapAndLook(fmt::format("Costume{}.checkcan2", n));
      open(Panel::Accessory);
      tapAndLook(fmt::format("acepanel.checkrandomstat{}", n));
    }
    for (const std::string dungeon : {"0", "1", "2", "3", "4", "5"}) {
      open(Panel::Dungeon);
      tapAndLook("EnterController.enterdeongeonsubpanel(" + dungeon + ")");
      for (const std::string& control : game_->choices()) {
        if (familyOf(control) == "deongeonpanel.enterdeongeon") tapAndLook(control);
      }
      game_->run("set playernowhp 0");
      game_->run("wait 3");
      look();
      tapAndLook(game_->choices().at(0));
    }
    game_->run("back");
  }

  // Each is met in the running game at its next save, and then on the title.
  void visitTheServicesBadNews() {
    for (const auto& [trouble, cure] : {std::pair{"operator status 0", "operator status 1"},
                                        {"operator status 99", "operator status 1"},
                                        {"operator ban 별빛마법사", "operator unban 별빛마법사"},
                                        {"network off", "network on"}}) {
      game_->run("restart 80000");
      game_->run("enter");
      look();
      game_->run("{}", trouble);
      game_->run("wait 15");
      look();
      game_->run("restart");
      game_->run("wait 2");
      look();
      game_->run("{}", cure);
    }
  }

  void begin(const std::string& sample) {
    sample_ = sample;
    signatures_.clear();
    game_.reset();
    game_.emplace(PlaytestOptions{.screenWidth = GetParam().first, .screenHeight = GetParam().second});
    game_->run("wait 1");
    look();
    game_->run("enter 별빛마법사");
    game_->run("operator post --all --title 환영합니다 --item diamond=3000 --item treasurekey=20");
    game_->run("sample {}", sample);
    look();
  }

  static constexpr int kMoves = 120;
  std::optional<ScriptedGame> game_;
  std::string sample_;
  Random dice_;
  std::map<std::string, bool> screensSeen_;
  std::set<std::string> reported_;
  std::set<std::set<std::string>> signatures_;
};

TEST_P(Tour, FindsNoProblems) {
  for (const char* sample : {"new", "middling", "late", "huge"}) {
    begin(sample);
    visitTheChatAndTheBackKey();
    if (sample_ == "new") visitTheBoss();
    if (sample_ == "late") visitTheRareDialogs();
    for (int code = 1; code < kPanelCodes; ++code) explore(static_cast<Panel>(code));
    visitTheServicesBadNews();
  }
  for (const auto& [control, seen] : screensSeen_)
    EXPECT_TRUE(seen) << "the tour missed the screen with " << control;
}

INSTANTIATE_TEST_SUITE_P(WholeGame, Tour, screenShapes(), shapeName);

}  // namespace
}  // namespace torimel
