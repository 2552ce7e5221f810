/*
 * Gathers a file's series in two steps, widths as they are read and preparations once they are
 * dated, then sums them up as one collection. With a master of its own the summary's correlations
 * stand; otherwise they are replaced by those each series got in dating against the run's master.
 */
#include "driver/against_master/collection_check.h"

#include <utility>

namespace driver {

// The two lists grow together: entry i of `series` is the file index of entry i of `read`, and
// `collection_check` uses it to find that series' dating.
void CollectionParts::add_read(size_t k, int32_t first_year, std::span<const double> widths) {
  read.push_back(dating::read_values(first_year, widths));
  series.push_back(k);
}

void CollectionParts::add_prepared(dating::PreparedSeries prepared_series) {
  prepared.push_back(std::move(prepared_series));
}

namespace {

dating::Spread spread_of_present(const std::vector<std::optional<double>>& values) {
  std::vector<double> present;
  for (const std::optional<double>& v : values) {
    if (v) present.push_back(*v);
  }
  return dating::spread_of(present);
}

// Each series' r with the run's master, at its years in the file.
void against_the_master(CollectionCheck& check, std::span<const dating::SeriesDating> series, const RunMaster& master) {
  dating::Intercorrelation& inter = check.summary.intercorrelation;
  inter.r.clear();
  // A series without an r keeps its empty place, so r stays in step with `check.series`; the
  // spread skips it: 0.5, none and 0.7 give a mean of 0.6.
  for (const size_t k : check.series) inter.r.push_back(series[k].r_here);
  check.summary.intercorrelation_spread = spread_of_present(inter.r);
  inter.mean = check.summary.intercorrelation_spread.mean;
  if (master.indices && master.indices->statistics) check.summary.master = *master.indices->statistics;
}

}  // namespace

CollectionCheck collection_check(const CollectionParts& parts, std::span<const dating::SeriesDating> series,
                                 const RunMaster& master, dating::Correlation how, bool own_master,
                                 const dating::EachIndex& each) {
  CollectionCheck check{dating::summarize_collection(parts.read, parts.prepared, how, each),
                        parts.series,
                        own_master,
                        {}};
  if (!own_master) against_the_master(check, series, master);
  std::vector<double> widths;
  for (const size_t k : parts.series) {
    // A series with no values has no mean width to count.
    if (series[k].count > 0) widths.push_back(series[k].statistics.mean_width);
  }
  check.mean_width = dating::spread_of(widths);
  return check;
}

}  // namespace driver
