/*
 * Takes a series already read into its slot, changes its years and, if asked, its order there, and
 * hands the same slot to the writer. The count n stays as read and ties the two years together,
 * last = first + n - 1, both before and after the change.
 */
#include "driver/series_edit.h"

#include <cmath>
#include <limits>

#include "recordio/year_arithmetic.h"

namespace driver {

using namespace recordio;

namespace {

const Layout kChangingLine =
    layout("Changing :", text(), integer(8), integer(8), integer(8), fixed(8, 3), skip(5), text());
const Layout kLyomPrompt = layout(skip(1), "Enter new LYOM :> ", noadvance);
const Layout kResultLine =
    layout(skip(5), "to :>", text(), integer(8), integer(8), integer(8), fixed(8, 3), skip(5), text(), newline);

}  // namespace

float series_mean(std::span<const float> values) {
  // Dividing zero by zero would also give a NaN, but with a sign that depends on the platform; the
  // explicit value fixes it.
  if (values.empty()) return -std::numeric_limits<float>::quiet_NaN();
  float sum = 0.0f;
  for (float v : values) sum += v;
  return sum / static_cast<float>(values.size());
}

// The scratch buffer must be at least as long as the values and must not overlap them.
void reverse_values(std::span<float> values, std::span<float> scratch) {
  const size_t n = values.size();
  for (size_t j = 0; j < n; ++j) scratch[j] = values[n - 1 - j];
  for (size_t i = 0; i < n; ++i) values[i] = scratch[i];
}

void edit_series(Channels& channels, decadal::Trrw& trrw, SeriesStore& store, int32_t t, int32_t output_channel,
                 std::optional<int32_t> echo_channel) {
  const int32_t n = store.nval[t];
  // A data block may announce a negative count: it has no values.
  const std::span<float> values = std::span(store.values).first(n > 0 ? static_cast<size_t>(n) : 0);
  if (n >= 0) {
    store.mean = series_mean(values);
  } else {
    // With n = -3 this gives -0.0, not a NaN.
    store.mean = 0.0f / static_cast<float>(n);  // the empty sum over a negative count
  }
  // The reversal follows the mean because a single-precision sum depends on the order of its
  // terms.
  if (store.reverse) reverse_values(values, store.revbuf);

  store.lyom[t] = wrap_sub(wrap_add(store.fyom[t], n), 1);
  // The present years are echoed here because both are overwritten below.
  if (echo_channel) {
    channels.write(*echo_channel, kChangingLine,
                   {store.id[t], store.fyom[t], store.lyom[t], n, store.mean, store.extid[t]});
  }
  if (!store.autolyom) {
    channels.write(kConsole, kLyomPrompt);
    int32_t* targets[] = {&store.newlyom};
    channels.read_free(kConsole, targets);
  }
  store.lyom[t] = store.newlyom;
  // A new last year of 2000 with 50 values gives a first year of 1951.
  store.fyom[t] = wrap_add(wrap_sub(store.newlyom, n), 1);
  if (echo_channel) {
    channels.write(*echo_channel, kResultLine,
                   {store.id[t], store.fyom[t], store.lyom[t], n, store.mean, store.extid[t]});
  }

  trrw.trrw(store.slot(t), output_channel, store.kind == 2 ? "iw" : "mw");
}

}  // namespace driver
