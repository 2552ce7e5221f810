#pragma once
// The mean of a figure over the series of a collection and its standard
// deviation, the sample's (n - 1), as R's sd gives it.

#include <cstdint>
#include <optional>
#include <span>

namespace dating {

struct Spread {
  int32_t count = 0;           // the values it is of
  std::optional<double> mean;  // nothing without a value
  std::optional<double> sd;    // nothing below 2 values
};

Spread spread_of(std::span<const double> values);

}  // namespace dating
