// What a run earns. Its monsters add to the dungeon's saved run totals, and those are paid when it is over.
#pragma once

#include "battle/dungeons/dungeon.h"

namespace torimel {

// Zeroes the dungeon's run totals.
void openAccount(Dungeon dungeon);
// Pays the run and records its progress. A run that was not won keeps what its kills earned; one that killed
// none leaves the sweep's kill count as it was.
void settleAccount(Dungeon dungeon, bool won);

}  // namespace torimel
