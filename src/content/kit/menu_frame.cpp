/*
 * Builds the menu's full-screen views: a panel with a header and a body, and the view that shows
 * drawn cards. menuFrame stores the new root in the hub's entry for its panel code, and tabs and
 * page then fill that same entry. Pages go by position, so add them in the order of the names
 * given to tabs. Both kinds of view start hidden, and nothing here shows them.
 */
#include "content/kit/menu_frame.h"

#include "content/kit/card_table.h"
#include "content/kit/showcase.h"
#include "ui/enter_controller.h"
#include "ui/text_controller.h"

namespace torimel {
namespace {

using namespace theme;

constexpr float kHeaderHeight = 112, kHeaderPadding = 16, kTitleWidth = 170;
// A header with two rows of balances grows to hold them, with less padding.
constexpr float kPillWidth = 290, kPillGap = 8, kTallHeaderPadding = 12,
                kTallHeaderHeight = 2 * kPillHeight + kPillGap + 2 * kTallHeaderPadding;

Widget& fullScreen(Widget& parent) {
  auto& root = parent.addChild<Fill>(Layout{.overlay = true}, kPanelGround);
  root.opaque = root.blocks = true;
  root.entrance = Motion::Fade;
  root.hide();
  return root;
}

}  // namespace

Widget& MenuFrame::tabs(Widget& parent, const std::vector<std::string>& names, Layout layout) const {
  return tabBar(
      parent, hub().panel(code).tabs, names, [this](int tab) { return hub().tabAction(code, tab); }, layout);
}

Widget& MenuFrame::page(Widget& parent, std::function<void()> refresh, Layout layout) const {
  auto& made = parent.stack(layout);
  made.hide();
  // Both lists grow together, even when `refresh` is empty, so that one tab number fits a page and
  // its refresh.
  hub().panel(code).tabs.pages.push_back(made);
  hub().panel(code).refreshTab.push_back(std::move(refresh));
  return made;
}

MenuFrame menuFrame(Widget& panels, Panel code, const std::vector<Currency>& balances, Layout body) {
  auto& root = fullScreen(panels);
  hub().panel(code).root = root;

  // More than two balances take two rows, so that the notices keep their room.
  const bool twoRows = balances.size() > 2;
  const float height = twoRows ? kTallHeaderHeight : kHeaderHeight,
              padding = twoRows ? kTallHeaderPadding : kHeaderPadding;
  auto& header = root.addChild<Fill>(
      Layout{.h = height, .anchor = anchor::kTop, .flow = Flow::Row, .padding = {36, padding}, .gap = 18},
      kPanelHeader);
  image(header, iconOf(code), {.w = 78});
  // Every title is three syllables at most, and the rest of the row is the notices'.
  label(header, std::string(titleOf(code)), {.w = kTitleWidth}, {.size = 46, .align = Align::Left});
  // The negative margin undoes the header's padding, so that the room gets the header's full
  // height: 112 rather than 80 with one row of balances, where two notices need 108.
  noticeRoom(header, {.margin = {0, -padding, 0, -padding}});
  auto& balancesBox =
      twoRows ? header.grid({.w = 2 * kPillWidth + kPillGap, .gap = kPillGap, .columns = 2}) : header;
  for (const Currency currency : balances)
    hud().showBalance(code, currency, pill(balancesBox, iconOf(currency), {.w = kPillWidth}));
  header.space(8);
  closeButton(header, hub().closeAction(code));

  // Replaces any margin that the caller set. The body starts 20 beneath the header: at 132 with
  // one row of balances, and at 172 with two, as the tall header is 2 * 60 + 8 + 2 * 12 = 152
  // high.
  body.margin = {36, height + 20, 36, 30};
  // A gap of 0 counts as not given, so a caller can't ask for no gap this way.
  if (body.gap == 0) body.gap = kGap;
  auto& room = root.stack(body);
  room.entrance = Motion::Rise;
  return {code, root, room};
}

KitButton DrawResult::offerAgain(Action close, Action again, Action refusal) const {
  button(*buttons, {.w = 340}, {"확인", kGreen}, std::move(close));
  const KitButton offer = gatedButton(
      *buttons, {.w = 480}, {.text = "다시 뽑기", .fill = kAmber, .price = iconOf(Currency::Diamond)},
      std::move(again), std::move(refusal));
  offer.price->layout.grow = 1;
  return offer;
}

Text& DrawResult::cornerPill(Currency currency) const {
  return pill(*root, iconOf(currency), {.w = 290, .anchor = anchor::kTopRight, .margin = {36, 26}});
}

void DrawResult::showBalance(Panel code, Currency currency) const {
  hud().showBalance(code, currency, cornerPill(currency));
}

DrawResult drawResult(Widget& panelRoot, std::string title) {
  auto& root = fullScreen(panelRoot);
  // The picture and the motes come before the column, so that the cards and buttons lie on top of
  // them.
  image(root, Picture::file("interface/summoning_circle"), {.w = 1040, .h = 1040});
  effect(root, "motes");
  auto& column = root.column({.padding = {36, 20, 36, 36}, .gap = kGap});
  auto& ribbon = image(column, Picture::file("interface/ribbon"), {.w = 840, .h = 120});
  ribbon.entrance = Motion::Pop;
  label(ribbon, std::move(title), {.margin = {150, 12, 150, 36}}, {.size = 50});
  noticeRoom(column, {.h = kNoticeRoomHeight});
  CardDraw& cards = cardTable(column);
  return {root, cards, column.row({.h = 104, .gap = 32, .justify = 0.5f})};
}

}  // namespace torimel
