#pragma once
// The words that the options taking one of a few values take, each made from
// the thing it names, in its order: the kinds of series, where a report goes,
// the correlation dating measures by.

#include <array>
#include <cstddef>
#include <string_view>

#include "dating/correlation_choice.h"
#include "decadal/series_kind.h"
#include "driver/run/run_settings.h"

namespace driver {

// The words of `values`, in their order.
template <typename T, size_t N, typename Word>
constexpr std::array<std::string_view, N> words_of(const std::array<T, N>& values, Word word) {
  std::array<std::string_view, N> words;
  for (size_t k = 0; k < N; ++k) words[k] = word(values[k]);
  return words;
}

constexpr std::string_view report_word(ReportPlace place) {
  switch (place) {
    case ReportPlace::end:
      return "end";
    case ReportPlace::separate:
      return "separate";
    case ReportPlace::none:
      return "none";
  }
  return {};  // not reached: the compiler names any place left out above
}

inline constexpr auto kKindNames =
    words_of(decadal::SeriesKind::every(), [](decadal::SeriesKind kind) { return kind.name(); });
inline constexpr std::array kReportPlaces = {ReportPlace::end, ReportPlace::separate, ReportPlace::none};
inline constexpr auto kReportWords = words_of(kReportPlaces, report_word);
inline constexpr auto kCorrelationWords = words_of(dating::kEveryCorrelation, dating::correlation_name);

}  // namespace driver
