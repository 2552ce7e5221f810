/*
 * Edits one series in place: takes the mean, reverses the values if asked, and moves the years
 * while the count stays the same. The echo shows the series before and after the move.
 */
#include "driver/redating/series_edit.h"

#include <limits>

#include "recordio/year_arithmetic.h"

namespace driver {

using namespace recordio;

namespace {

const Layout kChangingLine =
    layout("Changing :", text(), integer(8), integer(8), integer(8), fixed(8, 3), skip(5), text());
const Layout kResultLine =
    layout(skip(5), "to :>", text(), integer(8), integer(8), integer(8), fixed(8, 3), skip(5), text(), newline);

}  // namespace

float series_mean(std::span<const float> values) {
  if (values.empty()) return -std::numeric_limits<float>::quiet_NaN();
  float sum = 0.0f;
  for (float v : values) sum += v;
  return sum / static_cast<float>(values.size());
}

// `scratch` must hold at least as many values as `values`; the two must not overlap, or values
// would be overwritten before they are read.
void reverse_values(std::span<float> values, std::span<float> scratch) {
  const size_t n = values.size();
  for (size_t j = 0; j < n; ++j) scratch[j] = values[n - 1 - j];
  for (size_t i = 0; i < n; ++i) values[i] = scratch[i];
}

int32_t edit_series(Channels& channels, SeriesTables& tables, int32_t t, bool reverse, NewYears& new_years,
                    std::optional<int32_t> echo_channel) {
  const int32_t n = tables.nval[t];
  // A data block may announce a negative count: it has no values.
  const std::span<float> values = std::span(tables.values).first(n > 0 ? static_cast<size_t>(n) : 0);
  // The empty sum over a negative count is a not-a-number too.
  const float mean = n >= 0 ? series_mean(values) : 0.0f / static_cast<float>(n);
  // The mean is taken before this because a single-precision sum depends on its order: 16777216,
  // 1, 1 sums to 16777216, but reversed to 16777218.
  if (reverse) reverse_values(values, tables.revbuf);

  const int32_t old_fyom = tables.fyom[t];
  tables.lyom[t] = last_year_of(old_fyom, n);
  // The years are read from the tables at each call, so the same lambda shows the old years first
  // and the new ones later.
  const auto echo = [&](const Layout& line) {
    if (echo_channel) {
      channels.write(*echo_channel, line, {tables.id[t], tables.fyom[t], tables.lyom[t], n, mean, tables.extid[t]});
    }
  };
  echo(kChangingLine);
  tables.lyom[t] = new_last_year(new_years, channels, view(tables.id[t]), tables.lyom[t]);
  // The first year follows from the new last year and the unchanged count, so it must be set after
  // it.
  tables.fyom[t] = first_year_of(tables.lyom[t], n);
  echo(kResultLine);
  return old_fyom;
}

}  // namespace driver
