#include "stats/common_interval_search.h"

// How the search stays fast while giving exactly the result of taking every
// candidate (L, position) in turn:
//
// For one L, the count of series with first <= F and last >= L depends only on
// the value F and never falls as F rises. The years L - F + 1 are kept as the
// report keeps them, in 32-bit two's complement, so they wrap when F and L lie
// far apart. Years are positive on at most two runs of F values, and on each
// run they fall by one for every step up in F:
//   run A: F in [max(INT32_MIN, L - 2^31 + 2), L]   years = L - F + 1
//   run B: F in [L + 2^31 + 2, INT32_MAX]           years = L - F + 1 + 2^32
// (run B is empty unless L <= -3). Outside the runs years <= 0, so rings <= 0
// and such a candidate never wins.
//
// Take a value F inside a run that is not the first year of any series
// reaching L. The largest first year F' <= F of a series reaching L gives the
// same count. If F' lies in the same run it has more years; otherwise the
// smallest first-year value of the run has the same count and more years
// (unless it is F itself). Either way F has fewer rings than another value, or
// no rings at all. So for each L the values worth taking are the first years
// of the series reaching L plus, for each run, the smallest first-year value
// in it. Every value is taken with the earliest position holding it, and the
// winner for the L is the value with the most rings, the earliest position
// breaking a tie: exactly the first position in order to reach the maximum.
//
// The per-L winners are then combined in the order of `distinct_last_years`,
// each replacing the best so far only when its rings are strictly greater,
// which is the same as the first candidate overall to reach the maximum.
//
// The L values are swept from the latest down, so series only ever join the
// set reaching L. That set is kept as a list of distinct first-year values in
// ascending order with the number of series at each, and one pass over it per
// L gives every count by running sums.

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <limits>
#include <numeric>
#include <vector>

#include "recordio/year_arithmetic.h"

namespace stats {
namespace {

using recordio::wrap_add;
using recordio::wrap_sub;

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kTwoTo31 = int64_t{1} << 31;
constexpr uint32_t kNoPosition = std::numeric_limits<uint32_t>::max();

// L - F + 1 as the report keeps it, wrapping in 32 bits.
int32_t wrapped_years(int32_t first, int32_t last) { return wrap_add(wrap_sub(last, first), 1); }

// The distinct first-year values ascending, each with the earliest position
// that holds it, and the value index of every position. Positions are held in
// 32 bits: a count of series has to fit the result's int32 anyway.
struct FirstYears {
  std::vector<int32_t> values;
  std::vector<uint32_t> earliest;
  std::vector<uint32_t> value_of;
};

FirstYears distinct_first_years(std::span<const int32_t> first_years) {
  const size_t n = first_years.size();
  std::vector<uint32_t> order(n);
  std::iota(order.begin(), order.end(), uint32_t{0});
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    return first_years[a] != first_years[b] ? first_years[a] < first_years[b] : a < b;
  });
  FirstYears firsts;
  firsts.value_of.resize(n);
  firsts.values.reserve(n);
  firsts.earliest.reserve(n);
  for (uint32_t pos : order) {
    if (firsts.values.empty() || firsts.values.back() != first_years[pos]) {
      firsts.values.push_back(first_years[pos]);
      firsts.earliest.push_back(pos);
    }
    firsts.value_of[pos] = static_cast<uint32_t>(firsts.values.size() - 1);
  }
  return firsts;
}

// A series as it joins the sweep: its last year and its first-year value.
struct Joining {
  int32_t last;
  uint32_t value;
};

// Series by last year, latest first: the order in which they join.
std::vector<Joining> joining_order(std::span<const int32_t> last_years, const std::vector<uint32_t>& value_of) {
  std::vector<Joining> joining(last_years.size());
  for (size_t pos = 0; pos < last_years.size(); ++pos) joining[pos] = {last_years[pos], value_of[pos]};
  std::sort(joining.begin(), joining.end(),
            [](const Joining& a, const Joining& b) { return a.last != b.last ? a.last > b.last : a.value < b.value; });
  return joining;
}

// The L values once each, latest first.
std::vector<int32_t> sweep_order(std::span<const int32_t> distinct_last_years) {
  std::vector<int32_t> sweep(distinct_last_years.begin(), distinct_last_years.end());
  std::sort(sweep.begin(), sweep.end(), std::greater<>());
  sweep.erase(std::unique(sweep.begin(), sweep.end()), sweep.end());
  return sweep;
}

// A distinct first-year value with series reaching the current L.
struct ActiveFirst {
  int32_t first = 0;   // the value
  int32_t count = 0;   // series reaching L that start there
  uint32_t value = 0;  // index of the value among all distinct first years
};

// The active first years: the distinct first-year values of the series
// reaching the current L, ascending, with the number of series at each.
// Series only ever join as L falls.
class ActiveFirstYears {
 public:
  explicit ActiveFirstYears(const std::vector<int32_t>& values)
      : values_(values), is_active_(values.size(), 0), pending_count_(values.size(), 0) {
    // Room for every value, so that growing never reallocates.
    active_.reserve(values.size());
    pending_.reserve(values.size());
  }

  // A series whose first-year value is `v` reaches L from now on.
  void join(uint32_t v) {
    if (is_active_[v]) ++active_[up_to(v) - 1].count;
    else if (pending_count_[v]++ == 0) pending_.push_back(v);
  }

  // Merges the values that joined since the last call in from the back.
  void merge_joined() {
    if (pending_.empty()) return;
    std::sort(pending_.begin(), pending_.end());
    size_t from = active_.size();
    size_t take = pending_.size();
    size_t to = from + take;
    active_.resize(to);
    while (take > 0) {
      if (from > 0 && active_[from - 1].value > pending_[take - 1]) {
        active_[--to] = active_[--from];
      } else {
        const uint32_t v = pending_[--take];
        active_[--to] = {values_[v], pending_count_[v], v};
        pending_count_[v] = 0;
        is_active_[v] = 1;
      }
    }
    pending_.clear();
  }

