#pragma once
// A weighted random pick from a fixed list of (item, weight) pairs.
//
// Weights are relative and need not add up to 1. The pick walks the entries in order with a
// 32-bit running fraction and takes the first entry whose fraction reaches r, so the order of
// the entries decides the ties: at r = 0 a leading zero-weight entry wins, and when float
// rounding leaves the last fraction a hair below 1 the last entry is returned. A negative
// weight lowers the total, so the fraction can pass 1 early and later entries never come up.
// A total of 0 follows IEEE arithmetic (w / 0 is infinite, 0 / 0 is NaN and never matches).
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/random.h"

namespace Zenn {

template <typename T>
class DropTable {
 public:
  using Entry = std::pair<T, float>;

  // The table owns its entries (callers build it from a literal list at the point of use, and a
  // reference to such a temporary would dangle). The entries are never reordered or changed.
  explicit DropTable(std::vector<Entry> items) : items_(std::move(items)) {}
  DropTable(std::initializer_list<Entry> items) : items_(items) {}

  // One pick, with r from the shared generator (uniform in [0, 1]).
  T Roll() const { return Roll(platform::Random::value()); }

  // One pick for a given r; Roll() draws r and comes here. Throws when the table is empty.
  T Roll(float r) const {
    if (items_.empty()) throw std::out_of_range("DropTable::Roll: the sequence contains no elements");
    // Summed afresh every roll, in entry order, in float: the result must match the walk below.
    float total = 0.0f;
    for (const auto& e : items_) total += e.second;
    float acc = 0.0f;
    for (const auto& e : items_) {
      acc += e.second / total;
      if (r <= acc) return e.first;
    }
    return items_.back().first;
  }

  const std::vector<Entry>& items() const { return items_; }

 private:
  std::vector<Entry> items_;
};

}  // namespace Zenn
