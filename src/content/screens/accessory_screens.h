// The accessory panel and the crafting panel, and the pieces that both are built from.
#pragma once

#include "content/kit/kit.h"
#include "content/main_scene.h"

namespace torimel {

void buildAccessories(const MainLayers& layers);
void buildCrafting(const MainLayers& layers);

struct Ingredient {
  Ref<Text> name, count;
};

// A well with the name of something to pay with over "held / needed".
Ingredient ingredient(Widget& parent, std::string name = {}, Picture picture = {});
inline Ingredient ingredient(Widget& parent, Currency currency) {
  return ingredient(parent, std::string(nameOf(currency)), iconOf(currency));
}

}  // namespace torimel
