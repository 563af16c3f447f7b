// What the game needs of a store that sells its paid goods. The client is a component of the scene.
#pragma once

#include <functional>
#include <string>

#include "platform/object.h"
#include "platform/picture.h"

namespace torimel {

struct Product {
  std::string name;
  // What the buyer gets, in words.
  std::string contents;
  Picture picture;
  std::string price;
};

class PurchaseClient : public Component {
 public:
  // Calls `grant` once, on the frame loop, if the player goes through with the purchase; else never.
  virtual void purchase(const Product& product, std::function<void()> grant) = 0;
};

}  // namespace torimel
