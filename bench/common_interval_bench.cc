// The optimum common interval search on inputs shaped like the program's:
// realistic collections, a worst case with every year distinct, and the plain
// search taking every candidate in turn for comparison.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <numeric>
#include <random>
#include <vector>

#include "stats/common_interval_search.h"
#include "support/plain_interval_search.h"

namespace {

struct Collection {
  std::vector<int32_t> firsts;
  std::vector<int32_t> lasts;
  std::vector<int32_t> distinct;  // distinct last years, latest first
};

// Orders the series as the program holds them (last year latest first, then
// first year earliest first) and lists the distinct last years latest first.
Collection arrange(std::vector<int32_t> firsts, std::vector<int32_t> lasts) {
  std::vector<size_t> order(firsts.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::sort(order.begin(), order.end(),
            [&](size_t a, size_t b) { return lasts[a] != lasts[b] ? lasts[a] > lasts[b] : firsts[a] < firsts[b]; });
  Collection c;
  for (size_t i : order) {
    c.firsts.push_back(firsts[i]);
    c.lasts.push_back(lasts[i]);
  }
  c.distinct = c.lasts;
  c.distinct.erase(std::unique(c.distinct.begin(), c.distinct.end()), c.distinct.end());
  return c;
}

// First years spread over 0..2900, 10 to 600 values each, within 0..3000.
Collection realistic(size_t n) {
  std::mt19937_64 rng(12345 + n);
  std::uniform_int_distribution<int32_t> first_year(0, 2900);
  std::uniform_int_distribution<int32_t> length(10, 600);
  std::vector<int32_t> firsts(n);
  std::vector<int32_t> lasts(n);
  for (size_t j = 0; j < n; ++j) {
    firsts[j] = first_year(rng);
    lasts[j] = std::min(3000, firsts[j] + length(rng) - 1);
  }
  return arrange(std::move(firsts), std::move(lasts));
}

// Every first year and every last year distinct: first years a permutation of
// 0..n-1, last years a permutation of n..2n-1, paired at random.
Collection all_distinct(size_t n) {
  std::mt19937_64 rng(99);
  std::vector<int32_t> firsts(n);
  std::vector<int32_t> lasts(n);
  std::iota(firsts.begin(), firsts.end(), 0);
  std::iota(lasts.begin(), lasts.end(), static_cast<int32_t>(n));
  std::shuffle(firsts.begin(), firsts.end(), rng);
  std::shuffle(lasts.begin(), lasts.end(), rng);
  return arrange(std::move(firsts), std::move(lasts));
}

stats::CommonInterval plain_search(const Collection& c) {
  return testing_support::plain_interval_search(c.firsts, c.lasts, c.distinct);
}

void report(benchmark::State& state, const Collection& c, const stats::CommonInterval& r) {
  state.counters["series"] = static_cast<double>(c.firsts.size());
  state.counters["last_years"] = static_cast<double>(c.distinct.size());
  state.counters["rings"] = static_cast<double>(r.rings);
}

void BM_SearchRealistic(benchmark::State& state) {
  const Collection c = realistic(static_cast<size_t>(state.range(0)));
  stats::CommonInterval r;
  for (auto _ : state) {
    r = stats::find_optimum_interval(c.firsts, c.lasts, c.distinct);
    benchmark::DoNotOptimize(r);
  }
  report(state, c, r);
}
BENCHMARK(BM_SearchRealistic)->Arg(1000)->Arg(2000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_SearchAllDistinct(benchmark::State& state) {
  const Collection c = all_distinct(static_cast<size_t>(state.range(0)));
  stats::CommonInterval r;
  for (auto _ : state) {
    r = stats::find_optimum_interval(c.firsts, c.lasts, c.distinct);
    benchmark::DoNotOptimize(r);
  }
  report(state, c, r);
}
BENCHMARK(BM_SearchAllDistinct)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PlainSearchRealistic(benchmark::State& state) {
  const Collection c = realistic(static_cast<size_t>(state.range(0)));
  stats::CommonInterval r;
  for (auto _ : state) {
    r = plain_search(c);
    benchmark::DoNotOptimize(r);
  }
  report(state, c, r);
}
BENCHMARK(BM_PlainSearchRealistic)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
