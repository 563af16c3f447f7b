// The names that several screens share.
#pragma once

namespace torimel {

// Hands the names of the worlds, grades, elements and quest steps to those who show them.
void provideNames();

}  // namespace torimel
