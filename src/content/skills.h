// What the ten skills are called and look like. Skill N has the grade N / 2 and the element N mod 5.
#pragma once

#include <string>

#include "platform/picture.h"

namespace torimel {

std::string skillName(int skill);
std::string skillDescription(int skill);
Picture skillPicture(int skill);
// The upgrade stones that one copy sells for.
float skillSellCost(int skill);

}  // namespace torimel
