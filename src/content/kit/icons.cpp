/*
 * Maps meanings, currencies, panels, equipment and elements to pictures, so that a screen asks for
 * what it means and not for a drawing. Most answers are a name in the icon set with a fill; some
 * currencies have picture files instead. A panel's title and icon come from one table, which keeps
 * its button and its header in step. The frames behind items are drawn here as SVG text.
 */
#include "content/kit/icons.h"

namespace torimel {
namespace {

using namespace theme;

struct PanelLook {
  std::string_view title, icon;
  Gradient fill;
};

// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new panel. Until it has a case it would show as the menu, as Panel::None does.
PanelLook lookOf(Panel panel) {
  switch (panel) {
    case Panel::Hero: return {"영웅", "wizard-face", kSilver};
    case Panel::Equipment: return {"장비", "robe", kBlue};
    case Panel::Draw: return {"뽑기", "open-treasure-chest", kAmber};
    case Panel::Skill: return {"스킬", "spell-book", kPurple};
    case Panel::WorldSelect: return {"월드", "treasure-map", kBronze};
    case Panel::Element: return {"원소", "fire-gem", kRed};
    case Panel::Legacy: return {"유물", "holy-grail", kAmber};
    case Panel::Treasure: return {"보물", "locked-chest", kBronze};
    // The fill of the fifth element, the one that elementIcon draws as a sun.
    case Panel::Mission: return {"미션", "scroll-unfurled", kElementFills[4]};
    case Panel::Pass: return {"패스", "ribbon-medal", kAmber};
    case Panel::Crafting: return {"제작", "anvil-impact", kCyan};
    case Panel::Dungeon: return {"던전", "dungeon-gate", kSilver};
    case Panel::Accessory: return {"장신구", "diamond-ring", kPink};
    case Panel::PostBox: return {"우편", "envelope", kSilver};
    case Panel::Ranking: return {"랭킹", "trophy-cup", kAmber};
    case Panel::PowerSaving: return {"절전", "night-sleep", kBlue};
    case Panel::Buff: return {"버프", "potion-ball", kPink};
    case Panel::Event: return {"이벤트", "present", kRed};
    case Panel::Shop: return {"상점", "shop", kGreen};
    case Panel::Options: return {"설정", "cog", kSilver};
    case Panel::None: break;
  }
  return {"메뉴", "hamburger-menu", kSilver};
}

}  // namespace

// Icons named without a fill, such as the padlock, take the silver that icon() has as its default.
Picture iconOf(Icon meaning) {
  switch (meaning) {
    case Icon::Magic: return icon("magic-swirl", kPurple);
    case Icon::Heart: return icon("hearts", kRed);
    case Icon::CritChance: return icon("bullseye", kAmber);
    case Icon::CritDamage: return icon("spiky-explosion", kElementFills[0]);
    // Goes to the overload for currencies, so the stat and the coin cannot drift apart.
    case Icon::GoldGain: return iconOf(Currency::Gold);
    case Icon::AttackSpeed: return icon("fairy-wand", kCyan);
    case Icon::MoveSpeed: return icon("wingfoot", kGreen);
    case Icon::SkillDamage: return icon("spell-book", kBlue);
    case Icon::Power: return icon("crossed-swords", kAmber);
    case Icon::Lock: return icon("padlock");
    case Icon::Check: return icon("check-mark", kGreen);
    case Icon::Clock: return icon("stopwatch", kCyan);
    case Icon::Ad: return icon("play-button");
  }
  // Reached only by a value outside the enumeration. The empty picture tests as false where
  // callers check for one.
  return {};
}

Picture iconOf(Currency currency) {
  switch (currency) {
    case Currency::Gold: return icon("two-coins", kAmber);
    case Currency::Diamond: return icon("cut-diamond", kCyan);
    case Currency::MagicStone: return icon("rune-stone", kPurple);
    case Currency::UpgradeStone: return Picture::file("currencies/upgrade_stone");
    case Currency::SoulStone: return Picture::file("currencies/soul_stone");
    case Currency::Dice: return icon("perspective-dice-six-faces-five");
    case Currency::SpecialPoint: return icon("round-star", kAmber);
    case Currency::AceUpgradeStone: return icon("crystal-growth", kBlue);
    case Currency::AceSafeStone: return icon("magic-shield", kRed);
    case Currency::AceChdnjfStone: return Picture::file("currencies/transcendence_stone");
    case Currency::GuildStone: return icon("emerald", kBronze);
    case Currency::PvpStone: return icon("rupee", kRed);
    case Currency::TreasureKey: return icon("key", kAmber);
    case Currency::DeongeonKey: return Picture::file("currencies/dungeon_key");
    // The four tickets share a drawing, so their fills are all that tells them apart and must stay
    // different.
    case Currency::BasementTicket: return icon("ticket", kGreen);
    case Currency::SanctuaryTicket: return icon("ticket", kPurple);
    case Currency::PirateShipTicket: return icon("ticket", kBlue);
    case Currency::DragonNestTicket: return icon("ticket", kRed);
    // Takes the rest to be the shards, declared in a row from FireShard in the order of the
    // elements. FireShard gives 0 and the first fill, the next currency gives 1. A currency
    // without a case that stands outside that row makes at throw, as a negative difference turns
    // into a huge index.
    default:
      return icon("crystal-cluster",
                  kElementFills.at(static_cast<int>(currency) - static_cast<int>(Currency::FireShard)));
  }
}

Picture iconOf(Panel panel) { return icon(lookOf(panel).icon, lookOf(panel).fill); }

Picture iconOf(EquipmentKind kind) {
  // In the order of EquipmentKind, whose value is the index. It is not checked, so a new kind
  // needs a name here first.
  constexpr std::string_view kNames[] = {"crystal-ball", "gloves", "robe", "boots"};
  return icon(kNames[static_cast<int>(kind)], kBlue);
}

Picture elementIcon(int element) {
  // The order has to match kElementFills, since one number picks both the drawing and its colour.
  constexpr std::array kNames{"flame", "drop", "power-lightning", "evil-moon", "sun"};
  return icon(kNames.at(element), kElementFills[element]);
}

Picture gradeFrame(int grade) {
  // Copies the fill, so the drawing function below can keep it by value.
  const Gradient fill = grade >= 0 && grade < kGrades ? kGradeFills[grade] : kDusk;
  // The name is made from the top colour alone, so fills that should give different frames need
  // different top colours.
  return Picture::drawing("frame " + svgColor(fill.top), [fill] {
    // A stroke lies half on either side of its edge. The outer square runs from 2 to 178 with a
    // stroke of 4, so it reaches exactly 0 and 180 and nothing is cut off. The ids "fill" and
    // "glow" must match the url references.
    return fmt::format(
        R"svg(<svg width="180" height="180"><defs>{}<radialGradient id="glow" cx="50%" cy="52%" r="50%">)svg"
        R"svg(<stop offset="0" stop-color="#fff" stop-opacity="0.42"/><stop offset="1" stop-color="#fff" stop-opacity="0"/>)svg"
        R"svg(</radialGradient></defs>)svg"
        R"svg(<rect x="2" y="2" width="176" height="176" rx="19" fill="url(#fill)" stroke="{}" stroke-width="4"/>)svg"
        R"svg(<rect x="6" y="6" width="168" height="168" rx="15" fill="url(#glow)" stroke="#fff" stroke-opacity="0.38" stroke-width="3"/>)svg"
        R"svg(</svg>)svg",
        svgGradient("fill", fill), svgColor(kInk));
  });
}

std::string_view titleOf(Panel panel) { return lookOf(panel).title; }

}  // namespace torimel
