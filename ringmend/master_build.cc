/*
 * Builds the master that series are dated against, or says why there is none. Both entry points
 * end in build_master_of, which runs its checks in a fixed order and gives back the first problem
 * met. The cheap checks on the values and their reading come before the master is made; those on
 * its variation and its years need the finished master. A refusal carries a problem and its text
 * but no master.
 */
#include "ringmend/master_build.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "recordio/trim.h"
#include "recordio/year_arithmetic.h"

namespace ringmend {

namespace {

using dating::SeriesAsRead;

// The median of the values (the one at half their count, once sorted) is
// over the width when at least the rest from there on are: they are counted
// rather than sorted, so that a master's values are held once.
bool looks_like_a_chronology(std::span<const SeriesAsRead> series) {
  size_t values = 0, over = 0;
  for (const SeriesAsRead& s : series) {
    values += s.widths.size();
    over += static_cast<size_t>(
        std::count_if(s.widths.begin(), s.widths.end(), [](double v) { return v > kWidestPlausibleWidth; }));
  }
  // Of 5 values 3 must be over the width, of 4 values 2. Without any value the answer is no,
  // though zero would otherwise reach zero.
  return values > 0 && over >= values - values / 2;
}

constexpr std::string_view kWrongYears = "its later values may stand at wrong years";
constexpr std::string_view kMisreadValues = "its values may be misread and stand at wrong years";

std::string chronology_misread(const SeriesAsRead& chronology) {
  const std::string id(chronology.id);
  if (chronology.misreading == Misreading::tabs)
    return "tabs stand between the values of the chronology " + id + ": " + std::string(kMisreadValues);
  return "the line years of the chronology " + id + " are out of sequence: " + std::string(kWrongYears);
}

// Called when no series was read as meant, so a list that is neither all tabs nor all out of
// sequence is a mix of both, and the last text serves it.
std::string every_series_misread(std::span<const SeriesAsRead> series) {
  const auto tabs = [](const SeriesAsRead& s) { return s.misreading == Misreading::tabs; };
  const auto out_of_sequence = [](const SeriesAsRead& s) { return s.misreading == Misreading::out_of_sequence; };
  if (std::all_of(series.begin(), series.end(), out_of_sequence))
    return "the line years of every series are out of sequence: " + std::string(kWrongYears);
  if (std::all_of(series.begin(), series.end(), tabs))
    return "tabs stand between the values of every series: " + std::string(kMisreadValues);
  return "every series has tabs between its values or line years out of sequence: " + std::string(kMisreadValues);
}

// A series whose values may be misread goes into no master: a chronology is
// one, so it fails the master; measurements fail it only when every one does.
std::optional<std::string> misreading_problem(std::span<const SeriesAsRead> series, Kind kind) {
  const auto read_as_meant = [](const SeriesAsRead& s) { return s.misreading == Misreading::none; };
  if (kind == Kind::chronology) {
    // Taking the first series relies on build_master_of having refused an empty list. Later series
    // of a chronology are not looked at, here or in reference_of.
    if (read_as_meant(series.front())) return std::nullopt;
    return chronology_misread(series.front());
  }
  if (std::any_of(series.begin(), series.end(), read_as_meant)) return std::nullopt;
  return every_series_misread(series);
}

dating::ReferenceMaster reference_of(std::span<const SeriesAsRead> series, Kind kind) {
  if (kind == Kind::chronology) {
    return dating::ReferenceMaster::of_chronology(series.front().first_year, series.front().widths);
  }
  return dating::ReferenceMaster::of_measurements(series);
}

Master master_of(std::span<const SeriesAsRead> series, Kind kind, const std::string& name) {
  dating::ReferenceMaster reference = reference_of(series, kind);
  // Taken before the reference is moved into the Master below.
  const dating::ReferenceMaster::LeftOut left_out = reference.left_out();
  const std::string chronology(kind == Kind::chronology ? series.front().id : std::string_view());
  Master m{std::move(reference), name, kind, static_cast<int32_t>(series.size()), left_out, chronology};
  const dating::Master& master = m.reference.whole();
  m.first_year = master.first_year;
  // Counts the span of the master from its first year, gaps included, whereas years_with_values is
  // the figure that the overlap is held against.
  m.last_year = recordio::last_year_of(master.first_year, static_cast<int32_t>(master.values.size()));
  m.years_with_values = dating::years_with_values(master);
  return m;
}

// The one way a build is refused, so that a problem always comes with its text and without a
// master.
MasterBuild refused(MasterProblem problem, std::string why) { return {std::nullopt, problem, std::move(why)}; }

}  // namespace

MasterBuild build_master_of(std::span<const SeriesAsRead> series, Kind kind, const std::string& name,
                            int32_t min_overlap) {
  if (series.empty()) return refused(MasterProblem::no_series, "no series read");
  // Asked before the misreading, so that a file given as the wrong kind is told so even when its
  // line years are out of sequence too. A chronology given as one skips this test.
  if (kind == Kind::measurement && looks_like_a_chronology(series)) {
    return refused(MasterProblem::looks_like_a_chronology, "read as ring widths its values are mostly over " +
                                                               std::to_string(static_cast<int>(kWidestPlausibleWidth)) +
                                                               " mm: is it a chronology?");
  }
  if (const std::optional<std::string> problem = misreading_problem(series, kind)) {
    return refused(MasterProblem::misread, *problem);
  }
  Master master = master_of(series, kind, name);
  // Comes before the count of years, so a short master that does not vary is refused for not
  // varying.
  if (!dating::varies(master.reference.whole())) {
    return refused(MasterProblem::does_not_vary,
                   "the master does not vary from year to year: nothing can be dated against it");
  }
  // A master with exactly the overlap passes: with an overlap of 30, 30 years will do and 29 are
  // refused.
  if (master.years_with_values < min_overlap) {
    return refused(MasterProblem::too_few_years, "the master has " + std::to_string(master.years_with_values) +
                                                     " years with values, fewer than the overlap of " +
                                                     std::to_string(min_overlap) + " years that a series needs");
  }
  return {std::move(master), MasterProblem::none, {}};
}

MasterBuild build_master(std::span<const Series> series, Kind kind, const std::string& name, int32_t min_overlap) {
  std::vector<std::vector<double>> widths;
  std::vector<SeriesAsRead> as_read;
  widths.reserve(series.size());
  for (const Series& s : series) {
    // The values are copied as doubles into vectors that live until build_master_of has returned,
    // and the id loses its blanks; from there on series in memory meet the same checks as those
    // read from a file.
    widths.emplace_back(s.values.begin(), s.values.end());
    as_read.push_back({recordio::trim_blanks(s.id), s.first_year, widths.back(), s.misreading});
  }
  return build_master_of(as_read, kind, name, min_overlap);
}

}  // namespace ringmend
