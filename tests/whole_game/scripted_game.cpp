/*
 * Reads which controls are in reach and works one by its kind, with the commands sent through run
 * for replay.
 */
#include "whole_game/scripted_game.h"

#include "platform/widgets/input_field.h"
#include "platform/widgets/slider.h"
#include "playtest/inspection.h"

namespace torimel {

// Settling goes through run, so even asking what is offered can advance the game.
std::vector<std::string> ScriptedGame::choices() {
  while (isSettling()) run("settle");
  auto names = controls();
  std::erase_if(
      names, [](const std::string& name) { return name.ends_with("exitgame") || name.ends_with(".quit"); });
  return names;
}

void ScriptedGame::use(const std::string& control, float share) {
  const Widget& widget = scrollToControl(control);
  if (const auto* slider = dynamic_cast<const Slider*>(&widget)) {
    run("slide {} {}", control, mix(slider->minimum(), slider->maximum(), share));
  } else if (dynamic_cast<const InputField*>(&widget)) {
    // A share of 0.5 types TORIMEL, and 0.9 types WELCOME.
    run("type {} \"{}\"", control, share < 0.3f ? "<color=red>안녕" : share < 0.8f ? "TORIMEL" : "WELCOME");
  } else {
    run("tap {}", control);
  }
}

}  // namespace torimel
