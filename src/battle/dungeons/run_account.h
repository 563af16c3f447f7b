// What a run has earned and not yet been paid. The account is kept in saved values, so it is paid exactly
// once, even if the game is closed before the player has taken it.
#pragma once

#include <optional>

#include "battle/dungeons/dungeon.h"

namespace torimel {

// Zeroes the dungeon's run totals.
void openAccount(Dungeon dungeon);
void markRunWon(Dungeon dungeon);
// The dungeon whose run is under way or waits to be paid.
std::optional<Dungeon> unpaidRun();
// Pays the run, records its progress and closes the account. A run that was not won keeps what its kills
// earned.
void settleAccount();

}  // namespace torimel
