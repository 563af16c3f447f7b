// The tile on which a dungeon's page, sweep or end panel shows something that it pays.
#pragma once

#include "battle/dungeons/run_display.h"

namespace torimel {

// The tile fills its share of `row`, and its picture grows with it.
PrizeView prizeTile(Widget& row, Picture picture, std::string name);
// Under the currency's own name.
PrizeView prizeTile(Widget& row, Currency currency);

}  // namespace torimel
