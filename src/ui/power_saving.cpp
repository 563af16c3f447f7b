/*
 * Keeps the scene resting while the screen shows, and once a second adds to the time and redraws
 * the tallies. Showing the screen zeroes the saved tallies, so the figures cover one stay. Pulling
 * the slider to its end closes the panel.
 */
#include "ui/power_saving.h"

#include "ui/enter_controller.h"
#include "ui/formats.h"

namespace torimel {

void PowerSaving::onEnable() {
  scene().resting = true;
  // Back to the start, since a value of 1 closes the screen.
  wjfwjsmodesld->set(0);
  for (Saved<float>* tally :
       {&data.wjfwjstime, &data.wjfwjsmodegettotalgold, &data.wjfwjsahemgettotalupgradestone,
        &data.wjfwjsmodegettotaltreasurekey, &data.wjfwjsmodegettotaleq, &data.wjfwjsmodegettotalsoulstone}) {
    *tally = 0;
  }
  start(wjfwjscor());
}

void PowerSaving::onDisable() { scene().resting = false; }

void PowerSaving::changewjfwjsmodesld() const {
  if (wjfwjsmodesld->value() >= 1) hub().close(Panel::PowerSaving);
}

Routine PowerSaving::wjfwjscor() {
  while (true) {
    // Counted before drawing, so the first text already says one second.
    data.wjfwjstime += 1;
    changeuiwjfwjsmode();
    co_await waitSeconds(1);
  }
}

void PowerSaving::changeuiwjfwjsmode() const {
  wjfwjstime->set("절전모드 이용시간 - " + changetime(data.wjfwjstime()));
  wjfwjsgold->set(changefloat(data.wjfwjsmodegettotalgold()));
  wjfwjsupgradestone->set(changefloat(data.wjfwjsahemgettotalupgradestone()));
  wjfwjstreasurekey->set(changefloat(data.wjfwjsmodegettotaltreasurekey()));
  wjfwjseqcount->set(changefloat(data.wjfwjsmodegettotaleq()));
  wjfwjssoulstonecount->set(changefloat(data.wjfwjsmodegettotalsoulstone()));
}

}  // namespace torimel
