// What a player sees of a purchase: the sheet that asks, and the thanks that show what was bought. The scene
// owns the widgets.
#pragma once

#include "content/kit/kit.h"
#include "platform/purchases.h"

namespace torimel {

// "33,000원".
std::string priceText(float price);

// A product's picture and name beside a tile for each thing in it.
struct ProductView {
  Ref<Image> picture;
  Ref<Text> name;
  Ref<Widget> items;

  void show(const Product& product) const;
};

// Where one panel sells its products.
class Checkout final {
 public:
  // Adds the thanks, hidden, to `panelRoot`.
  Checkout(PurchaseClient& store, Widget& panelRoot, std::string message, Action closeThanks);

  // For the rules to show once they have handed the goods over.
  Widget& thanks() const { return *thanks_; }
  // Asks the store to sell `product`. The action carries the name of `grant`, which a purchase then runs.
  Action sell(Product product, Action grant) const;

 private:
  Ref<PurchaseClient> store_;
  Ref<Widget> thanks_;
  ProductView bought_;
};

}  // namespace torimel
