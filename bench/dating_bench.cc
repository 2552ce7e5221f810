// Dating series against a master: the preparation (spline, prewhitening) and
// the scores at every position with the verdict, per series; a whole file of
// 1000 series of 300 years against a 3000-year master; and a file of N
// series checked against itself, each against the master without it.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "dating/leave_one_out.h"
#include "dating/master.h"
#include "dating/placement.h"
#include "dating/prepared_series.h"
#include "forest.h"

namespace {

using dating_bench::Forest;
using dating_bench::forest;
using dating_bench::kFirstYear;
using dating_bench::master_of;

constexpr size_t kPool = 64;

// Args: series years, master years.
void BM_DateOneSeries(benchmark::State& state) {
  const auto series_years = static_cast<size_t>(state.range(0));
  const auto master_years = static_cast<size_t>(state.range(1));
  const Forest f = forest(master_years, kPool, series_years, 1);
  const dating::Master master = master_of(f, master_years);
  size_t k = 0;
  for (auto _ : state) {
    const dating::PreparedSeries s = dating::prepare_series(f.first_years[k] + 17, f.widths[k]);
    benchmark::DoNotOptimize(dating::place_series(s, master));
    k = (k + 1) % kPool;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DateOneSeries)->Args({300, 3000})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DateOneSeries)->ArgsProduct({{50, 100, 600, 1200}, {3000}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DateOneSeries)->ArgsProduct({{300}, {500, 1000, 6000, 12000}})->Unit(benchmark::kMicrosecond);

// 1000 series of 300 years against a 3000-year master, one file a pass.
void BM_DateFile(benchmark::State& state) {
  const Forest f = forest(3000, 1000, 300, 2);
  const dating::Master master = master_of(f, 3000);
  for (auto _ : state) {
    int32_t dated = 0;
    for (size_t k = 0; k < f.widths.size(); ++k) {
      const dating::PreparedSeries s = dating::prepare_series(f.first_years[k] - 3, f.widths[k]);
      dated += dating::place_series(s, master).verdict == dating::Verdict::dated ? 1 : 0;
    }
    benchmark::DoNotOptimize(dated);
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_DateFile)->Unit(benchmark::kMillisecond);

// A file of `count` series of 300 years over 1000 years checked against
// itself: every series prepared once, the master built, then each series
// dated against the master without it.
void BM_DateFileAgainstItself(benchmark::State& state) {
  const auto count = static_cast<size_t>(state.range(0));
  const Forest f = forest(1000, count, 300, 3);
  for (auto _ : state) {
    std::vector<dating::PreparedSeries> series;
    for (size_t k = 0; k < count; ++k) series.push_back(dating::prepare_series(f.first_years[k], f.widths[k]));
    dating::LeaveOneOut masters(series);
    int32_t dated = 0;
    for (size_t k = 0; k < count; ++k) {
      const size_t itself[] = {k};
      dated += dating::place_series(series[k], masters.without(itself)).verdict == dating::Verdict::dated ? 1 : 0;
    }
    benchmark::DoNotOptimize(dated);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(count));
}
BENCHMARK(BM_DateFileAgainstItself)->Arg(30)->Arg(300)->Arg(3000)->Arg(12000)->Unit(benchmark::kMillisecond);

}  // namespace
