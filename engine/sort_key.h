// The order key of the creditor sort and of the finance-charge order.
#pragma once

#include <cmath>
#include <limits>

namespace engine::detail {

// Sort keys with NaN counted as the lowest value, so that a broken value sinks to the end
// instead of blocking every exchange across it.
inline double SortKey(double value) {
  return std::isnan(value) ? -std::numeric_limits<double>::infinity() : value;
}

}  // namespace engine::detail