  bool is_active(uint32_t v) const { return is_active_[v] != 0; }
  // How many leading entries have a value index of `v` or less.
  size_t up_to(uint32_t v) const {
    return static_cast<size_t>(std::upper_bound(active_.begin(), active_.end(), v,
                                                [](uint32_t x, const ActiveFirst& a) { return x < a.value; }) -
                               active_.begin());
  }
  const std::vector<ActiveFirst>& entries() const { return active_; }

 private:
  const std::vector<int32_t>& values_;
  std::vector<ActiveFirst> active_;
  std::vector<uint8_t> is_active_;
  std::vector<uint32_t> pending_;  // values joined, not yet in `active_`
  std::vector<int32_t> pending_count_;
};

// The smallest first-year value of a run of positive years that is not itself
// active but has active values below it: its value index and the number of
// leading active entries that make up its count.
struct RunStart {
  uint32_t value;
  size_t active_below;
};

// The run starts for L, in the order of the scan.
size_t find_run_starts(int32_t last, const std::vector<int32_t>& values, const ActiveFirstYears& active,
                       std::array<RunStart, 2>& starts) {
  size_t count = 0;
  auto add_run = [&](int64_t lo, int64_t hi) {
    const auto it = std::lower_bound(values.begin(), values.end(), lo);
    if (it == values.end() || *it > hi) return;
    const auto v = static_cast<uint32_t>(it - values.begin());
    if (active.is_active(v)) return;
    const size_t below = active.up_to(v);
    if (below > 0) starts[count++] = {v, below};
  };
  add_run(std::max(kInt32Min, int64_t{last} - kTwoTo31 + 2), last);
  if (int64_t{last} <= -3) add_run(int64_t{last} + kTwoTo31 + 2, kInt32Max);
  if (count == 2 && starts[1].active_below < starts[0].active_below) std::swap(starts[0], starts[1]);
  return count;
}

// The best candidate seen for one L: most rings, then earliest position.
class Leader {
 public:
  explicit Leader(const std::vector<uint32_t>& earliest) : earliest_(earliest) {}
  void offer(int64_t rings, uint32_t v, int64_t series) {
    if (rings < rings_) return;
    if (rings > rings_ || earliest_[v] < position_) {
      rings_ = rings;
      position_ = earliest_[v];
      value_ = v;
      series_ = series;
    }
  }
  // The winner for L, or no interval when no candidate has rings.
  CommonInterval winner(int32_t last, const std::vector<int32_t>& values) const {
    if (rings_ <= 0) return {};
    const int32_t first = values[value_];
    return {first, last, wrapped_years(first, last), static_cast<int32_t>(series_), rings_};
  }

 private:
  const std::vector<uint32_t>& earliest_;
  int64_t rings_ = 0;
  uint32_t position_ = kNoPosition;
  uint32_t value_ = 0;
  int64_t series_ = 0;
};

// One pass over the active values for L, pausing where a run start takes
// its count.
CommonInterval winner_for_last(int32_t last, const FirstYears& firsts, const ActiveFirstYears& active) {
  std::array<RunStart, 2> starts;
  const size_t start_count = find_run_starts(last, firsts.values, active, starts);
  const std::vector<ActiveFirst>& entries = active.entries();
  Leader leader(firsts.earliest);
  const int32_t last_plus_one = wrap_add(last, 1);
  int64_t series = 0;
  size_t i = 0;
  auto scan_to = [&](size_t end) {
    for (; i < end; ++i) {
      const ActiveFirst& a = entries[i];
      series += a.count;
      leader.offer(series * int64_t{wrap_sub(last_plus_one, a.first)}, a.value, series);
    }
  };
  for (size_t r = 0; r < start_count; ++r) {
    scan_to(starts[r].active_below);
    const uint32_t v = starts[r].value;
    leader.offer(series * int64_t{wrapped_years(firsts.values[v], last)}, v, series);
  }
  scan_to(entries.size());
  return leader.winner(last, firsts.values);
}

}  // namespace

CommonInterval find_optimum_interval(std::span<const int32_t> first_years, std::span<const int32_t> last_years,
                                     std::span<const int32_t> distinct_last_years) {
  // Both spans describe the same series; positions beyond the shorter one have
  // no partner and take no part.
  const size_t n = std::min(first_years.size(), last_years.size());
  if (n == 0 || distinct_last_years.empty()) return {};
  const FirstYears firsts = distinct_first_years(first_years.first(n));
  const std::vector<Joining> joining = joining_order(last_years.first(n), firsts.value_of);
  const std::vector<int32_t> sweep = sweep_order(distinct_last_years);

  std::vector<CommonInterval> winner_for(sweep.size());
  ActiveFirstYears active(firsts.values);
  size_t next_joining = 0;
  for (size_t li = 0; li < sweep.size(); ++li) {
    for (; next_joining < n && joining[next_joining].last >= sweep[li]; ++next_joining)
      active.join(joining[next_joining].value);
    active.merge_joined();
    winner_for[li] = winner_for_last(sweep[li], firsts, active);
  }

  // Combine the per-L winners in the caller's order of L values.
  CommonInterval result;
  for (int32_t last : distinct_last_years) {
    const auto it = std::lower_bound(sweep.begin(), sweep.end(), last, std::greater<>());
    const CommonInterval& w = winner_for[static_cast<size_t>(it - sweep.begin())];
    if (w.rings > result.rings) result = w;
  }
  return result;
}

}  // namespace stats
