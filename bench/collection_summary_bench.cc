// The cost of the summary of a collection checked against itself, on real
// files: for each measurement file given, the best of a few runs of the
// summary as a whole and of its dearest parts (rbar over every pair, by r and
// by rho; the intercorrelation as dplR gives it), beside the preparation of
// the series and the placement of every series against the master of the
// others that the check does anyway, by r and by rho.
//   collection_summary_bench FILE...

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "dating/collection_summary.h"
#include "dating/dplr_intercorrelation.h"
#include "dating/leave_one_out.h"
#include "dating/master_statistics.h"
#include "dating/placement.h"
#include "dating/rbar.h"
#include "dating/series_index.h"
#include "measurement_file.h"
#include "recordio/file_system.h"

namespace {

// The best time of `runs` runs of `work`, in milliseconds.
double best_ms(int runs, const std::function<void()>& work) {
  double best = 1e300;
  for (int k = 0; k < runs; ++k) {
    const auto start = std::chrono::steady_clock::now();
    work();
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

int64_t placed(std::span<const dating::PreparedSeries> prepared, dating::Correlation how) {
  dating::LeaveOneOut masters(prepared);
  dating::DatingSettings settings;
  settings.correlation = how;
  int64_t dated = 0;
  for (size_t k = 0; k < prepared.size(); ++k) {
    const size_t itself[] = {k};
    dated += dating::place_series(prepared[k], masters.without(itself), settings).verdict == dating::Verdict::dated;
  }
  return dated;
}

void bench_file(const std::string& name) {
  static const auto files = recordio::make_system_file_system();
  const auto series = bench::read_measurements(name, *files);
  if (!series) {
    std::printf("%s: not read\n", name.c_str());
    return;
  }
  std::vector<dating::ReadValues> read;
  std::vector<dating::PreparedSeries> prepared;
  std::vector<dating::SeriesIndex> indices;
  const double preparing = best_ms(3, [&] {
    read.clear();
    prepared.clear();
    for (const bench::MeasurementSeries& s : *series) {
      read.push_back(dating::read_values(s.first_year, s.values));
      prepared.push_back(dating::prepare_read_series(s.first_year, s.values));
    }
  });
  for (const dating::ReadValues& r : read) indices.push_back(dating::series_index(r));
  dating::CollectionSummary summary;
  const double whole = best_ms(3, [&] { summary = dating::summarize_collection(read, prepared); });
  dating::Rbar by_r, by_rho;
  const double rbar_r = best_ms(3, [&] { by_r = dating::rbar(indices); });
  const double rbar_rho = best_ms(1, [&] { by_rho = dating::rbar(indices, dating::Correlation::spearman); });
  const double dplr = best_ms(3, [&] { dating::dplr_intercorrelation(read); });
  const double ours = best_ms(3, [&] { dating::series_intercorrelation(prepared); });
  const double indexing = best_ms(3, [&] {
    for (const dating::ReadValues& r : read) dating::series_index(r);
  });
  const double chronology = best_ms(3, [&] { dating::master_statistics(prepared, dating::index_chronology(indices)); });
  int64_t dated_r = 0, dated_rho = 0;
  const double placing_r = best_ms(1, [&] { dated_r = placed(prepared, dating::Correlation::pearson); });
  const double placing_rho = best_ms(1, [&] { dated_rho = placed(prepared, dating::Correlation::spearman); });
  std::printf("%s: %zu series, %lld rings, %lld pairs with 30 years in common\n", name.c_str(), read.size(),
              static_cast<long long>(summary.rings), static_cast<long long>(by_r.pairs));
  std::printf(
      "  preparing the series %.1f ms; the summary %.1f ms, of it rbar %.1f ms, the intercorrelation %.1f ms,\n"
      "  dplR's %.1f ms, the indices %.1f ms, the master's statistics %.1f ms\n",
      preparing, whole, rbar_r, ours, dplr, indexing, chronology);
  std::printf(
      "  rbar by rho %.1f ms; placing every series against the others by r %.1f ms (%lld dated), by rho %.1f ms (%lld dated)\n",
      rbar_rho, placing_r, static_cast<long long>(dated_r), placing_rho, static_cast<long long>(dated_rho));
  std::printf("  intercorrelation %.3f, dplR's %.3f, rbar %.3f (by rho %.3f), EPS %.3f at %.1f series a year\n",
              summary.intercorrelation.mean.value_or(0.0), summary.dplr_intercorrelation.mean.value_or(0.0),
              by_r.value.value_or(0.0), by_rho.value.value_or(0.0), summary.signal.eps.value_or(0.0),
              summary.signal.mean_depth);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: collection_summary_bench FILE...: measurement files in decadal format\n");
    return 2;
  }
  for (int k = 1; k < argc; ++k) bench_file(argv[k]);
  return 0;
}
