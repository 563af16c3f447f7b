// The hero panel's level tab.

#include "content/screens/hero_preview.h"
#include "content/screens/hero_tabs.h"
#include "growth/hero_level.h"
#include "ui/formats.h"
#include "ui/hold_to_repeat.h"

namespace torimel {

using namespace theme;

// The padlock sits on another tab's button; it is passed in because HeroUpgrade, built here, keeps
// the reference.
void buildHeroLevelTab(const HeroPage& page, Widget& classBookLock) {
  auto& hero = page.root->add<HeroUpgrade>();
  hero.classBookLock = classBookLock;

  hero.mylevel = ribbon(page.view, 60);
  const HeroPreview preview = heroPreview(page.view);
  hero.skinlist = preview.skins;
  hero.celebrate = preview.cheer;
  hero.progress = bar(*page.view.foot, {.h = 48}, kAmber);

  auto& stats = card(*page.details, {.gap = 12});
  hero.magicpowerstat = levelStat(stats, Icon::Magic, "마력", floatText(kMagicPerLevel));
  hero.hpstat = levelStat(stats, Icon::Heart, "체력", floatText(kHpPerLevel));
  hero.criperstat = levelStat(stats, Icon::CritChance, "크리확률", changeper2(kCritChancePerLevel));
  hero.cridamagestat = levelStat(stats, Icon::CritDamage, "크리데미지", changeper(kCritDamagePerLevel));
  hero.addgoldatt = levelStat(stats, Icon::GoldGain, "골드획득량", changeper(kGoldGainPerLevel));

  // The offer and the maximum mark are siblings in this stack, so hiding the offer, button and
  // hint together, leaves the mark free to take its place.
  auto& place = stats.stack({.h = 124, .margin = {0, 8, 0, 20}});
  auto& offer = place.stack();
  const KitButton upgrade = gatedButton(
      offer, {}, {.text = "레벨 업", .fill = kGreen, .price = iconOf(Currency::Gold), .textSize = 46},
      action("HeroUpgrade.upgrade", hero, &HeroUpgrade::upgrade),
      action("HeroUpgrade.nomoney", hero, &HeroUpgrade::nomoney));
  label(offer, kHoldHint, {.h = 28, .anchor = anchor::kBottom, .offset = {0, 34}},
        {.size = 24, .color = kSoft});
  // Only the active face repeats; holding the other face does not fire nomoney again and again.
  HoldToRepeat::on(*upgrade.active);
  // upgradebtn is the whole offer with its hint, while canupgradebtn is just the button's active
  // face. Mixing them up would hide too much or too little.
  hero.upgradebtn = offer;
  hero.canupgradebtn = upgrade.active;
  hero.upgradecost = upgrade.price;
  hero.max = maxMark(place);
}

}  // namespace torimel
