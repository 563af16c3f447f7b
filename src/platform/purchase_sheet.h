// The game's own store: a sheet that shows the good and its price, asks once, and charges nothing.
#pragma once

#include "platform/purchases.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"

namespace torimel {

// Sits on the sheet's root.
class PurchaseSheet final : public PurchaseClient {
 public:
  Ref<Text> name, contents, price;
  Ref<Image> picture;

  void purchase(const Product& product, std::function<void()> grant) override {
    name->set(product.name);
    contents->set(product.contents);
    price->set(product.price);
    picture->picture = product.picture;
    grant_ = std::move(grant);
    object().show();
  }

  void confirm() {
    object().hide();
    if (const auto grant = std::exchange(grant_, {})) grant();
  }

  void cancel() {
    object().hide();
    grant_ = {};
  }

 private:
  std::function<void()> grant_;
};

}  // namespace torimel
