// The pictures that mean the same on every screen.
#pragma once

#include "content/kit/theme.h"
#include "store/currency.h"
#include "ui/panel.h"

namespace torimel {

// An icon of the icon set, by its name there.
inline Picture icon(std::string_view name, Gradient fill = theme::kSilver) {
  return Picture::icon(name, fill);
}

enum class Icon {
  Magic,
  Heart,
  CritChance,
  CritDamage,
  GoldGain,
  AttackSpeed,
  MoveSpeed,
  SkillDamage,
  Power,
  Lock,
  Check,
  Clock,
  Ad
};

Picture iconOf(Icon meaning);
Picture iconOf(Currency currency);
Picture iconOf(Panel panel);
Picture iconOf(EquipmentKind kind);
Picture elementIcon(int element);
// The square behind an item of a grade; any other number gives the frame of an empty slot.
Picture gradeFrame(int grade);

// The word on a panel's button and in its header.
std::string_view titleOf(Panel panel);

}  // namespace torimel
