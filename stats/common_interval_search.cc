#include "stats/common_interval_search.h"

// How the search stays fast while giving exactly the result of taking every
// candidate (L, position) in turn:
//
// For one L, the count of series with first <= F and last >= L depends only on
// the value F and never falls as F rises. The years L - F + 1 are kept as the
// tool keeps them, in 32-bit two's complement, so they wrap when F and L lie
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
#include <cstddef>
#include <functional>
#include <limits>
#include <numeric>
#include <vector>

namespace stats {
namespace {

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kTwoTo31 = int64_t{1} << 31;
constexpr uint32_t kNoPosition = std::numeric_limits<uint32_t>::max();

// L - F + 1 as a 32-bit two's-complement sum, wrapping without overflow.
int32_t wrapped_years(int32_t first, int32_t last) {
  return static_cast<int32_t>(static_cast<uint32_t>(last) - static_cast<uint32_t>(first) + 1u);
}

// A distinct first-year value with series reaching the current L.
struct ActiveFirst {
  int32_t first = 0;   // the value
  int32_t count = 0;   // series reaching L that start there
  uint32_t value = 0;  // index of the value among all distinct first years
};

// The best candidate seen for one L: most rings, then earliest position.
struct Leader {
  int64_t rings = 0;
  uint32_t position = kNoPosition;
  uint32_t value = 0;
  int64_t series = 0;
};

}  // namespace

CommonInterval find_optimum_interval(std::span<const int32_t> first_years,
                                     std::span<const int32_t> last_years,
                                     std::span<const int32_t> distinct_last_years) {
  // Both spans describe the same series; positions beyond the shorter one have
  // no partner and take no part. Positions are held in 32 bits: a count of
  // series has to fit the result's int32 anyway.
  const size_t n = std::min(first_years.size(), last_years.size());
  if (n == 0 || distinct_last_years.empty()) return {};

  // Distinct first-year values ascending, each with the earliest position
  // that holds it, and the value index of every position.
  std::vector<uint32_t> order(n);
  std::iota(order.begin(), order.end(), uint32_t{0});
  std::sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
    return first_years[a] != first_years[b] ? first_years[a] < first_years[b] : a < b;
  });
  std::vector<int32_t> values;
  std::vector<uint32_t> earliest;
  std::vector<uint32_t> value_of(n);
  values.reserve(n);
  earliest.reserve(n);
  for (uint32_t pos : order) {
    if (values.empty() || values.back() != first_years[pos]) {
      values.push_back(first_years[pos]);
      earliest.push_back(pos);
    }
    value_of[pos] = static_cast<uint32_t>(values.size() - 1);
  }
  const size_t value_count = values.size();

  // Series by last year, latest first: the order in which they join.
  struct Joining {
    int32_t last;
    uint32_t value;
  };
  std::vector<Joining> joining(n);
  for (size_t pos = 0; pos < n; ++pos) joining[pos] = {last_years[pos], value_of[pos]};
  std::sort(joining.begin(), joining.end(), [](const Joining& a, const Joining& b) {
    return a.last != b.last ? a.last > b.last : a.value < b.value;
  });

  // The L values once each, latest first.
  std::vector<int32_t> sweep(distinct_last_years.begin(), distinct_last_years.end());
  std::sort(sweep.begin(), sweep.end(), std::greater<>());
  sweep.erase(std::unique(sweep.begin(), sweep.end()), sweep.end());
  std::vector<CommonInterval> winner_for(sweep.size());

  std::vector<ActiveFirst> active;  // ascending by value, at most value_count entries
  active.reserve(value_count);
  std::vector<uint8_t> is_active(value_count, 0);
  std::vector<uint32_t> pending;  // values joining at this L, not yet in `active`
  pending.reserve(value_count);
  std::vector<int32_t> pending_count(value_count, 0);

  auto active_up_to = [&](uint32_t value) {
    // Number of leading entries of `active` whose value index is <= value.
    return static_cast<size_t>(
        std::upper_bound(active.begin(), active.end(), value,
                         [](uint32_t v, const ActiveFirst& a) { return v < a.value; }) -
        active.begin());
  };

  size_t next_joining = 0;
  for (size_t li = 0; li < sweep.size(); ++li) {
    const int32_t last = sweep[li];

    // Series reaching this L join.
    for (; next_joining < n && joining[next_joining].last >= last; ++next_joining) {
      const uint32_t v = joining[next_joining].value;
      if (is_active[v]) {
        ++active[active_up_to(v) - 1].count;
      } else if (pending_count[v]++ == 0) {
        pending.push_back(v);
      }
    }
    if (!pending.empty()) {
      // Merge the new values in from the back; the vector's capacity already
      // holds every value, so growing it here never reallocates.
      std::sort(pending.begin(), pending.end());
      size_t from = active.size();
      size_t take = pending.size();
      size_t to = from + take;
      active.resize(to);
      while (take > 0) {
        if (from > 0 && active[from - 1].value > pending[take - 1]) {
          active[--to] = active[--from];
        } else {
          const uint32_t v = pending[--take];
          active[--to] = {values[v], pending_count[v], v};
          pending_count[v] = 0;
          is_active[v] = 1;
        }
      }
      pending.clear();
    }

    Leader leader;
    auto offer = [&](int64_t rings, uint32_t v, int64_t series) {
      if (rings > leader.rings || earliest[v] < leader.position) {
        leader = {rings, earliest[v], v, series};
      }
    };

    // The smallest first-year value of each run of positive years, when it is
    // not itself active and has series below it: value index and the number of
    // leading active entries that make up its count.
    struct RunStart {
      uint32_t value;
      size_t active_below;
    };
    RunStart run_starts[2];
    size_t run_start_count = 0;
    auto add_run = [&](int64_t lo, int64_t hi) {
      const auto it = std::lower_bound(values.begin(), values.end(), lo);
      if (it == values.end() || *it > hi) return;
      const auto v = static_cast<uint32_t>(it - values.begin());
      if (is_active[v]) return;
      const size_t below = active_up_to(v);
      if (below > 0) run_starts[run_start_count++] = {v, below};
    };
    add_run(std::max(kInt32Min, int64_t{last} - kTwoTo31 + 2), last);
    if (int64_t{last} <= -3) add_run(int64_t{last} + kTwoTo31 + 2, kInt32Max);

    // One pass over the active values, pausing where a run start takes its count.
    const uint32_t last_plus_one = static_cast<uint32_t>(last) + 1u;
    int64_t series = 0;
    size_t i = 0;
    auto scan_to = [&](size_t end) {
      for (; i < end; ++i) {
        const ActiveFirst& a = active[i];
        series += a.count;
        const auto years = static_cast<int32_t>(last_plus_one - static_cast<uint32_t>(a.first));
        const int64_t rings = series * int64_t{years};
        if (rings >= leader.rings) offer(rings, a.value, series);
      }
    };
    if (run_start_count == 2 && run_starts[1].active_below < run_starts[0].active_below) {
      std::swap(run_starts[0], run_starts[1]);
    }
    for (size_t r = 0; r < run_start_count; ++r) {
      scan_to(run_starts[r].active_below);
      const uint32_t v = run_starts[r].value;
      const int64_t rings = series * int64_t{wrapped_years(values[v], last)};
      if (rings >= leader.rings) offer(rings, v, series);
    }
    scan_to(active.size());

    if (leader.rings > 0) {
      const int32_t first = values[leader.value];
      winner_for[li] = {first, last, wrapped_years(first, last),
                        static_cast<int32_t>(leader.series), leader.rings};
    }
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
