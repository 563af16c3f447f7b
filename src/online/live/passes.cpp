/*
 * A tier opens when the pass's saved count reaches the tier's goal, and on the premium track only
 * if that track is owned too. Goals, rewards and prices come from one table indexed by the pass
 * number. Redrawing a pass first copies the hero level or highest stage into its count, and claims
 * are judged by that copy.
 */
#include "online/live/passes.h"

#include "store/data_controller.h"
#include "ui/enter_controller.h"
#include "ui/notice_controller.h"
#include "ui/reward_goals.h"
#include "ui/sound_controller.h"

namespace torimel {
namespace {

struct PassRules {
  // What the pass's count is a copy of. The kill pass is counted by the battle.
  const Saved<int>* follows;
  // Tiers are evenly spaced, so one step gives every goal.
  int goalStep;
  float freeDiamonds, premiumDiamonds, price;
  // The premium tier that pays the costume with the pass's own number in place of diamonds.
  int costumeTier;
};

// The costume tier counts from 0, so -1 matches no tier and the kill pass pays only diamonds.
const PassRules kPassRules[kPasses] = {
    {nullptr, killPassGoal(0), 300, 500, 11000, -1},
    {&data.herolevel, 100, 3000, 5000, 22000, 9},
    {&data.maxstage, 10, 3000, 5000, 33000, 2},
};

bool ownsPremium(int pass) { return data.pass[pass].priindex() != 0; }

bool isOpen(int pass, PassTrack track, int tier) {
  return data.pass[pass].count() >= passGoal(pass, tier) && (track == PassTrack::Free || ownsPremium(pass));
}

// Returns the saved mark itself, so that a claim can both test it and set it.
Saved<int>& claimed(int pass, PassTrack track, int tier) {
  return (track == PassTrack::Free ? data.pass[pass].freeindex : data.pass[pass].pritierindex)[tier];
}

void showTrack(const std::vector<passpanel::Tier>& tiers, int pass, PassTrack track) {
  for (int tier = 0; tier < passTiers(pass); ++tier) {
    const bool open = isOpen(pass, track, tier);
    tiers[tier].lockpanel->show(!open);
    tiers[tier].okaypanel->show(open && claimed(pass, track, tier)() != 0);
  }
}

}  // namespace

// The length of the free list stands for both tracks, so the premium marks and both lists of a
// view need at least as many entries.
int passTiers(int pass) { return data.pass[pass].freeindex.size(); }

// For the hero level pass, with a step of 100, tier 0 needs level 100 and tier 9 needs level 1000.
int passGoal(int pass, int tier) { return kPassRules[pass].goalStep * (tier + 1); }

Good passReward(int pass, PassTrack track, int tier) {
  const PassRules& rules = kPassRules[pass];
  if (track == PassTrack::Free) return diamonds(rules.freeDiamonds);
  return tier == rules.costumeTier ? CostumeGood{pass} : diamonds(rules.premiumDiamonds);
}

float passPrice(int pass) { return kPassRules[pass].price; }

// Kills count towards the passes while the panel is open.
void passpanel::onCreate() {
  hub().follow(*this, [this] {
    for (int pass = 0; pass < kPasses; ++pass) checkcanpass(pass);
  });
}

void passpanel::checkcanpass(int pass) const {
  Saved<int>& count = data.pass[pass].count;
  // This has to come before showTrack, which opens the tiers by the count.
  if (const auto* source = kPassRules[pass].follows) count = (*source)();

  const View& view = views[pass];
  const int lastGoal = passGoal(pass, passTiers(pass) - 1);
  view.progress.set(static_cast<float>(count()), static_cast<float>(lastGoal),
                    fmt::format("{} / {}", count(), lastGoal));
  view.buypanel->show(!ownsPremium(pass));
  showTrack(view.free, pass, PassTrack::Free);
  showTrack(view.premium, pass, PassTrack::Premium);
}

void passpanel::getreward(int pass, PassTrack track, int tier) const {
  if (isOpen(pass, track, tier) && claimed(pass, track, tier)() == 0) {
    sound.startget();
    give({passReward(pass, track, tier)});
    claimed(pass, track, tier) = 1;
  }
  checkcanpass(pass);
}

void passpanel::pripass(int pass) {
  if (ownsPremium(pass)) {
    refuse("이미 구매한 패스입니다");
    return checkcanpass(pass);
  }
  index = pass;
  // Written before deliverPurchase, which commits the store and starts the cloud save. The goods
  // are empty because the purchase only opens the track, and its tiers are claimed one by one.
  data.pass[pass].priindex = 1;
  deliverPurchase({passPrice(pass), {}});
  thankspanel->show();
}

void passpanel::exitthankspanel() const {
  checkcanpass(index);
  sound.starttouch();
  thankspanel->hide();
}

}  // namespace torimel
