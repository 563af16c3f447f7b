// A saved count or a saved amount, handled alike. It works in doubles, which hold every int and every float
// exactly. A Stock only points at its saved value.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "store/currency.h"
#include "store/saved.h"

namespace torimel {

class Stock final {
 public:
  Stock(Saved<int>& count) : count_(&count) {}
  Stock(Saved<float>& amount) : amount_(&amount) {}

  bool counted() const { return count_ != nullptr; }
  double held() const { return count_ ? (*count_)() : double{(*amount_)()}; }
  bool covers(double need) const { return need >= 0 && std::isfinite(need) && held() >= need; }
  // How much more it can take: a count stops at the largest int, and an amount has no such end.
  double room() const {
    return count_ ? std::numeric_limits<int>::max() - held() : std::numeric_limits<double>::infinity();
  }
  // How many times over `each` fits in the room that is left, up to `wanted`. What goes beyond the room would
  // be lost, so whoever pays for a grant pays for only so many.
  // Endless room takes any number of grants; a grant of NaN fits none.
  int fits(double each, int wanted) const {
    if (std::isnan(each)) return 0;
    if (each <= 0 || std::isinf(room())) return wanted;
    return static_cast<int>(std::clamp(std::floor(room() / each), 0.0, static_cast<double>(wanted)));
  }

  // A count takes the whole part of `change`, as far as an int holds it.
  void add(double change) const {
    using Limits = std::numeric_limits<int>;
    if (amount_) {
      *amount_ += static_cast<float>(change);
    } else if (!std::isnan(change)) {
      *count_ += static_cast<int>(std::clamp<double>(change, Limits::min(), Limits::max()));
    }
  }

 private:
  Saved<int>* count_ = nullptr;
  Saved<float>* amount_ = nullptr;
};

Stock stockOf(Currency currency);

}  // namespace torimel
