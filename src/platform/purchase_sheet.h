// The game's own store: a sheet that shows the good and its price, asks once, and charges nothing.
#pragma once

#include "platform/purchases.h"

namespace torimel {

// Sits on the sheet's root.
class PurchaseSheet final : public PurchaseClient {
 public:
  // Puts the product on the sheet.
  std::function<void(const Product&)> present;

  void purchase(const Product& product, std::function<void()> grant) override {
    present(product);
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
