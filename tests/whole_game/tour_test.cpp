// A tour of every panel, tab, dialog and dungeon, on three shapes of screen and with small and huge numbers.
// With TORIMEL_TOUR_PICTURES naming a folder, it leaves a picture of each screen there.

#include <set>

#include "platform/random.h"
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

class Tour : public testing::TestWithParam<std::pair<int, int>> {
 protected:
  void look() {
    const auto choices = game_->choices();
    for (const std::string& problem : game_->problems()) {
      if (reported_.insert(familyOf(problem)).second) ADD_FAILURE() << sample_ << ", panel " << data.uiindex() << ": " << problem;
    }
    noteScreens(scene().canvas());
    photograph(choices);
  }

  // Whatever blocks the screen and holds a control is a panel or a dialog, and is known by that control.
  void noteScreens(const Object& root) {
    for (const auto& child : root.children()) {
      const Widget* widget = child->asWidget();
      if (widget && widget->blocks) {
        if (const std::string name = firstControlIn(*widget); !name.empty()) screensSeen_[name] |= widget->active();
      }
      noteScreens(*child);
    }
  }

  void photograph(const std::vector<std::string>& choices) {
    const char* folder = std::getenv("TORIMEL_TOUR_PICTURES");
    if (!folder) return;
    std::set<std::string> signature{std::to_string(data.backgroundindex())};
    for (const std::string& control : choices) signature.insert(control.substr(0, control.find('.')));
    for (const auto& page : aPanelIsOpen() ? hub().panel(openPanel()).tabs.pages : std::vector<Ref<Widget>>()) {
      if (page->shown()) signature.insert(firstControlIn(*page));
    }
    if (choices.size() < 5) signature.insert(familyOf(fmt::format("{}", fmt::join(choices, ""))));
    if (!photographed_.insert(signature).second) return;
    game_->shot(fmt::format("{}/{}-{}-{:02}-{:03}.png", folder, GetParam().first, sample_, data.uiindex(), photographed_.size()));
  }

  void tapAndLook(const std::string& control) {
    game_->run("tap {}", control);
    look();
  }
  bool offers(const std::string& control) { return std::ranges::count(game_->choices(), control) > 0; }
  void waitFor(const std::string& control) {
    for (int second = 0; !offers(control) && second < 60; ++second) game_->run("wait 1");
    look();
  }

  void open(Panel panel) {
    const std::string button = hub().openAction(panel).name;
    if (aPanelIsOpen()) game_->run("back");
    if (!offers(button)) tapAndLook("EnterController.showsubmenupanel");
    tapAndLook(button);
  }

  // Prefers what it has not tried, and otherwise wanders in search of more.
  void explore(Panel panel) {
    std::map<std::string, int> uses, familyUses;
    // The buff overlay leaves the HUD in reach.
    const auto hudControls = game_->choices();
    const std::string close = hub().closeAction(panel).name;
    const auto staleness = [&](const std::string& name) {
      return name == close || std::ranges::count(hudControls, name) ? kMoves : 4 * std::min(uses[name], 1) + std::min(familyUses[familyOf(name)] / 8, 4);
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

  void visitTheBoss() {
    tapAndLook("EnterController.entersureboss");
    while (data.bossindex() == 0) game_->run("hold StageMonsterSpwan.goboss 20");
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
    photographed_.clear();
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
  std::set<std::set<std::string>> photographed_;
};

TEST_P(Tour, FindsNoProblems) {
  for (const char* sample : {"new", "middling", "late", "huge"}) {
    begin(sample);
    visitTheChatAndTheBackKey();
    if (sample_ == "new") visitTheBoss();
    for (int code = 1; code < kPanelCodes; ++code) explore(static_cast<Panel>(code));
    visitTheServicesBadNews();
  }
  for (const auto& [control, seen] : screensSeen_) EXPECT_TRUE(seen) << "the tour missed the screen with " << control;
}

INSTANTIATE_TEST_SUITE_P(WholeGame, Tour, testing::Values(std::pair{1920, 1080}, std::pair{2340, 1080}, std::pair{2048, 1536}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.first, info.param.second); });

}  // namespace
}  // namespace torimel
