/*
 * Turns a master file that has been read into the reference that dating meets and the summary that
 * the report prints, or into the reason why it gives none. The building itself is done by
 * `ringmend::build_master_of`.
 */
#include "driver/against_master/master_build.h"

#include <string>
#include <utility>
#include <vector>

#include "ringmend/master_build.h"
#include "ringmend/series_kinds.h"

namespace driver {

namespace {

MasterSummary summary_of(const ringmend::Master& m) {
  MasterSummary summary;
  summary.name = m.name;
  summary.kind = ringmend::series_kind(m.kind);
  summary.series = m.series;
  summary.flat_series = m.left_out.flat;
  summary.out_of_sequence = m.left_out.out_of_sequence;
  summary.tabs = m.left_out.tabs;
  summary.chronology = m.chronology;
  summary.first_year = m.first_year;
  summary.last_year = m.last_year;
  summary.years_with_values = m.years_with_values;
  return summary;
}

}  // namespace

MasterBuild build_master(const MasterFile& file, int32_t min_overlap) {
  std::vector<dating::SeriesAsRead> series;
  for (const FileSeries& s : file.series) series.push_back({s.id, s.first_year, s.values, s.misreading});
  ringmend::MasterBuild built = ringmend::build_master_of(series, ringmend::kind_of(file.kind), file.name, min_overlap);
  // A failure carries the builder's own reason; the option is added for one problem only, where
  // reading the file as the other kind may help.
  if (!built.master) {
    // The command line's word for a chronology master.
    if (built.problem == ringmend::MasterProblem::looks_like_a_chronology)
      built.why += " (--master-kind crn reads one)";
    return MasterBuild{std::nullopt, std::move(built.why)};
  }
  // The summary is taken before the reference is moved out of `built`. `indices` stays empty here,
  // and without it `collection_check` leaves the summary's master statistics as they were.
  MasterSummary summary = summary_of(*built.master);
  return MasterBuild{RunMaster{std::move(built.master->reference), std::move(summary)}, {}};
}

}  // namespace driver
