/*
 * Stacks a name, a picture and an amount on one plate and returns handles to them, so that callers
 * can fill the tile later.
 */
#include "content/screens/dungeon_prize.h"

#include "content/kit/kit.h"

namespace torimel {

using namespace theme;

PrizeView prizeTile(Widget& row, Picture picture, std::string name) {
  auto& tile = plate(row, kRow, {.flow = Flow::Column, .padding = {12, 10}, .gap = 4});
  // Initialisers run in order, which puts name, picture and amount from top to bottom. The amount
  // starts empty.
  return {.root = tile,
          .name = label(tile, std::move(name), {.h = 38}, {.size = 28, .color = kSoft}),
          .picture = image(tile, picture, {.margin = 6}),
          .amount = label(tile, "", {.h = 52}, {.size = 40})};
}

PrizeView prizeTile(Widget& row, Currency currency) {
  return prizeTile(row, iconOf(currency), std::string(nameOf(currency)));
}

}  // namespace torimel
