// The dungeon runs: their backdrops, their monsters, the countdown, and the result and failure panels.

#include "battle/dungeons/dungeon_run.h"
#include "battle/field.h"
#include "content/dungeon_looks.h"
#include "content/kit/figures.h"
#include "content/kit/goods_display.h"
#include "content/kit/showcase.h"
#include "content/screens/builders.h"
#include "platform/sprite.h"

namespace torimel {
namespace {

using namespace theme;

// The sanctuary and the dragon's nest pay what a fallen hero earned through their result panel.
bool hasFailurePanel(Dungeon dungeon) {
  return dungeon != Dungeon::Sanctuary && dungeon != Dungeon::DragonNest;
}

// What the dungeon's end panel shows amounts of.
std::vector<Currency> prizesOf(Dungeon dungeon) {
  // The order of this list is the order of the tiles and of EndPanel::amounts. The slime land and
  // the raid fall through to diamonds, and buildResult adds the raid's extra stone itself.
  if (hasFloors(dungeon)) return {floorsOf(dungeon).stones};
  if (dungeon == Dungeon::DragonNest) return {Currency::Gold};
  if (dungeon != Dungeon::Sanctuary) return {Currency::Diamond};
  return {shardOf(0), shardOf(1), shardOf(2), shardOf(3), shardOf(4)};
}

Object& buildBackdrop(Object& world, Dungeon dungeon) {
  auto& backdrop = world.addHiddenChild();
  auto& sprite = backdrop.add<Sprite>(lookOf(dungeon).backdrop());
  sprite.layer = kBackdropLayer;
  // How far the picture must stretch in each direction to fill the view. The factor 2 turns the
  // half extents into full ones.
  const Vec2 cover = Vec2{data.width, data.high} * 2 * kPixelsPerUnit / sprite.picture.size();
  // The larger factor serves both directions, which keeps the proportions and crops the surplus.
  // With 1.2 across and 0.9 up, 1.2 is used, as 0.9 would leave gaps at the sides.
  backdrop.scale *= std::max(cover.x, cover.y);
  return backdrop;
}

void buildRunHud(Widget& layer, RunView& view, Dungeon dungeon) {
  auto& root = layer.stack();
  root.hide();
  view.deongeonui = root;

  auto& clock = plate(root, kHud,
                      {.w = 520,
                       .h = 138,
                       .anchor = anchor::kTop,
                       .margin = kEdge,
                       .flow = Flow::Column,
                       .padding = {26, 10, 26, 16},
                       .gap = 2});
  view.level = label(clock, "", {.h = 36}, {.size = 28, .color = kGold});
  view.resttime = label(clock, "", {}, {.size = 44});
  view.resttime->setIcon(iconOf(Icon::Clock));
  view.timeBar = bar(clock, {.h = 18}, kCyan).slider;

  auto& totals = root.column({.w = 380, .h = kFit, .anchor = anchor::kTopRight, .margin = kEdge, .gap = 8});
  // The nest counts its score, a floor dungeon its stones, and the sanctuary five shards in the
  // order of prizesOf. The slime land and the raid add nothing, so `totals` stays empty for them
  // and must not be indexed.
  if (dungeon == Dungeon::DragonNest) {
    view.totals.push_back(pill(totals, iconOf(Panel::Ranking), {}));
  } else if (hasFloors(dungeon)) {
    view.totals.push_back(pill(totals, iconOf(floorsOf(dungeon).stones), {}));
  } else if (dungeon == Dungeon::Sanctuary) {
    for (const Currency shard : prizesOf(dungeon))
      view.totals.push_back(pill(totals, iconOf(shard), {.w = 210, .anchor = anchor::kRight}));
  }
}

// The place that was fought in, with the hero rejoicing or a broken sword.
Widget& buildOutcome(Widget& parent, Dungeon dungeon, bool won) {
  auto& window = parent.stack({.w = 420});
  auto& place = window.addChild<Image>(Layout{.margin = 6}, lookOf(dungeon).backdrop(), Image::Fit::Cover);
  // The order sets the layers: the shine lies behind the hero and the celebration in front. A
  // defeat darkens the backdrop instead and shows the sword.
  if (won) {
    effect(window, "shine", 1.3f);
    wornHero(window.addChild<Stage>(Layout{}, Vec2{0.5f, 0.9f})).play("Clear", true);
    effect(window, "celebrate");
  } else {
    place.tint = kUnlit;
    image(window, icon("shattered-sword", kRed), {.margin = 70});
  }
  plate(window, {.radius = 18, .outline = 3, .rim = won ? kGold : kRim, .rimWidth = 5});
  return window;
}

// Returns the row for the prizes.
Widget& buildEndPanel(Widget& layer, EndPanel& panel, Dungeon dungeon, bool won) {
  // The sanctuary's dialog is wider because its row holds five tiles.
  const Dialog box = dialog(layer, "", {dungeon == Dungeon::Sanctuary ? 1640.0f : 1160.0f, 700});
  panel.root = box.root;
  panel.title = box.title;
  if (!won) box.title->setColor(kBad);

  auto& halves = box.body->row({.gap = kGap});
  // A dungeon without a failure panel ends in this one either way, so both pictures are stacked in
  // one place with the defeat hidden. `triumph` and `fall` are set in this branch alone.
  if (won && !hasFailurePanel(dungeon)) {
    auto& both = halves.stack({.w = 420});
    panel.triumph = buildOutcome(both, dungeon, true);
    panel.fall = buildOutcome(both, dungeon, false);
    panel.fall->hide();
  } else {
    buildOutcome(halves, dungeon, won);
  }
  // Victory and defeat close through the same enddeongeon, and just the action's name differs, as
  // in "enddeongeon2" and "diedeongeon2". The DungeonRun must already exist, which is why
  // buildDungeonRuns adds it first.
  box.acknowledge(action(fmt::format("TextController.{}deongeon{}", won ? "end" : "die", numberOf(dungeon)),
                         DungeonRun::Instance(), &DungeonRun::enddeongeon));
  return well(halves, {.flow = Flow::Row, .padding = 14, .gap = 14});
}

void buildResult(Widget& layer, RunDisplay& display, Dungeon dungeon) {
  EndPanel& panel = display.views[numberOf(dungeon)].deongeonend;
  auto& row = buildEndPanel(layer, panel, dungeon, true);
  // The score tile stands before the gold and is kept apart from `amounts`, which holds currencies
  // alone.
  if (dungeon == Dungeon::DragonNest)
    display.deongeon3myscore = prizeTile(row, iconOf(Panel::Ranking), "점수").amount;
  for (const Currency currency : prizesOf(dungeon)) {
    const PrizeView prize = prizeTile(row, currency);
    panel.amounts.push_back(prize.amount);
    if (dungeon == Dungeon::SlimeLand) display.deongeon2reward = prize;
  }
  // The hidden reward has a fixed text for one stone, so its root is kept and not its amount. It
  // is not part of `amounts` either.
  if (dungeon == Dungeon::Raid) {
    const PrizeView hidden = prizeTile(row, iconOf(Currency::AceChdnjfStone), "히든보상");
    hidden.amount->set(fmt::format("{} 1개", nameOf(Currency::AceChdnjfStone)));
    display.deongeon5hiddenreward = hidden.root;
  }
}

void buildFailure(Widget& layer, EndPanel& panel, Dungeon dungeon) {
  auto& row = buildEndPanel(layer, panel, dungeon, false);
  // A failed floor run still shows its stones. Other dungeons get a message, and `amounts` stays
  // empty for them.
  if (hasFloors(dungeon)) {
    panel.amounts.push_back(prizeTile(row, floorsOf(dungeon).stones).amount);
  } else {
    label(row, "획득한 보상이 없습니다.\n영웅과 장비를 강화한 뒤\n다시 도전해 보세요.", {},
          {.size = 38, .color = kSoft});
  }
}

}  // namespace

void buildDungeonRuns(const MainLayers& layers) {
  auto& run = layers.world.addChild().add<DungeonRun>();
  RunDisplay& display = run.display;
  display.diaimg = iconOf(Currency::Diamond);
  display.deongeonkeyimg = iconOf(Currency::DeongeonKey);

  // Views and monster lists are indexed by the dungeon's number, and the monsters keep the order
  // of the look's figures.
  for (const Dungeon dungeon : kDungeons) {
    RunView& view = display.views[numberOf(dungeon)];
    for (int n = 0; n < lookOf(dungeon).figureCount; ++n)
      run.monsters.deongeonmonsterlist[numberOf(dungeon)].push_back(lookOf(dungeon).figure(n));
    view.deongeonbg = buildBackdrop(layers.world, dungeon);
    buildRunHud(layers.hud, view, dungeon);
    buildResult(layers.battle, display, dungeon);
    // For the sanctuary and the dragon's nest, deongeondie is left unfilled.
    if (hasFailurePanel(dungeon)) buildFailure(layers.battle, view.deongeondie, dungeon);
  }
}

}  // namespace torimel
