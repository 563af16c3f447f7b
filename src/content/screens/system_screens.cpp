/*
 * Builds a quit question into the layer it is given, and puts a dismissible warning strip straight
 * onto the present scene's canvas. The dialog goes back to the caller, which decides when it
 * shows, while each alert is a new strip that its own close button destroys.
 */
#include "content/screens/system_screens.h"

#include "content/kit/kit.h"
#include "ui/panel_controller.h"

namespace torimel {

using namespace theme;

Widget& buildQuitDialog(Widget& layer) {
  const Dialog quit = dialog(layer, "게임 종료", {760, 420});
  auto& exit = quit.root->add<Exit>();
  // The component is added to the dialog's root and also pointed at it, so both answers below act
  // on this one dialog.
  exit.obj = quit.root;
  label(*quit.body, "게임을 종료하시겠습니까?", {}, {.size = 36});
  quit.ask(action("Exit.exitoff", exit, &Exit::exitoff), {"종료", kRed},
           action("Exit.exitgame", exit, &Exit::exitgame));
  return *quit.root;
}

void showAlert(std::string text) {
  auto& strip = plate(scene().canvas(), kAlert,
                      {.w = 860,
                       .h = 150,
                       .anchor = anchor::kTop,
                       .offset = {0, 130},
                       .flow = Flow::Row,
                       .padding = 22,
                       .gap = kGap});
  // It lies over the top bar, and a press on its words must not fall through to a button there.
  strip.roams = strip.blocks = true;
  image(strip, icon("hazard-sign", kAmber), {.w = 84});
  label(strip, std::move(text), {}, {.size = 28, .align = Align::Left, .wrap = true});
  closeButton(strip, action("Alert.close", strip, &Object::destroy), {.w = 84, .h = 76});
}

}  // namespace torimel
