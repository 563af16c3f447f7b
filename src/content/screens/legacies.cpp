// The legacy panel.

#include "content/kit/menu_frame.h"
#include "content/kit/showcase.h"
#include "content/screens/builders.h"
#include "growth/legacy_panel.h"
#include "ui/enter_controller.h"
#include "ui/formats.h"
#include "ui/hold_to_repeat.h"

namespace torimel {
namespace {

using namespace theme;

// What a legacy's card shows: its name, the picture's file name within the "legacies" folder, and
// the tint for the glow behind the picture.
struct Legacy {
  const char *name, *picture;
  Color light;
};
// The index here is the legacy's number: it also picks the panel's entry and is the argument of
// the upgrade call, so reordering the rows would put names and pictures on other legacies. A row
// too few would still compile and leave null names.
constexpr Legacy kLegacyList[kLegacies] = {
    {"현자의 서", "tome", kPurple.top},      {"생명의 성배", "grail", kRed.top},
    {"파멸의 단검", "dagger", kPink.bottom}, {"매의 눈", "eye", kGreen.top},
    {"황금 램프", "lamp", kAmber.top},       {"시간의 모래", "hourglass", kCyan.bottom}};

// Legacies have no grade, so their cards take the plain frame.
constexpr int kNoGrade = -1;

// Builds one card and stores its changing parts in the panel's entry for the same number. The
// power, level, count and rate texts start empty here, and the panel reaches them through that
// entry.
void buildLegacy(Widget& grid, legacypanel& panel, int n) {
  const Legacy& legacy = kLegacyList[n];
  legacypanel::Entry& entry = panel.entries[n];
  // Filled in first because the showcase and the icon beside the count below both take their
  // picture from it.
  entry.card = {.picture = Picture::file(fmt::format("legacies/{}", legacy.picture)),
                .grade = kNoGrade,
                .caption = legacy.name};

  auto& box = card(grid, {.padding = {22, 18, 22, 22}, .gap = 8});
  label(box, legacy.name, {.h = 44}, {.size = 34, .color = kGold});
  auto& showcase = box.stack();
  image(showcase, Picture::file("effects/glow"), {.margin = -36}).tint = legacy.light;
  image(showcase, entry.card.picture);
  entry.power = label(box, "", {.h = 42}, {.size = 30});
  entry.level = bar(box, {.h = 44}, kGradeFills[3]);

  // A stack, so the mark for a legacy at its highest level shares one place with the count and the
  // upgrade button instead of taking a line of its own.
  auto& foot = box.stack({.h = 84, .margin = {0, 4, 0, 0}});
  auto& attempt = foot.row({.gap = 10});
  auto& odds = attempt.column({.justify = 0.5f});
  entry.count = label(odds, "", {.h = 42}, {.size = 30, .align = Align::Left});
  entry.count->setIcon(entry.card.picture);
  entry.per = label(odds, "", {.h = 36}, {.size = 26, .color = kSky, .align = Align::Left});
  // Two actions go in: the upgrade itself, and the answer for a tap while no upgrade is possible.
  // The number is part of the first one's name, so legacy 2 gets "legacypanel.upgradelegacy2".
  const KitButton upgrade = gatedButton(
      attempt, {.w = 150}, {"강화", kGreen},
      action(fmt::format("legacypanel.upgradelegacy{}", n), panel, &legacypanel::upgradelegacy, n),
      action("legacypanel.nolegacy", panel, &legacypanel::nolegacy));
  entry.canlegacy = upgrade.active;
  // Only the active button repeats while held; the other action is left to single taps.
  HoldToRepeat::on(*upgrade.active);
  entry.maxlegacy = maxMark(foot);
}

// Builds the left card: the altar, the rules of the draw and one button for each entry of
// kLegacyDraws.
void buildDraw(Widget& box, legacypanel& panel) {
  label(box, "유물뽑기", {.h = 60}, {.size = 44, .color = kGold});
  auto& shrine = box.stack();
  effect(shrine, "shine", 1.45f);
  image(shrine, Picture::file("legacies/altar"), {.w = 370, .h = 370});

  auto& notes = well(box, {.h = 164, .padding = 16});
  for (const std::string& note :
       {std::string("최대 레벨이 아닌 유물이\n모두 같은 확률로 나옵니다"),
        fmt::format("최대 레벨에서 남은 유물은\n개당 다이아 {}개로 교환됩니다", kLeftoverDiamonds)}) {
    label(notes, note, {}, {.size = 24, .color = kSoft, .wrap = true});
  }

  // The mark takes the buttons' place once every legacy is at the cap.
  constexpr float kDrawButton = 108, kBetween = 16;
  // Sized for exactly two buttons: 2 * 108 + 16 = 232. A further entry in kLegacyDraws needs this
  // height changed too.
  auto& offers = box.stack({.h = 2 * kDrawButton + kBetween});
  auto& buttons = offers.column({.gap = kBetween});
  panel.boxbtns = buttons;
  panel.maxbox = maxMark(offers);
  // The index goes to box() and picks the slot in candraw, while the action's name and the caption
  // use the number of cards. Two draws with equal card counts would therefore share a name.
  for (int kind = 0; kind < std::ssize(kLegacyDraws); ++kind) {
    const LegacyDraw& draw = kLegacyDraws[kind];
    const KitButton buy =
        gatedButton(buttons, {.h = kDrawButton},
                    {.text = fmt::format("{}회 뽑기", draw.cards),
                     .fill = kind == 0 ? kBlue : kAmber,
                     .price = iconOf(Currency::Diamond),
                     .stacked = true},
                    action(fmt::format("legacypanel.box{}", draw.cards), panel, &legacypanel::box, kind),
                    action("legacypanel.nodia", panel, &legacypanel::nodia));
    buy.price->set(floatText(draw.price));
    panel.candraw[kind] = buy.active;
  }
}

// Prepares the result dialog once; the panel keeps its root and its place for cards to use for
// each draw.
void buildResult(Widget& root, legacypanel& panel) {
  const DrawResult result = drawResult(root, "유물뽑기 결과");
  result.showBalance(Panel::Legacy, Currency::Diamond);
  panel.randomboxpanel = result.root;
  panel.boxposition = result.cards;
  const KitButton again =
      result.offerAgain(action("legacypanel.exitrandomboxpanel", panel, &legacypanel::exitrandomboxpanel),
                        action("legacypanel.again", panel, &legacypanel::again),
                        action("legacypanel.nodia", panel, &legacypanel::nodia));
  panel.canagain = again.active;
  panel.cost = again.price;
  // Closing the legacy panel also hides the result, which would otherwise still be open at the
  // next visit.
  hub().panel(Panel::Legacy).closing.push_back(action({}, *result.root, &Object::hide));
}

}  // namespace

// The panel component is added before the parts are built, since each builder binds actions to it
// and fills its fields. The result goes on the root rather than the body, whose row holds just the
// draw card and the grid.
void buildLegacies(const MainLayers& layers) {
  const MenuFrame frame = menuFrame(layers.panels, Panel::Legacy, {Currency::Diamond}, {.flow = Flow::Row});
  auto& panel = frame.root->add<legacypanel>();
  buildDraw(card(*frame.body, {.w = 480}), panel);
  auto& grid = frame.body->grid({.gap = kGap, .columns = 3});
  for (int n = 0; n < kLegacies; ++n) buildLegacy(grid, panel, n);
  buildResult(*frame.root, panel);
}

}  // namespace torimel
