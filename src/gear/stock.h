// What a recipe takes from or adds to: a saved count or a saved amount, handled alike. It works in doubles,
// which hold every int and every float exactly. A Stock only points at its saved value.
#pragma once

#include <cmath>

#include "store/saved.h"
#include "ui/formats.h"

namespace torimel {

class Stock final {
 public:
  Stock(Saved<int>& count) : count_(&count) {}
  Stock(Saved<float>& amount) : amount_(&amount) {}

  double held() const { return count_ ? (*count_)() : double{(*amount_)()}; }
  bool covers(double need) const { return need >= 0 && std::isfinite(need) && held() >= need; }
  // All the digits of a count, or the plain text of an amount.
  std::string text() const { return count_ ? std::to_string((*count_)()) : floatText((*amount_)()); }
  // The same, with an amount taken to the nearest whole number.
  std::string wholeText() const { return count_ ? text() : floatText(std::nearbyint((*amount_)())); }

  // `change` is a whole number, and no more is taken than the stock covers.
  void add(double change) const {
    if (count_) {
      *count_ += static_cast<int>(change);
    } else {
      *amount_ += static_cast<float>(change);
    }
  }

 private:
  Saved<int>* count_ = nullptr;
  Saved<float>* amount_ = nullptr;
};

}  // namespace torimel
