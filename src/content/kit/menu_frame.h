// The frames of the menu's panels, which make themselves known to the hub.
#pragma once

#include "content/kit/kit.h"
#include "ui/card_draw.h"

namespace torimel {

struct MenuFrame {
  Panel code;
  // The whole screen, for the panel's component and its dialogs; and the room beneath the header.
  Ref<Widget> root, body;

  // Adds the panel's tab buttons to `parent`.
  Widget& tabs(Widget& parent, const std::vector<std::string>& names, Layout layout = {.h = 84}) const;
  // Adds the next tab's page to `parent`. The hub calls `refresh` after selecting it.
  Widget& page(Widget& parent, std::function<void()> refresh = {}, Layout layout = {}) const;
};

// A full-screen panel with its title, its balances and its close button. `body` arranges the room beneath.
MenuFrame menuFrame(Widget& panels, Panel code, const std::vector<Currency>& balances, Layout body = {});

struct DrawResult {
  // Hidden at first; shown, it covers the screen.
  Ref<Widget> root;
  Ref<CardDraw> cards;
  // A row for the close and repeat buttons.
  Ref<Widget> buttons;

  // Adds the button that closes the view and the one that buys the same draw again, which it returns.
  KitButton offerAgain(Action close, Action again, Action refusal) const;
  // Repeats a balance of the panel's header, which this view covers.
  void showBalance(Panel code, Currency currency) const;
  // The same pill, for a caller that writes the amount itself.
  Text& cornerPill(Currency currency) const;
};

// The view in which the cards of a draw pop in.
DrawResult drawResult(Widget& panelRoot, std::string title);

}  // namespace torimel
