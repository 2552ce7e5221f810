#include "dating/series_index.h"

#include <algorithm>
#include <cmath>

#include "dating/autoregression.h"
#include "dating/detrend.h"

namespace dating {

SeriesIndex series_index(const ReadValues& series) {
  SeriesIndex out{series.first_year, {}};
  const auto finite = [](double v) { return std::isfinite(v); };
  if (!std::all_of(series.values.begin(), series.values.end(), finite)) return out;
  out.values = detrend(series.values).index;
  // Rounding would give an index without variation an r from its noise.
  if (without_variation(out.values)) out.values.clear();
  return out;
}

}  // namespace dating
