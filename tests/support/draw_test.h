// The fixture of the tests of the draw panel's two tabs.
#pragma once

#include <fmt/core.h>

#include <cmath>

#include "support/game_test.h"
#include "ui/draw_box.h"
#include "ui/enter_controller.h"

namespace torimel {

class DrawTest : public GameTest {
 protected:
  void openDraw(int tab, float diamonds) {
    data.diamond = diamonds;
    openMenu("enterrandomboxpanel");
    tap(fmt::format("EnterController.enterrandomboxsubpanel({})", tab));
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

  // Allows four standard deviations.
  static void expectShare(int seen, int of, float chance) {
    const double expected = static_cast<double>(of) * chance;
    EXPECT_NEAR(seen, expected, 4 * std::sqrt(expected * (1 - chance)));
  }
};

}  // namespace torimel
