// The power-saving screen.

#include "ui/power_saving.h"

#include "content/kit/kit.h"
#include "content/screens/builders.h"
#include "ui/enter_controller.h"

namespace torimel {

using namespace theme;

// Builds the screen hidden and registers its root with the hub by hand, as it has no menu frame
// around it.
void buildPowerSaving(const MainLayers& layers) {
  auto& root = layers.panels.addChild<Fill>(Layout{}, kBlack);
  root.opaque = root.blocks = true;
  root.hide();
  hub().panel(Panel::PowerSaving).root = root;
  auto& screen = root.add<PowerSaving>();

  // Over the black above the column, which the notices have to themselves.
  noticeRoom(root, {.h = kNoticeRoomHeight, .anchor = anchor::kTop, .margin = {0, 12, 0, 0}}).hidesTheGame =
      true;
  // The top margin repeats the notice room's height and its 12 of margin, so the column starts
  // just below the notices. Change them together.
  auto& column =
      root.column({.w = 900, .margin = {0, kNoticeRoomHeight + 12, 0, 0}, .gap = 12, .justify = 0.5f});
  // Dims everything in the column to 80 percent; the notices lie outside it and keep their full
  // brightness.
  column.tint = {0.8f, 0.8f, 0.8f, 1};
  image(column, iconOf(Panel::PowerSaving), {.h = 150});
  screen.wjfwjstime = label(column, "", {.h = 80}, {.size = 42, .color = kSoft});
  // Takes the icon and name from the currency itself. Equipment is not a currency, so its row
  // below is written out.
  const auto tally = [&](Currency currency) -> Text& {
    return statRow(column, iconOf(currency), std::string(nameOf(currency)));
  };
  screen.wjfwjsgold = tally(Currency::Gold);
  screen.wjfwjsupgradestone = tally(Currency::UpgradeStone);
  screen.wjfwjstreasurekey = tally(Currency::TreasureKey);
  screen.wjfwjseqcount = statRow(column, iconOf(Panel::Equipment), "장비");
  screen.wjfwjssoulstonecount = tally(Currency::SoulStone);
  column.space(24);
  // Each move of the slider calls changewjfwjsmodesld, which decides when the mode ends; the label
  // below tells the player to push it fully right.
  screen.wjfwjsmodesld =
      slider(column, action("EnterController.changewjfwjsmodesld", screen, &PowerSaving::changewjfwjsmodesld),
             {.h = 96});
  screen.wjfwjsmodesld->style.track = kCard;
  screen.wjfwjsmodesld->style.track.radius = 99;
  screen.wjfwjsmodesld->style.trackHeight = 64;
  // Wider than the track's 64, yet still within the slider's height of 96.
  screen.wjfwjsmodesld->style.knobSize = 92;
  label(column, "오른쪽 끝까지 밀어서 절전모드 해제", {.h = 44}, {.size = 28, .color = kSoft});
}

}  // namespace torimel
