// What the game needs of a store that sells its paid goods. The client is a component of the scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/object.h"
#include "platform/picture.h"

namespace torimel {

struct Product {
  struct Item {
    Picture picture;
    std::string name, amount;
  };

  std::string name;
  Picture picture;
  std::string price;
  // What the buyer gets.
  std::vector<Item> items;
};

class PurchaseClient : public Component {
 public:
  // Calls `grant` once, on the frame loop, if the player goes through with the purchase; else never.
  virtual void purchase(const Product& product, std::function<void()> grant) = 0;
};

}  // namespace torimel
