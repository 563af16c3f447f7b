// The fixture of the tests of the draw panel's two tabs.
#pragma once

#include "support/game_test.h"
#include "ui/draw_box.h"
#include "ui/enter_controller.h"

namespace torimel {

class DrawTest : public GameTest {
 protected:
  void openDraw(int tab, float diamonds) {
    data.diamond = diamonds;
    openMenu("enterrandomboxpanel");
    tap(nth("EnterController.enterrandomboxsubpanel", tab));
  }

  template <class Rules>
  static Rules& rules() {
    return *hub().panel(Panel::Draw).root->find<Rules>();
  }

  // Makes `draws` draws of an offer, without waiting for the cards to be shown.
  static void drawMany(DrawBox& box, int offer, int draws) {
    for (int i = 0; i < draws; ++i) {
      data.diamond = box.terms.offers[offer].price;
      box.box(offer);
      box.dismiss();
    }
  }
};

}  // namespace torimel
