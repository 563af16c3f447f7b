#include "content/kit/menu_frame.h"

#include "platform/particles.h"
#include "ui/enter_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

using namespace theme;

constexpr float kHeaderHeight = 112;
constexpr int kFirstShiningGrade = 3;
// The cards have this much room on every shape of screen.
constexpr Vec2 kCardRoom{1780, 740};
constexpr float kCardGap = 18, kLargestCard = 260;

Widget& fullScreen(Widget& parent) {
  auto& root = parent.addChild<Fill>(Layout{.overlay = true}, kPanelGround);
  root.opaque = root.blocks = true;
  root.entrance = Motion::Fade;
  root.hide();
  return root;
}

// Takes the number of rows that makes the cards largest.
void arrangeCards(Widget& area, int count) {
  float side = 0;
  for (int rows = 1; rows <= count; ++rows) {
    const int columns = (count + rows - 1) / rows;
    const Vec2 cell =
        (kCardRoom + Vec2{kCardGap, kCardGap}) / Vec2{static_cast<float>(columns), static_cast<float>(rows)};
    const float fitting = std::floor(std::min({cell.x - kCardGap, cell.y - kCardGap, kLargestCard}));
    if (fitting <= side) continue;
    side = fitting;
    area.layout = {.w = static_cast<float>(columns) * (side + kCardGap) - kCardGap,
                   .h = static_cast<float>(rows) * (side + kCardGap) - kCardGap,
                   .flow = Flow::Grid,
                   .gap = kCardGap,
                   .columns = columns,
                   .rowHeight = side};
  }
}

void addCard(Widget& area, const Card& drawn) {
  const float side = area.layout.rowHeight;
  auto& place = area.stack();
  if (drawn.grade >= kFirstShiningGrade) {
    place.addChild<Stage>(Layout{}, anchor::kCenter, side / 150).addChild().add<ParticleEffect>("shine");
  }
  const ItemCellView cell = itemCell(place, side, drawn.grade, drawn.picture);
  cell.corner->set(drawn.corner);
  cell.caption->set(drawn.caption);
  place.play(Motion::Pop);
}

}  // namespace

Widget& MenuFrame::tabs(Widget& parent, const std::vector<std::string>& names, Layout layout) const {
  return tabBar(
      parent, hub().panel(code).tabs, names, [this](int tab) { return hub().tabAction(code, tab); }, layout);
}

Widget& MenuFrame::page(Widget& parent, std::function<void()> refresh, Layout layout) const {
  auto& made = parent.stack(layout);
  made.hide();
  hub().panel(code).tabs.pages.push_back(made);
  hub().panel(code).refreshTab.push_back(std::move(refresh));
  return made;
}

MenuFrame menuFrame(Widget& panels, Panel code, const std::vector<Currency>& balances, Layout body) {
  auto& root = fullScreen(panels);
  hub().panel(code).root = root;

  auto& header = root.addChild<Fill>(
      Layout{.h = kHeaderHeight, .anchor = anchor::kTop, .flow = Flow::Row, .padding = {36, 16}, .gap = 18},
      kPanelHeader);
  image(header, iconOf(code), {.w = 78});
  label(header, std::string(titleOf(code)), {}, {.size = 46, .align = Align::Left});
  for (const Currency currency : balances) hud().showBalance(code, currency, pill(header, iconOf(currency)));
  header.space(8);
  closeButton(header, hub().closeAction(code));

  body.margin = {36, kHeaderHeight + 20, 36, 30};
  if (body.gap == 0) body.gap = kGap;
  auto& room = root.stack(body);
  room.entrance = Motion::Rise;
  return {code, root, room};
}

DrawResult drawResult(Widget& panelRoot, std::string title) {
  auto& root = fullScreen(panelRoot);
  root.addChild<Stage>(Layout{}).addChild().add<ParticleEffect>("motes");
  auto& column = root.column({.padding = 36, .gap = kGap});
  label(column, std::move(title), {.h = 80}, {.size = 54, .color = kGold});
  auto& area = column.stack().stack();
  auto& cards = area.add<CardDraw>();
  cards.arrange = [area = Ref(area)](int count) { arrangeCards(*area, count); };
  cards.addCard = [area = Ref(area)](const Card& drawn) { addCard(*area, drawn); };
  return {root, cards, column.row({.h = 104, .gap = 32, .justify = 0.5f})};
}

}  // namespace torimel
