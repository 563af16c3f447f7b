#include "content/screens/system_screens.h"

#include "content/kit/kit.h"
#include "ui/enter_controller.h"
#include "ui/panel_controller.h"
#include "ui/power_saving.h"

namespace torimel {

using namespace theme;

void buildPowerSaving(const MainLayers& layers) {
  auto& root = layers.panels.addChild<Fill>(Layout{}, kBlack);
  root.opaque = root.blocks = true;
  root.hide();
  hub().panel(Panel::PowerSaving).root = root;
  auto& screen = root.add<PowerSaving>();

  auto& column = root.column({.w = 900, .gap = 12, .justify = 0.5f});
  column.tint = {0.8f, 0.8f, 0.8f, 1};
  image(column, iconOf(Panel::PowerSaving), {.h = 150});
  screen.wjfwjstime = label(column, "", {.h = 80}, {.size = 42, .color = kSoft});
  const auto tally = [&](Currency currency) -> Text& {
    return statRow(column, iconOf(currency), std::string(nameOf(currency)));
  };
  screen.wjfwjsgold = tally(Currency::Gold);
  screen.wjfwjsupgradestone = tally(Currency::UpgradeStone);
  screen.wjfwjstreasurekey = tally(Currency::TreasureKey);
  screen.wjfwjseqcount = statRow(column, iconOf(Panel::Equipment), "장비");
  screen.wjfwjssoulstonecount = tally(Currency::SoulStone);
  column.space(24);
  screen.wjfwjsmodesld =
      slider(column, action("EnterController.changewjfwjsmodesld", screen, &PowerSaving::changewjfwjsmodesld),
             {.h = 96});
  screen.wjfwjsmodesld->style.track = kCard;
  screen.wjfwjsmodesld->style.track.radius = 99;
  screen.wjfwjsmodesld->style.trackHeight = 64;
  screen.wjfwjsmodesld->style.knobSize = 92;
  label(column, "오른쪽 끝까지 밀어서 절전모드 해제", {.h = 44}, {.size = 28, .color = kSoft});
}

Widget& buildQuitDialog(Widget& layer) {
  const Dialog quit = dialog(layer, "게임 종료", {760, 420});
  auto& exit = quit.root->add<Exit>();
  exit.obj = quit.root;
  label(*quit.body, "게임을 종료하시겠습니까?", {}, {.size = 36});
  auto& buttons = quit.buttons();
  button(buttons, {}, {"취소"}, action("Exit.exitoff", exit, &Exit::exitoff));
  button(buttons, {}, {"종료", kRed}, action("Exit.exitgame", exit, &Exit::exitgame));
  return *quit.root;
}

void showAlert(std::string text) {
  auto& strip = plate(scene().canvas(),
                      {.fill = {rgb(0x8a2440), rgb(0x5a1630)}, .radius = 24, .outline = 4, .rim = kBad},
                      {.w = 860,
                       .h = 150,
                       .anchor = anchor::kTop,
                       .offset = {0, 130},
                       .flow = Flow::Row,
                       .padding = 22,
                       .gap = kGap});
  strip.roams = true;
  image(strip, icon("hazard-sign", kAmber), {.w = 84});
  label(strip, std::move(text), {}, {.size = 28, .align = Align::Left, .wrap = true});
  closeButton(strip, action("Alert.close", strip, &Object::destroy), {.w = 84, .h = 76});
}

}  // namespace torimel
