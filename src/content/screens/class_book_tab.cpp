// The hero panel's class book tab.

#include "content/screens/hero_tabs.h"
#include "growth/class_book.h"
#include "store/class_book_terms.h"
#include "ui/formats.h"
#include "ui/hold_to_repeat.h"

namespace torimel {
namespace {

using namespace theme;

constexpr int kBookPictures = 6;

void buildBook(const Showcase& view, EvlUpgrade& book) {
  book.name = ribbon(view, 48);
  // Entry n of the list is the picture numbered n, from book0 to book5, so the order of loading
  // matters to whoever picks a picture by its index.
  for (int n = 0; n < kBookPictures; ++n)
    book.imglist.push_back(Picture::file(fmt::format("growth/book{}", n)));
  Object& spot = shrine(view);
  // The list has to be filled by now, since front() of an empty list is undefined. The first
  // picture stands in the shrine at the start.
  book.img = hoveringSprite(spot, book.imglist.front(), {0, 2.2f});
  book.level = plaque(*view.middle);
  book.celebrateLevel = burstOn(spot, "levelup");
  book.celebrateAwakening = burstOver(*view.middle, "celebrate", 1.3f);
  book.progress = bar(*view.foot, {.h = 48}, kPurple);
}

}  // namespace

// The rules are a component on the tab's root, and every button below is bound to them. Showcase
// and cards are built with blank values; the rules keep refs to those texts and fill them in.
void buildClassBookTab(const HeroPage& page) {
  auto& book = page.root->add<EvlUpgrade>();
  buildBook(page.view, book);
  auto& cards = page.details->column({.gap = kGap});

  auto& levels = card(cards, {.grow = 0.76f, .gap = 12});
  heading(levels, "강화 효과", kHoldHint);
  book.upgrademagicpower = levelStat(levels, Icon::Magic, "마력", floatText(kMagicPerBookLevel));
  const KitButton upgrade = gatedButton(
      levels, {.h = 104}, {.text = "강화", .fill = kGreen, .price = iconOf(Currency::Gold), .textSize = 40},
      action("EvlUpgrade.upgrade", book, &EvlUpgrade::upgrade),
      action("EvlUpgrade.noupgrade", book, &EvlUpgrade::noupgrade));
  // Only the active part of the upgrade button repeats while held. The awakening button below gets
  // no such repeat.
  HoldToRepeat::on(*upgrade.active);
  book.canupgrade = upgrade.active;
  book.upgradecost = upgrade.price;

  auto& awakening = card(cards, {.gap = 12});
  // The hint is made from the same constant as the rule it describes: a value of 10 would read "강화
  // Lv. 10마다 한 번 각성합니다". Changing the constant changes the text with it.
  heading(awakening, "각성 효과", fmt::format("강화 Lv. {}마다 한 번 각성합니다", kLevelsPerAwakening));
  auto& gains = awakening.row({.gap = 12});
  // Builds one gain with its icon, name and value, and returns the value's text, blank for now, so
  // the rules can hold it. It captures `gains` by reference and is meant for use within this
  // function.
  const auto tile = [&](Icon meaning, std::string name) -> Text& {
    auto& box = well(gains, {.padding = 12, .gap = 4, .justify = 0.5f});
    image(box, iconOf(meaning), {.margin = {70, 4}});
    label(box, std::move(name), {.h = 40}, {.size = 30, .color = kSoft});
    return label(box, "", {.h = 56}, {.size = 46, .color = kGold});
  };
  book.rkrtjdmagicpower = tile(Icon::Magic, "마력");
  book.rkrtjdhp = tile(Icon::Heart, "체력");
  book.rkrtjdaddgold = tile(Icon::GoldGain, "골드획득량");
  const KitButton awaken =
      gatedButton(awakening, {.h = 104},
                  {.text = "각성", .fill = kPurple, .price = iconOf(Currency::Diamond), .textSize = 40},
                  action("EvlUpgrade.rkrtjd", book, &EvlUpgrade::rkrtjd),
                  action("EvlUpgrade.norkrtjd", book, &EvlUpgrade::norkrtjd));
  book.canrkrtjd = awaken.active;
  book.rkrtjdcost = awaken.price;
}

}  // namespace torimel
