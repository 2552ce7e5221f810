// The texts of a series' line in the years table and the report: its
// verdict in words with the reason, and its row of the table of placements.
#include <optional>
#include <string>
#include <vector>

#include "driver/against_master/report_parts.h"
#include "driver/outputs/report_columns.h"
#include "ringmend/dating_values.h"
#include "ringmend/series_outcome.h"

namespace driver {

namespace {

using dating::Placement;
using dating::Verdict;

// Names the best placement first, then up to three rivals in the order p.rivals holds them. With
// five rivals the text names three and ends in " and 2 more".
std::string ambiguity(const Placement& p) {
  constexpr size_t kRivalsShown = 3;
  std::string text = "last year " + whole(p.best_last_year) + " (t " + two_decimals(p.t) + ")";
  for (size_t k = 0; k < p.rivals.size() && k < kRivalsShown; ++k) {
    text += " or " + whole(p.rivals[k].last_year) + " (t " + two_decimals(p.rivals[k].t) + ")";
  }
  // The subtraction is unsigned, so it may be made only once the size is known to exceed
  // kRivalsShown.
  if (p.rivals.size() > kRivalsShown) text += " and " + std::to_string(p.rivals.size() - kRivalsShown) + " more";
  return text;
}

// Why a series is not dated; empty for a dated one.
std::string reason(const dating::SeriesDating& s, const dating::DatingSettings& settings) {
  const Placement& p = s.placement;
  const std::string least = std::to_string(dating::least_overlap(settings));
  // Every case returns but too_short, which leaves the switch for the checks below it; those are
  // therefore reasons for too_short only.
  switch (p.verdict) {
    case Verdict::dated:
      return p.identical ? "identical to the master" : "";
    case Verdict::ambiguous:
      return ambiguity(p);
    // The order matters: a flat series or one without a best position has no t worth quoting, so
    // both are told before p.t is looked at. With min_t 4 and a best t of 3.2, the t is named as
    // what fell short.
    case Verdict::no_match:
      if (s.flat) return "its values do not vary";
      if (!p.has_best) return "no position could be scored";
      if (p.t < settings.min_t) return "best t " + two_decimals(p.t) + ", below " + two_decimals(settings.min_t);
      // Reached only when t is not below min_t. The z is not compared here: the text takes it that
      // z is what made the verdict no_match.
      return "best t " + two_decimals(p.t) + " stands out by z " + two_decimals(p.z) + ", below " +
             two_decimals(settings.min_z);
    case Verdict::too_short:
      break;
  }
  // Told before the counts, since without a master even a long series has no years in common with
  // it.
  if (p.no_master) return "no master left once its namesake is left out";
  if (s.values_used < dating::least_overlap(settings)) {
    return std::to_string(s.values_used) + (s.values_used == 1 ? " value" : " values") +
           ", fewer than the overlap of " + least;
  }
  // The series has values enough of its own by now, so what falls short is the stretch it shares
  // with the master.
  return "fewer than " + least + " years in common with the master at every position";
}

// The flagged segments far from a mend, which do not refuse it.
std::string flagged_apart(const dating::FoundMend& m) {
  std::string text;
  for (const dating::Segment& g : m.flagged_apart) {
    // The first segment brings its own "; flagged apart: " because mend_text appends this text
    // inside its parentheses, right after the t values. Without segments the text is empty and
    // nothing shows there.
    text += (text.empty() ? "; flagged apart: " : ", ") + whole(g.first_year) + " to " + whole(g.last_year) +
            " at lag " + signed_whole(g.best_lag);
  }
  return text;
}

std::string mend_text(const dating::FoundMend& m) {
  // Any kind other than insert is worded as a false ring, so a new MendKind would need its own
  // words here.
  const bool insert = m.mend.kind == dating::MendKind::insert;
  return std::string(insert ? "ring missing at " : "false ring at ") + whole(m.mend.year) + " (look at " +
         look_years(m) + "; t " + two_decimals(m.t_before) + " to " + two_decimals(m.t_after) + flagged_apart(m) + ")";
}

// The errors said near an end, each in its own words, joined.
std::string end_errors_text(const dating::SeriesDating& s) {
  std::string text;
  for (const dating::EndError& e : s.search.end_errors) text += (text.empty() ? "" : "; ") + end_error_text(e);
  return text;
}

// A dated series placed elsewhere whose parts disagree: kept where it
// stands when its last year is known, else moved whole and said so.
std::string whole_shift_text(const dating::SeriesDating& s) {
  const std::string shift = signed_whole(s.placement.shift);
  // verdict_text calls this only for a series kept at its own years or moved whole, so one that is
  // not moved whole is a kept one.
  if (!s.moved_whole()) {
    return std::string(s.segments_disagree ? "segments disagree" : "an end fits a year off") + ": best at shift " +
           shift + ", but with its last year known it keeps its own years";
  }
  // The errors near an end are offered as another reading of the same disagreement, hence the
  // "or".
  const std::string ends = s.search.end_errors.empty() ? "" : ", or " + end_errors_text(s);
  return "dated; segments disagree: moved whole by " + shift + ", its last year not known" + ends;
}

// The heads stand in the order of the cells: the ID, the twelve of number_cells, then the verdict.
// A column added here needs its cell at the same place in placement_row.
const Columns kPlacementColumns{
    {"ID", 8, true}, {"First", 5}, {"Last", 5}, {"r now", 6}, {"New first"}, {"New last"}, {"Shift"},
    {"r", 6},        {"t", 6},     {"z", 6},    {"Overlap"},  {"2nd first"}, {"2nd t", 6}, {"Verdict", 0, true}};

// What the verdict leaves unsaid.
std::string notes(const dating::SeriesDating& s, const std::optional<std::string>& refusal) {
  std::vector<std::string> said;
  if (s.mean_curve) said.push_back("its mean as curve: the spline was not positive");
  if (refusal) said.push_back("not in the years table: " + *refusal);
  std::string text;
  // The first note opens the parenthesis and the return closes it, so two notes share one pair and
  // no note leaves no empty pair.
  for (const std::string& note : said) text += (text.empty() ? " (" : "; ") + note;
  return text.empty() ? text : text + ")";
}

// The row's cells, as the report writes its numbers (see ringmend::placement_row).
std::vector<std::string> number_cells(const ringmend::PlacementRow& v) {
  return {whole(v.first_year), whole(v.last_year),    three_decimals(v.r_now), whole(v.new_first),
          whole(v.new_last),   signed_whole(v.shift), three_decimals(v.r),     two_decimals(v.t),
          two_decimals(v.z),   whole(v.overlap),      whole(v.second_first),   two_decimals(v.second_t)};
}

PlacementRow placement_row(const dating::SeriesDating& s, const dating::DatingSettings& settings,
                           const std::optional<std::string>& refusal) {
  std::vector<std::string> cells{one_line(s.id)};
  // The loop variable is a non-const reference so that each string can be moved out of the
  // temporary vector, which lives until the loop ends.
  for (std::string& cell : number_cells(ringmend::placement_row(s))) cells.push_back(std::move(cell));
  cells.push_back(verdict_text(s, settings) + notes(s, refusal));
  return {s.placement.verdict, std::move(cells), s.mended(), s.said_near_an_end() || s.kept_at_own_years(),
          look_lines(s)};
}

}  // namespace

// The first case that holds gives the text: a misreading, mends, errors near an end, a whole
// shift, and last the plain verdict with its reason. A misreading comes first because it puts the
// years themselves in doubt, whatever the placement found.
std::string verdict_text(const dating::SeriesDating& s, const dating::DatingSettings& settings) {
  if (s.misreading == Misreading::tabs)
    return "not dated: tabs between its values, its rings may be misread or stand at wrong years";
  if (s.misreading == Misreading::out_of_sequence)
    return "not dated: a line year out of sequence, its later rings may stand at wrong years";
  if (s.mended()) {
    std::string text;
    for (const dating::FoundMend& m : s.search.mends) text += (text.empty() ? "" : ", ") + mend_text(m);
    return s.search.end_errors.empty() ? text : text + "; " + end_errors_text(s);
  }
  if (s.said_near_an_end()) return end_errors_text(s);
  // Errors near an end count as disagreement too. A series moved whole with neither sign falls
  // through to its plain verdict.
  const bool disagree = s.segments_disagree || !s.search.end_errors.empty();
  if (s.kept_at_own_years() || (s.moved_whole() && disagree)) return whole_shift_text(s);
  const std::string why = reason(s, settings);
  // A dated series that is not identical to the master has an empty reason, so its verdict stands
  // without a colon.
  std::string text = std::string(verdict_words(s.placement.verdict)) + (why.empty() ? "" : ": " + why);
  return s.segments_disagree ? text + "; segments disagree" : text;
}

std::vector<PlacementRow> placement_rows(const DatingContext& c, const Refusals& refusals) {
  std::vector<PlacementRow> rows;
  // Series and refusals are paired by index, so refusals must hold an entry for each series, in
  // the same order.
  for (size_t k = 0; k < c.series.size(); ++k) rows.push_back(placement_row(c.series[k], c.settings, refusals[k]));
  return rows;
}

std::string placements_text(std::span<const PlacementRow> rows) {
  std::string text = kPlacementColumns.head() + "\n";
  for (const PlacementRow& row : rows) text += kPlacementColumns.line(row.cells) + "\n";
  return text;
}

std::string_view verdict_words(Verdict verdict) {
  // Going by way of the outcome gives a verdict the same word here as in the totals line.
  return ringmend::outcome_word(ringmend::outcome_of_verdict(verdict));
}

std::vector<std::string_view> placement_heads() { return kPlacementColumns.heads(); }

}  // namespace driver
