/*
 * Builds the one master that series are dated against, or gives the problem that prevents it. A
 * file passes the checks on its raw series first, then is turned into a master by its kind, and
 * the result is checked for variation and length. For measurements an index from identifier to
 * positions is kept beside the mean, so that a series can later be compared with a master that
 * lacks it. After the build only the mean's working state changes, under its lock.
 */
#include "driver/dating/dating_master.h"

#include <algorithm>
#include <optional>
#include <string>

namespace driver {

namespace {

int32_t years_with_values(const dating::Master& master) {
  return static_cast<int32_t>(std::count(master.present.begin(), master.present.end(), uint8_t{1}));
}

// True when two years with values differ.
bool varies(const dating::Master& master) {
  // The comparison is exact and skips gaps: 1.0, gap, 1.0 does not vary, while 1.0, gap, 1.2 does.
  // With one value or none there is nothing to differ, so the answer is false.
  std::optional<double> seen;
  for (size_t i = 0; i < master.values.size(); ++i) {
    if (!master.present[i]) continue;
    if (seen && master.values[i] != *seen) return true;
    seen = master.values[i];
  }
  return false;
}

// A chronology read as measurements has its index and sample counts run
// together into values of hundreds of millimetres, which no tree grows.
constexpr double kWidestPlausibleWidth = 50.0;

// Judges by the median, so a few wild values do not condemn a file. With an even count the upper
// of the two middle values is taken: 0.8, 1.1, 900, 950 gives index 2, which is 900, and so true.
// The values are copied because nth_element reorders them.
bool looks_like_a_chronology(const MasterFile& file) {
  std::vector<double> values;
  for (const FileSeries& s : file.series) values.insert(values.end(), s.values.begin(), s.values.end());
  if (values.empty()) return false;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle > kWidestPlausibleWidth;
}

constexpr std::string_view kWrongYears = "its later values may stand at wrong years";
constexpr std::string_view kMisreadValues = "its values may be misread and stand at wrong years";

std::string chronology_misread(const FileSeries& chronology) {
  if (chronology.misreading == Misreading::tabs)
    return "tabs stand between the values of the chronology " + chronology.id + ": " + std::string(kMisreadValues);
  return "the line years of the chronology " + chronology.id + " are out of sequence: " + std::string(kWrongYears);
}

// Called when no series was read as meant. If neither kind of misreading covers them all, the file
// mixes both, and the words for misread values are used.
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
  // Only the first series of a chronology file is used, so only its reading counts. front() relies
  // on build() having turned away a file without series.
  if (file.kind == decadal::SeriesKind::chronology) {
    if (read_as_meant(file.series.front())) return std::nullopt;
    return chronology_misread(file.series.front());
  }
  if (std::any_of(file.series.begin(), file.series.end(), read_as_meant)) return std::nullopt;
  return every_series_misread(file);
}

}  // namespace

// The order of the checks matters: the empty file goes first because later steps take the first
// series, and the test for a chronology comes before anything is built. Variation and overlap can
// be judged only on the finished master. With an overlap of 50, a master of 49 years with values
// is refused and one of 50 passes.
MasterBuild DatingMaster::build(const MasterFile& file, int32_t min_overlap) {
  if (file.series.empty()) return MasterBuild{std::nullopt, "no series read"};
  if (file.kind == decadal::SeriesKind::measurement && looks_like_a_chronology(file)) {
    return MasterBuild{std::nullopt, "read as ring widths its values are mostly over " +
                                         std::to_string(static_cast<int>(kWidestPlausibleWidth)) +
                                         " mm: is it a chronology? (--master-kind crn reads one)"};
  }
  if (const std::optional<std::string> problem = misreading_problem(file)) return MasterBuild{std::nullopt, *problem};
  DatingMaster built;
  built.summarise_file(file);
  if (file.kind == decadal::SeriesKind::chronology) {
    built.build_from_chronology(file);
  } else {
    built.build_from_measurements(file);
  }
  built.summarise_years();
  if (!varies(built.master_)) {
    return MasterBuild{std::nullopt, "the master does not vary from year to year: nothing can be dated against it"};
  }
  if (built.summary_.years_with_values < min_overlap) {
    return MasterBuild{std::nullopt, "the master has " + std::to_string(built.summary_.years_with_values) +
                                         " years with values, fewer than the overlap of " +
                                         std::to_string(min_overlap) + " years that a series needs"};
  }
  return MasterBuild{std::move(built), {}};
}

void DatingMaster::summarise_file(const MasterFile& file) {
  summary_.name = file.name;
  summary_.kind = file.kind;
  summary_.series = static_cast<int32_t>(file.series.size());
}

void DatingMaster::summarise_years() {
  summary_.first_year = master_.first_year;
  // The last year is inclusive: 3 values from 1900 end at 1902. The sum is made in 64 bits so that
  // it cannot overflow before the 1 is taken off.
  summary_.last_year =
      static_cast<int32_t>(int64_t{master_.first_year} + static_cast<int64_t>(master_.values.size()) - 1);
  summary_.years_with_values = years_with_values(master_);
}

void DatingMaster::build_from_measurements(const MasterFile& file) {
  std::vector<dating::PreparedSeries> series;
  for (const FileSeries& s : file.series) {
    if (s.misreading != Misreading::none) {
      // A misread series is counted but gets no entry in by_id_, so has_series() is false for its
      // name unless another series bears it.
      ++(s.misreading == Misreading::tabs ? summary_.tabs : summary_.out_of_sequence);
      continue;
    }
    // Taken before the push, size() is the position the series is about to get among those kept,
    // not its place in the file: if the first of three is skipped, the second gets 0 and the third
    // 1. Series that share an identifier gather in one list and are left out together. A flat
    // series keeps its position too, so the indices stay true.
    by_id_[s.id].push_back(series.size());
    series.push_back(dating::prepare_read_series(s.first_year, s.values));
    if (series.back().flat) ++summary_.flat_series;
  }
  mean_.emplace(series);
  master_ = mean_->master();
}

// Leaves mean_ and by_id_ empty, so master_for() gives the whole master for any identifier.
void DatingMaster::build_from_chronology(const MasterFile& file) {
  const FileSeries& chronology = file.series.front();
  summary_.chronology = chronology.id;
  master_ = dating::chronology_master(chronology.first_year, chronology.values);
}

// The result refers either to this object's master or to `without`, so the caller must keep both
// alive while using it. An identifier that is not found returns before the lock and before mean_
// is touched, which is empty for a chronology.
const dating::Master& DatingMaster::master_for(std::string_view id, dating::Master& without) const {
  const auto found = by_id_.find(id);
  if (found == by_id_.end()) return master_;
  std::lock_guard hold(*mean_lock_);
  // Copied while the lock is held, since the next call for another series may overwrite what the
  // mean lends.
  without = mean_->without(found->second);
  return without;
}

}  // namespace driver
