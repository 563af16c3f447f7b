// The ten skills as they appear on the field: each is a spectacle with a trigger box that is live for a
// moment. The monsters work out the damage. A skill object destroys itself when it is over.
#pragma once

#include <optional>
#include <string_view>

#include "platform/object.h"

namespace torimel {

// The number of the skill whose box has this tag.
std::optional<int> skillOfTag(std::string_view tag);

// Adds the skill's object to `parent`. Skills 1 to 4 strike at `target`, and the others the whole ground.
void castSkill(Object& parent, int skill, Vec2 target);

}  // namespace torimel
