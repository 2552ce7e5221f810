/*
 * Watches the series of a file go by, keeps the bench numbers of the one whose identifier was
 * asked for, and draws them later. Each series must be taken before a picture or a refusal is
 * asked for, since a later namesake throws away what an earlier one left. The count of namesakes
 * and the presence of the bench together decide between a picture, a refusal and nothing.
 */
#include "driver/against_master/plotted_series.h"

#include <vector>

#include "dating/critical_r.h"
#include "dating/prepared_series.h"
#include "driver/outputs/series_plot.h"

namespace driver {

// Only the first series of the name is drawn: a second one leaves the name
// naming no one series, and the file gets no picture.
void PlottedSeries::take(size_t k, const dating::SeriesAsRead& series, const RunMaster& master,
                         const dating::SeriesDatingSettings& settings) {
  if (id_.empty() || series.id != id_) return;
  if (++found_ > 1) {
    bench_.reset();
    return;
  }
  // Set before the misreading is looked at, so the position also stands for a series that is
  // counted but not drawn.
  index_ = k;
  if (series.misreading != Misreading::none) return;
  const dating::ReadValues read = dating::read_values(series.first_year, series.widths);
  const dating::PreparedSeries prepared = dating::prepare_read_series(series.first_year, series.widths);
  // Declared here so that it outlives `against`, which may refer to it.
  dating::Master without;
  const dating::Master& against = master.reference.master_for(series.id, without);
  dating::IndexChronology index = master.indices ? master.indices->without(series.id) : dating::IndexChronology{};
  bench_ = dating::series_bench(read, prepared, against, std::move(index), settings.placement.correlation);
  critical_r_ = dating::critical_r(dating::kBenchWindowYears, settings.segments.p);
}

std::optional<std::string> PlottedSeries::svg(std::string_view file, std::string_view master_name,
                                              const dating::SeriesDating& dated, const std::string& verdict) const {
  if (found_ != 1 || !bench_) return std::nullopt;
  std::vector<PlottedMend> mends;
  for (const dating::FoundMend& m : dated.search.mends) {
    mends.push_back({m.mend.year, m.mend.kind, m.look_first, m.look_last});
  }
  const SeriesPlotWords words{std::string(file), dated.id, std::string(master_name), verdict};
  return series_plot_svg(words, *bench_, mends, critical_r_);
}

// Returns nothing both when the series can be drawn and when no series has the identifier; the
// count tells the two apart.
std::optional<std::string> PlottedSeries::refusal(std::string_view file) const {
  if (found_ > 1) return std::to_string(found_) + " series of " + std::string(file) + " have this identifier";
  if (found_ == 1 && !bench_) return "the series is not dated: its values may be misread";
  return std::nullopt;
}

}  // namespace driver
