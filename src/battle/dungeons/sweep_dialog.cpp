/*
 * Turns the slider's position into a number of sweeps and, once confirmed, into spent tickets,
 * with clearcount carrying the choice between the two.
 */
#include "battle/dungeons/sweep_dialog.h"

#include "ui/text_controller.h"

namespace torimel {

void SweepDialog::open(int tickets) {
  root->show();
  slider->setRange(1, static_cast<float>(tickets));
  slider->set(slider->maximum());
  readSlider(tickets);
}

void SweepDialog::readSlider(int tickets) {
  clearcount = std::min(toInt(slider->value()), tickets);
  count->set(fmt::format("{} / {}", clearcount, tickets));
}

bool SweepDialog::confirm(Saved<int>& tickets) const {
  if (!root->shown()) return false;
  root->hide();
  // The saved tickets may have dropped since the slider was read.
  if (clearcount < 1 || clearcount > tickets()) return false;
  tickets -= clearcount;
  hud().changemoney(Panel::Dungeon);
  return true;
}

}  // namespace torimel
