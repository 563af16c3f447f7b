// The world select.

#include "battle/move_panel.h"
#include "content/kit/menu_frame.h"
#include "content/screens/builders.h"
#include "content/screens/stage_view.h"

namespace torimel {
namespace {

using namespace theme;

// The labels start empty and are handed to the panel, which has to fill them for the world it
// shows.
void buildWorldBar(Widget& parent, movepanel& panel) {
  auto& row = card(parent, {.h = 140, .flow = Flow::Row, .padding = {28, 14}});
  button(row, {.w = 260, .h = 92}, {"이전 월드"},
         action("movepanel.beforeworld", panel, &movepanel::beforeworld));
  panel.pageNumber = label(row, "", {}, {.size = 30, .color = kSoft});
  panel.wolrdtt = label(row, "", {.w = 440}, {.size = 56, .color = kGold});
  panel.eqgetper = label(row, "", {}, {.size = 26});
  panel.eqgetper->setIcon(iconOf(Panel::Equipment));
  button(row, {.w = 260, .h = 92}, {"다음 월드"},
         action("movepanel.nextworld", panel, &movepanel::nextworld));
}

// `index` is the card's place within the world, not an absolute stage. The press and the panel's
// list of parts use the same index, so a card and its action cannot drift apart. Only the label
// counts from 1: index 0 reads as stage 1.
StageView& buildStageCard(Widget& grid, movepanel& panel, int index) {
  movepanel::StageCard& parts = panel.cards[index];
  auto& root = grid.addChild<Button>(
      Layout{}, action(fmt::format("movepanel.move({})", index), panel, &movepanel::move, index));
  auto& face = plate(root, kRow, {.flow = Flow::Column, .padding = 12, .gap = 6});
  auto& view = face.addChild<StageView>(Layout{}, 1.0f);
  auto& number = plate(view, kShade, {.w = 116, .h = 46, .anchor = anchor::kTopLeft, .margin = 12});
  label(number, fmt::format("{}단계", index + 1), {}, {.size = 28});
  parts.hptt = label(face, "", {.h = 52}, {.size = 32});
  parts.hptt->setIcon(iconOf(Icon::Heart));

  // The negative margin lets the selection frame reach 5 past the card on each side.
  parts.mark = plate(root, kSelection, {.margin = -5});
  auto& tag =
      plate(*parts.mark, buttonPlate(kAmber), {.w = 124, .h = 48, .anchor = anchor::kTopRight, .margin = 28});
  label(tag, "사냥 중", {}, {.size = 26});
  parts.lockpanel = cover(root, iconOf(Icon::Lock));
  return view;
}

}  // namespace

void buildWorldSelect(const MainLayers& layers) {
  const MenuFrame frame = menuFrame(layers.panels, Panel::WorldSelect, {}, {.flow = Flow::Column});
  auto& panel = frame.root->add<movepanel>();
  buildWorldBar(*frame.body, panel);

  auto& grid = frame.body->grid({.gap = kGap, .columns = 5});
  std::vector<Ref<StageView>> views;
  for (int index = 0; index < kStagesPerWorld; ++index) views.push_back(buildStageCard(grid, panel, index));
  // The views are captured by copy, because the local list is gone once this function returns
  // while the panel keeps the callback. The argument is the stage of the first card and goes up by
  // one for each next card: a call with 10 shows 10, 11, 12 and so on, which needs the views in
  // card order.
  panel.showPictures = [views](int stage) {
    for (const auto& view : views) view->showStage(stage++);
  };
}

}  // namespace torimel
