// Attacks on a real torimel-server, each measured by what the other players get meanwhile: the share of their
// saves and sign-ins that are answered 200, and how long those take.
#pragma once

#include <string>

namespace torimel {

// Starts its own servers on the database. Returns whether every figure met its goal.
bool measureAttacks(const std::string& location);

}  // namespace torimel
