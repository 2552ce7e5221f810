// The search for a missing or false ring: a file of 1000 series of 300 years
// against a 3000-year master, every series dated and searched for a mend;
// once with every series clean, once with a ring taken out of every series at
// a year between its 60th ring and its 60th from the end, so that every
// series gets the full search and a mend. The search alone, without the
// dating, is timed beside it, and the whole as dating runs it, the mends kept
// by dating's rules.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "dating/mend_acceptance.h"
#include "dating/mend_search.h"
#include "dating/placement.h"
#include "dating/prepared_series.h"
#include "forest.h"

namespace {

struct File {
  std::vector<int32_t> first_years;
  std::vector<std::vector<double>> widths;
};

// The forest's trees, each with a ring lost (dated by its outermost ring) when `lose_a_ring`.
File file_of(const dating_bench::Forest& f, bool lose_a_ring) {
  File file{f.first_years, f.widths};
  if (!lose_a_ring) return file;
  for (size_t k = 0; k < file.widths.size(); ++k) {
    std::vector<double>& w = file.widths[k];
    const size_t at = 60 + (k * 37) % (w.size() - 120);
    w.erase(w.begin() + static_cast<std::ptrdiff_t>(at));
    ++file.first_years[k];
  }
  return file;
}

// Arg 0: clean series; 1: a ring lost in every series. Arg 1: 1 to date each
// series first, 2 also to keep its mends as dating does.
void BM_SearchFile(benchmark::State& state) {
  const dating_bench::Forest f = dating_bench::forest(3000, 1000, 300, 2);
  const dating::Master master = dating_bench::master_of(f, 3000);
  const File file = file_of(f, state.range(0) == 1);
  const bool date_first = state.range(1) >= 1;
  const bool keep = state.range(1) == 2;
  size_t mended = 0;
  for (auto _ : state) {
    mended = 0;
    for (size_t k = 0; k < file.widths.size(); ++k) {
      std::optional<int32_t> best;
      if (date_first) {
        const dating::Placement p =
            dating::place_series(dating::prepare_series(file.first_years[k], file.widths[k]), master);
        if (p.has_best) best = p.shift;
      }
      dating::MendSearch search = dating::search_mends(file.first_years[k], file.widths[k], master, best);
      if (keep) search = dating::keep_mends(std::move(search), file.first_years[k], file.widths[k], master).search;
      mended += search.mends.size();
    }
    benchmark::DoNotOptimize(mended);
  }
  state.counters["mends"] = static_cast<double>(mended);
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(file.widths.size()));
}
BENCHMARK(BM_SearchFile)->ArgsProduct({{0, 1}, {0, 1, 2}})->Unit(benchmark::kMillisecond);

}  // namespace
