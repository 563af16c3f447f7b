// What the draw panel's two tabs, equipment and skills, have in common: diamonds buy cards, the cards count
// towards a draw level, and each level unlocks rewards. A draw is paid, rolled and credited in one step; the
// result view only reveals it. The canvas owns the widgets.
#pragma once

#include "ui/card_draw.h"
#include "ui/text_controller.h"
#include "ui/views.h"

namespace torimel {

inline constexpr int kTopDrawLevel = 4;

// The chance of each grade at each level of the equipment draw, which the skill draw follows too.
using GradeOdds = std::array<std::array<float, kGrades>, kTopDrawLevel + 1>;

// The line of GradeOdds that holds now.
inline int oddsLevel() { return std::clamp(data.eqboxlevel(), 0, kTopDrawLevel); }

// A draw level as the player sees it: "Lv. 1" to "Lv. 4", and then "Lv. Max".
std::string drawLevelText(int level);

struct DrawOffer {
  float price;
  int cards;
  // What the draw adds to the repeatable mission.
  float missionCount;
};

struct DrawTerms {
  std::string_view name;
  // One for each draw button.
  std::vector<DrawOffer> offers;
  QuestStep quest;
  // The goals of all the levels beneath the top one together.
  float cardsToTopLevel;

  Saved<int>& level;
  Saved<float>& mycount;
  Formula<float>& goalcount;
  Saved<int>& againindex;
  Family<Saved<int>>& rewardindex;
};

struct DrawLevelView {
  Ref<Text> level;
  BarView progress;
};

// One of the three shows at a time.
struct DrawRewardView {
  Ref<Widget> lock, claim, claimed;
};

class DrawBox : public Component {
 public:
  const DrawTerms terms;
  GradeOdds gradeOdds{};

  // The active button of each offer.
  std::vector<Ref<Widget>> canbox;
  std::vector<DrawLevelView> levelViews;
  std::vector<DrawRewardView> rewards;
  // Lit while a reward waits.
  Ref<Widget> rewardBadge;
  Ref<Widget> resultView, canagain, perpanel;
  Ref<CardDraw> cards;
  Ref<Text> againcost;
  // Marks the odds that hold now; one for each level.
  std::vector<Ref<Widget>> oddsMarks;

  void box(int index);
  void boxagain();
  void exiteqrandomboxpanel();
  void getreward(int index);
  virtual void nodia() const = 0;
  virtual void showperpanel() = 0;
  void exitperpanel();
  void refresh();
  // Hides the result view and the odds, as the draw panel closes.
  void dismiss() const;

  int levelThatUnlocks(int reward) const { return reward * kTopDrawLevel / terms.rewardindex.size() + 1; }

 protected:
  explicit DrawBox(DrawTerms terms) : terms(std::move(terms)) {}

  // Rolls and credits all the cards of offer `index`.
  virtual std::vector<Card> roll(int index) = 0;
  // Whether whatever offer `index` might draw can be kept, so that its price buys every card.
  virtual bool roomFor(int index) const = 0;
  // Runs when the last card has been shown, or the result view has been hidden before that.
  virtual void revealed() {}
  virtual void grantReward(int index) = 0;
  virtual void showProgress(const BarView& bar) const = 0;

  int rollGrade() const;
  bool atTopLevel() const { return terms.level() >= kTopDrawLevel; }
  // How far the cards counted have come towards the next level, as the count text says; full at the top.
  float levelShare() const { return atTopLevel() ? 1 : clamp01(terms.mycount() / terms.goalcount()); }
  // The text for the cards counted: "27 / 600", or all there ever were once the level is the top one.
  std::string countText() const;

 private:
  void onCreate() override;
  void geteqboxexp(float exp);
  bool canClaim(int reward) const;
  int lastIndex() const;

  void changeui() const;
  void checkcan() const;
  void checkcanagain() const;
  void checkcanreward() const;
};

}  // namespace torimel
