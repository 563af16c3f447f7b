/*
 * Runs a draw from tap to reveal: box() checks for room, takes the diamonds, counts the cards
 * towards the level, rolls, and hands the drawn cards to CardDraw, whose callback ends the reveal.
 * Subclasses supply the roll, the room check and the rewards. refresh() recomputes the whole view
 * from the saved terms, while the hub's callback renews just the draw buttons.
 */
#include "ui/draw_box.h"

#include "platform/random.h"
#include "store/mission_progress.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/notice_controller.h"
#include "ui/sound_controller.h"

namespace torimel {

std::string drawLevelText(int level) {
  return level >= kTopDrawLevel ? "Lv. Max" : fmt::format("Lv. {}", level + 1);
}

void DrawBox::onCreate() {
  hub().follow(*this, [this] {
    checkcan();
    checkcanagain();
  });
}

void DrawBox::box(int index) {
  if (cards->busy()) return;
  const DrawOffer& offer = terms.offers.at(index);
  // Room is checked before the price is taken, so a refusal costs nothing.
  if (!roomFor(index)) return refuse("더 이상 보유할 수 없습니다");
  if (!spend(Currency::Diamond, offer.price)) {
    refresh();
    return nodia();
  }
  sound.starttouch();
  hud().completeQuest(terms.quest);
  countDraw(offer.missionCount);
  terms.againindex = index;
  // The level comes first, so that a draw which completes one is rolled at the new odds.
  geteqboxexp(static_cast<float>(offer.cards));
  std::vector<Card> drawn = roll(index);

  refresh();
  resultView->reshow();
  cards->deal(std::move(drawn), [this] {
    revealed();
    sound.startget();
  });
}

void DrawBox::boxagain() { box(lastIndex()); }

void DrawBox::exiteqrandomboxpanel() {
  if (cards->busy()) return;
  sound.starttouch();
  resultView->hide();
  refresh();
  hub().online.savedata();
}

void DrawBox::getreward(int index) {
  if (canClaim(index)) {
    sound.startget();
    // Marked before the grant, so canClaim() is already false while grantReward() runs.
    terms.rewardindex[index] = 1;
    grantReward(index);
  }
  checkcanreward();
}

void DrawBox::exitperpanel() {
  sound.starttouch();
  perpanel->hide();
  refresh();
}

void DrawBox::refresh() {
  changeui();
  checkcan();
  checkcanagain();
  checkcanreward();
}

int DrawBox::rollGrade() const { return rulesRandom.pick(gradeOdds[oddsLevel()]); }

std::string DrawBox::countText() const {
  // Each level-up took its goal off the count, so the total adds them back.
  if (atTopLevel())
    return fmt::format("총 {} 횟수 : {}", terms.name, floatText(terms.mycount() + terms.cardsToTopLevel));
  return fmt::format("{} / {}", floatText(terms.mycount()), floatText(terms.goalcount()));
}

void DrawBox::dismiss() const {
  resultView->hide();
  perpanel->hide();
}

// One call raises the level once at most and carries the surplus over: 590 of 600 plus 35 cards
// leaves 25 towards the next goal. At the top level the count just grows.
void DrawBox::geteqboxexp(float exp) {
  terms.mycount += exp;
  if (!atTopLevel() && terms.mycount() >= terms.goalcount()) {
    terms.mycount -= terms.goalcount();
    terms.level += 1;
  }
}

// With eight rewards, levelThatUnlocks() gives level 1 for rewards 0 and 1, and level 4 for
// rewards 6 and 7.
bool DrawBox::canClaim(int reward) const {
  return terms.level() >= levelThatUnlocks(reward) && terms.rewardindex[reward]() == 0;
}

int DrawBox::lastIndex() const {
  // Keeps the saved index within the offers, which must not be empty.
  return std::clamp(terms.againindex(), 0, static_cast<int>(terms.offers.size()) - 1);
}

void DrawBox::changeui() const {
  hud().changemoneyinrandombox();
  for (const DrawLevelView& view : levelViews) {
    view.level->set(fmt::format("{} {}", terms.name, drawLevelText(terms.level())));
    showProgress(view.progress);
  }
  showOnly(oddsMarks, oddsLevel());
}

void DrawBox::checkcan() const {
  for (std::size_t i = 0; i < canbox.size(); ++i)
    canbox[i]->show(canAfford(Currency::Diamond, terms.offers[i].price));
}

void DrawBox::checkcanagain() const {
  const float price = terms.offers[lastIndex()].price;
  againcost->set(floatText(price));
  canagain->show(canAfford(Currency::Diamond, price));
}

void DrawBox::checkcanreward() const {
  bool waiting = false;
  for (int i = 0; i < std::ssize(rewards); ++i) {
    const bool unlocked = terms.level() >= levelThatUnlocks(i);
    rewards[i].lock->show(!unlocked);
    rewards[i].claim->show(canClaim(i));
    // Unlocked but no longer claimable means already taken.
    rewards[i].claimed->show(unlocked && !canClaim(i));
    waiting |= canClaim(i);
  }
  if (rewardBadge) rewardBadge->show(waiting);
}

}  // namespace torimel
