#include "dating/segment_check.h"

#include <algorithm>
#include <cstddef>
#include <optional>

#include "dating/correlation_choice.h"
#include "dating/critical_r.h"
#include "recordio/year_arithmetic.h"

namespace dating {
namespace {

// The master's years as running counts of present years, to tell in one step
// whether a stretch of years holds no gap.
class MasterCover {
 public:
  explicit MasterCover(const Master& master) : first_(master.first_year), count_(master.present.size() + 1, 0) {
    for (size_t i = 0; i < master.present.size(); ++i) count_[i + 1] = count_[i] + (master.present[i] ? 1 : 0);
  }

  // True when every year from `first` for `years` years has a master value.
  bool covers(int64_t first, int64_t years) const {
    const int64_t lo = first - first_;
    const int64_t hi = lo + years;
    if (lo < 0 || hi > static_cast<int64_t>(count_.size()) - 1) return false;
    return count_[static_cast<size_t>(hi)] - count_[static_cast<size_t>(lo)] == years;
  }

  size_t index(int64_t year) const { return static_cast<size_t>(year - first_); }

 private:
  int64_t first_;
  std::vector<int64_t> count_;
};

// How every segment of one check is measured: the settings as taken.
struct SegmentRule {
  int64_t length = 0;
  int32_t max_lag = 0;
  double critical = 1.0;
  Correlation how = Correlation::pearson;
};

// r between the series from residual index `from` and the master from index `at`.
std::optional<double> stretch_r(const PreparedSeries& series, size_t from, const Master& master, size_t at,
                                const SegmentRule& rule) {
  const auto n = static_cast<size_t>(rule.length);
  return correlation_of(std::span<const double>(series.residuals).subspan(from, n),
                        std::span<const double>(master.values).subspan(at, n), rule.how);
}

// The segment from `first` (a year of the series placed `shift` years from its own).
Segment check_segment(const PreparedSeries& series, int64_t shift, const Master& master, const MasterCover& cover,
                      int64_t first, const SegmentRule& rule) {
  const int64_t length = rule.length;
  Segment s;
  s.first_year = static_cast<int32_t>(first);
  s.last_year = recordio::last_year_of(s.first_year, static_cast<int32_t>(length));
  const auto from = static_cast<size_t>(first - series.residual_first_year() - shift);
  std::optional<double> at_zero;
  for (int32_t lag = -rule.max_lag; lag <= rule.max_lag; ++lag) {
    if (!cover.covers(first + lag, length)) continue;
    const std::optional<double> r = stretch_r(series, from, master, cover.index(first + lag), rule);
    if (!r) continue;
    s.lags.push_back({lag, *r});
    if (lag == 0) at_zero = r;
  }
  s.r = at_zero.value_or(0.0);
  s.flag_a = !at_zero || s.r < rule.critical;
  for (const LaggedR& l : s.lags) {
    if (l.lag != 0 && (!at_zero || l.r > s.r) && (!s.flag_b || l.r > s.best_lag_r)) {
      s.flag_b = true;
      s.best_lag = l.lag;
      s.best_lag_r = l.r;
    }
  }
  return s;
}

// The first year at or after `year` that is divisible by `step`.
int64_t next_multiple(int64_t year, int64_t step) {
  const int64_t remainder = ((year % step) + step) % step;
  return remainder == 0 ? year : year + step - remainder;
}

// The segments of the series placed `shift` years from its own years; with
// `through_last_year`, one more that ends at its last year shared with the
// master when the regular ones stop short of it.
SegmentReport segments_of(const PreparedSeries& series, int64_t shift, const Master& master,
                          const SegmentSettings& settings, bool through_last_year) {
  const int64_t length = std::max(settings.length, kLeastSegmentLength);
  const int64_t step = std::max(settings.step, kLeastSegmentStep);
  const SegmentRule rule{length, std::clamp(settings.max_lag, int32_t{0}, int32_t{100}), critical_r(length, settings.p),
                         settings.correlation};
  SegmentReport report;
  report.critical_r = rule.critical;
  if (master.present.size() != master.values.size()) return report;
  const MasterCover cover(master);
  const int64_t series_first = series.residual_first_year() + shift;
  const int64_t series_end = series_first + static_cast<int64_t>(series.residuals.size());
  auto check = [&](int64_t first) {
    report.segments.push_back(check_segment(series, shift, master, cover, first, rule));
  };
  for (int64_t first = next_multiple(series_first, step); first + length <= series_end; first += step) {
    if (cover.covers(first, length)) check(first);
  }
  const int64_t last_end =
      std::min(series_end, int64_t{master.first_year} + static_cast<int64_t>(master.values.size()));
  const int64_t last_first = last_end - length;
  const bool checked = !report.segments.empty() && report.segments.back().first_year == last_first;
  if (through_last_year && last_first >= series_first && !checked && cover.covers(last_first, length)) {
    check(last_first);
  }
  return report;
}

}  // namespace

SegmentReport check_segments(const PreparedSeries& series, const Master& master, const SegmentSettings& settings) {
  return segments_of(series, 0, master, settings, false);
}

SegmentReport check_segments_at(const PreparedSeries& series, int32_t shift, const Master& master,
                                const SegmentSettings& settings) {
  return segments_of(series, shift, master, settings, true);
}

std::optional<Segment> check_segment_at(const PreparedSeries& series, int32_t shift, const Master& master,
                                        int32_t first_year, int32_t length, const SegmentSettings& settings) {
  const int64_t years = std::max(length, kLeastSegmentLength);
  const int64_t series_first = int64_t{series.residual_first_year()} + shift;
  const int64_t series_end = series_first + static_cast<int64_t>(series.residuals.size());
  if (master.present.size() != master.values.size() || first_year < series_first || first_year + years > series_end) {
    return std::nullopt;
  }
  const MasterCover cover(master);
  if (!cover.covers(first_year, years)) return std::nullopt;
  const SegmentRule rule{years, std::clamp(settings.max_lag, int32_t{0}, int32_t{100}), critical_r(years, settings.p),
                         settings.correlation};
  return check_segment(series, shift, master, cover, first_year, rule);
}

}  // namespace dating
