#include "driver/against_master/master_build.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "recordio/year_arithmetic.h"

namespace driver {

namespace {

// A chronology read as measurements has its index and sample counts run
// together into values of hundreds of millimetres, which no tree grows.
constexpr double kWidestPlausibleWidth = 50.0;

// The median of the values (the one at half their count, once sorted) is
// over the width when at least the rest from there on are: they are counted
// rather than sorted, so that a master's values are held once.
bool looks_like_a_chronology(const MasterFile& file) {
  size_t values = 0, over = 0;
  for (const FileSeries& s : file.series) {
    values += s.values.size();
    over += static_cast<size_t>(
        std::count_if(s.values.begin(), s.values.end(), [](double v) { return v > kWidestPlausibleWidth; }));
  }
  return values > 0 && over >= values - values / 2;
}

constexpr std::string_view kWrongYears = "its later values may stand at wrong years";
constexpr std::string_view kMisreadValues = "its values may be misread and stand at wrong years";

std::string chronology_misread(const FileSeries& chronology) {
  if (chronology.misreading == Misreading::tabs)
    return "tabs stand between the values of the chronology " + chronology.id + ": " + std::string(kMisreadValues);
  return "the line years of the chronology " + chronology.id + " are out of sequence: " + std::string(kWrongYears);
}

std::string every_series_misread(const MasterFile& file) {
  const auto tabs = [](const FileSeries& s) { return s.misreading == Misreading::tabs; };
  const auto out_of_sequence = [](const FileSeries& s) { return s.misreading == Misreading::out_of_sequence; };
  if (std::all_of(file.series.begin(), file.series.end(), out_of_sequence))
    return "the line years of every series are out of sequence: " + std::string(kWrongYears);
  if (std::all_of(file.series.begin(), file.series.end(), tabs))
    return "tabs stand between the values of every series: " + std::string(kMisreadValues);
  return "every series has tabs between its values or line years out of sequence: " + std::string(kMisreadValues);
}

// A series whose values may be misread goes into no master: a chronology is
// one, so it fails the master; measurements fail it only when every one does.
std::optional<std::string> misreading_problem(const MasterFile& file) {
  const auto read_as_meant = [](const FileSeries& s) { return s.misreading == Misreading::none; };
  if (file.kind == decadal::SeriesKind::chronology) {
    if (read_as_meant(file.series.front())) return std::nullopt;
    return chronology_misread(file.series.front());
  }
  if (std::any_of(file.series.begin(), file.series.end(), read_as_meant)) return std::nullopt;
  return every_series_misread(file);
}

dating::ReferenceMaster reference_of(const MasterFile& file) {
  if (file.kind == decadal::SeriesKind::chronology) {
    const FileSeries& chronology = file.series.front();
    return dating::ReferenceMaster::of_chronology(chronology.first_year, chronology.values);
  }
  std::vector<dating::SeriesAsRead> series;
  for (const FileSeries& s : file.series) series.push_back({s.id, s.first_year, s.values, s.misreading});
  return dating::ReferenceMaster::of_measurements(series);
}

MasterSummary summary_of(const MasterFile& file, const dating::ReferenceMaster& reference) {
  const dating::Master& master = reference.whole();
  MasterSummary summary;
  summary.name = file.name;
  summary.kind = file.kind;
  summary.series = static_cast<int32_t>(file.series.size());
  summary.flat_series = reference.left_out().flat;
  summary.out_of_sequence = reference.left_out().out_of_sequence;
  summary.tabs = reference.left_out().tabs;
  if (file.kind == decadal::SeriesKind::chronology) summary.chronology = file.series.front().id;
  summary.first_year = master.first_year;
  summary.last_year = recordio::last_year_of(master.first_year, static_cast<int32_t>(master.values.size()));
  summary.years_with_values = dating::years_with_values(master);
  return summary;
}

}  // namespace

MasterBuild build_master(const MasterFile& file, int32_t min_overlap) {
  if (file.series.empty()) return MasterBuild{std::nullopt, "no series read"};
  if (file.kind == decadal::SeriesKind::measurement && looks_like_a_chronology(file)) {
    return MasterBuild{std::nullopt, "read as ring widths its values are mostly over " +
                                         std::to_string(static_cast<int>(kWidestPlausibleWidth)) +
                                         " mm: is it a chronology? (--master-kind crn reads one)"};
  }
  if (const std::optional<std::string> problem = misreading_problem(file)) return MasterBuild{std::nullopt, *problem};
  dating::ReferenceMaster reference = reference_of(file);
  MasterSummary summary = summary_of(file, reference);
  if (!dating::varies(reference.whole())) {
    return MasterBuild{std::nullopt, "the master does not vary from year to year: nothing can be dated against it"};
  }
  if (summary.years_with_values < min_overlap) {
    return MasterBuild{std::nullopt, "the master has " + std::to_string(summary.years_with_values) +
                                         " years with values, fewer than the overlap of " +
                                         std::to_string(min_overlap) + " years that a series needs"};
  }
  return MasterBuild{RunMaster{std::move(reference), std::move(summary)}, {}};
}

}  // namespace driver
