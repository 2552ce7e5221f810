/*
 * Turns the dating results of one file into its output texts: a years table that can be read back,
 * a table of placements and a report for reading. dating_texts drives it all: it first settles
 * which dated series the years table cannot carry, then hands those refusals, held by index beside
 * the series, to both the years table and the placement rows. Verdict wording comes from one
 * place, so both texts give the same reason for a series. Nothing here computes a date or writes a
 * file; the results are only read and put into words.
 */
#include "driver/dating/dating_report.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "dating/autoregression.h"
#include "dating/critical_r.h"
#include "dating/spline.h"
#include "decadal/line_years.h"
#include "driver/outputs/report_columns.h"
#include "driver/tables/years_table.h"

namespace driver {

namespace {

using dating::Placement;
using dating::Verdict;

using Refusals = std::vector<std::optional<std::string>>;

// A name as given may hold line ends, which would break the line it is in.
std::string one_line(std::string_view text) {
  std::string line(text);
  const auto line_end = [](char c) { return c == '\n' || c == '\r'; };
  std::replace_if(line.begin(), line.end(), line_end, '?');
  return line;
}

int32_t count_of(std::span<const SeriesDating> series, Verdict verdict) {
  const auto has = [&](const SeriesDating& s) { return s.placement.verdict == verdict; };
  return static_cast<int32_t>(std::count_if(series.begin(), series.end(), has));
}

// The reason given for an ambiguous verdict: the best year, then at most three rivals in the order
// they are held. With five rivals the text names three and ends in "and 2 more".
std::string ambiguity(const Placement& p) {
  constexpr size_t kRivalsShown = 3;
  std::string text = "last year " + whole(p.best_last_year) + " (t " + two_decimals(p.t) + ")";
  for (size_t k = 0; k < p.rivals.size() && k < kRivalsShown; ++k) {
    text += " or " + whole(p.rivals[k].last_year) + " (t " + two_decimals(p.rivals[k].t) + ")";
  }
  if (p.rivals.size() > kRivalsShown) text += " and " + std::to_string(p.rivals.size() - kRivalsShown) + " more";
  return text;
}

// Why a series is not dated; empty for a dated one.
std::string reason(const SeriesDating& s, const dating::DatingSettings& settings) {
  const Placement& p = s.placement;
  // This is the overlap that least_overlap derives from the settings, the figure settings_lines
  // prints too, so a reason and the report's settings quote the same number.
  const std::string least = std::to_string(dating::least_overlap(settings));
  switch (p.verdict) {
    case Verdict::dated:
      return "";
    case Verdict::ambiguous:
      return ambiguity(p);
    case Verdict::no_match:
      // The order matters: p.t and p.z say something only once a position was scored, so a flat
      // series and a missing best are ruled out first. A z is blamed only when t has passed its
      // own limit.
      if (s.flat) return "its values do not vary";
      if (!p.has_best) return "no position could be scored";
      if (p.t < settings.min_t) return "best t " + two_decimals(p.t) + ", below " + two_decimals(settings.min_t);
      return "best t " + two_decimals(p.t) + " stands out by z " + two_decimals(p.z) + ", below " +
             two_decimals(settings.min_z);
    // Leaves the switch for the reasons below, which only a too_short verdict reaches.
    case Verdict::too_short:
      break;
  }
  // Tested before the count, because without a master even a long series has nothing to overlap
  // with, and its length would be the wrong reason.
  if (p.no_master) return "no master left once its namesake is left out";
  if (s.count < dating::least_overlap(settings)) {
    return std::to_string(s.count) + (s.count == 1 ? " value" : " values") + ", fewer than the overlap of " + least;
  }
  // Here the series itself is long enough: 40 values with a least overlap of 30 can still share
  // fewer than 30 years with the master wherever they are put.
  return "fewer than " + least + " years in common with the master at every position";
}

// The verdict with its reason, as both files give it.
std::string verdict_text(const SeriesDating& s, const dating::DatingSettings& settings) {
  const std::string why = reason(s, settings);
  return std::string(verdict_words(s.placement.verdict)) + (why.empty() ? "" : ": " + why);
}

// The identifier goes in unaltered, without one_line, since the table is looked up by it. Short
// ones are padded to eight characters and longer ones are not cut: "ABC" is followed by five
// spaces of padding, then the two that part it from the year.
std::string table_line(const SeriesDating& s) {
  constexpr size_t kIdWidth = 8;
  std::string line = s.id;
  // The size is compared before subtracting because both are unsigned: for a longer identifier the
  // difference would wrap to a huge count.
  line.append(s.id.size() < kIdWidth ? kIdWidth - s.id.size() : 0, ' ');
  return line + "  " + whole(s.placement.best_last_year);
}

// Why a dated series cannot have its line in the years table, if it cannot:
// the table must give its year to it and to no other series.
std::optional<std::string> table_refusal(const SeriesDating& s, size_t same_id) {
  if (s.id.empty()) return "a blank identifier cannot be named in a years table";
  // The count covers every series of the file, dated or not, because a line for this identifier
  // would apply to its undated namesake as well.
  if (same_id > 1) return std::to_string(same_id) + " series of the file have this identifier";
  // A count of 0 is raised to 1, so the range tested always covers at least one year.
  const decadal::LineYears years = decadal::line_years(s.placement.best_first_year, std::max(s.count, int32_t{1}));
  if (!decadal::fits_year_columns(years.first) || !decadal::fits_year_columns(years.last)) {
    return "no decadal file can hold its years";
  }
  // A trial run in a table of its own: the very line that would be written is added and the
  // identifier looked up again. The series is refused if the line is rejected or the year does not
  // come back the same.
  YearsTable check;
  if (check.add_line(1, table_line(s)) || check.year_for(s.id) != s.placement.best_last_year) {
    return "a years table cannot name this identifier";
  }
  return std::nullopt;
}

// Gives one entry per series, in the same order, so that callers can index both by k. An undated
// series gets nullopt too; an empty entry therefore means "in the table" only together with a
// dated verdict.
Refusals table_refusals(std::span<const SeriesDating> series) {
  std::map<std::string_view, size_t> uses;
  // All uses are counted before the first refusal is decided, or the first of two namesakes would
  // pass as unique. The keys are views of the identifiers in the series, which outlive the map.
  for (const SeriesDating& s : series) ++uses[s.id];
  Refusals refusals;
  for (const SeriesDating& s : series) {
    refusals.push_back(s.placement.verdict == Verdict::dated ? table_refusal(s, uses[s.id]) : std::nullopt);
  }
  return refusals;
}

std::string dates_text(const DatingContext& c, const Refusals& refusals, int32_t dated) {
  std::string text = "# New last years of " + one_line(c.file) + ", dated against " + one_line(c.master.name) +
                     ": identifier and year, for ringmend --years\n";
  // The number counts verdicts, not lines: a dated series that the table refuses is included, so
  // fewer lines than this may follow.
  text += "# " + std::to_string(dated) + " of " + std::to_string(c.series.size()) +
          " series dated; each other series is named on a line like this one, with the reason\n";
  for (size_t k = 0; k < c.series.size(); ++k) {
    const SeriesDating& s = c.series[k];
    if (s.placement.verdict != Verdict::dated) {
      // one_line is needed here because a line end inside the identifier would start a new line
      // without the "#", to be read as an entry.
      text += "# " + one_line(s.id) + " " + verdict_text(s, c.settings) + "\n";
    } else if (refusals[k]) {
      text += "# " + one_line(s.id) + " dated, last year " + whole(s.placement.best_last_year) +
              ", but not in this table: " + *refusals[k] + "\n";
    } else {
      text += table_line(s) + "\n";
    }
  }
  return text;
}

std::string master_line(const MasterSummary& m) {
  std::string line = "Master: " + one_line(m.name) + ", ";
  if (m.kind == decadal::SeriesKind::chronology) {
    line += "the chronology " + one_line(m.chronology);
    if (m.series > 1) line += " (the first of " + std::to_string(m.series) + " series in the file)";
  } else {
    // Flat series are taken off the total: 12 series with 2 flat ones read as the mean of 10, with
    // 2 more left out.
    line += "the biweight mean of " + std::to_string(m.series - m.flat_series) + " measurement series";
    if (m.flat_series > 0) line += " (" + std::to_string(m.flat_series) + " more without variation left out)";
  }
  line += ", " + whole(m.first_year) + " to " + whole(m.last_year);
  return line + ", " + std::to_string(m.years_with_values) + " years with values\n";
}

std::string method_lines(const MasterSummary& m) {
  const std::string spline = std::to_string(static_cast<int>(dating::kStandardWavelength));
  const std::string orders = "0 to " + std::to_string(dating::kMaxOrder);
  std::string text = "Every series, of the master and of the file, is detrended by a " + spline +
                     "-year spline, indexed (value over curve) and\n";
  text += "prewhitened (an autoregressive model by Yule-Walker, of the order from " + orders + " that AIC chooses).\n";
  if (m.kind == decadal::SeriesKind::measurement) {
    text += "A series of the master with the identifier of the series dated is left out of the master for it.\n";
  }
  return text;
}

std::string settings_lines(const dating::DatingSettings& s) {
  const std::string overlap = std::to_string(dating::least_overlap(s));
  const std::string t = two_decimals(s.min_t);
  const std::string margin = two_decimals(s.min_margin);
  const std::string z = two_decimals(s.min_z);
  return "Settings: --min-overlap " + overlap + ", --min-t " + t + ", --min-margin " + margin + ", --min-z " + z +
         "\nDated: at least " + overlap + " years in common with the master, t at least " + t + " and z at least " +
         z + " at the best position,\nand no other position within " + margin + " of its t.\n";
}

std::string heading(const DatingContext& c) {
  return "Dating of " + one_line(c.file) + " against the master " + one_line(c.master.name) + "\n\n" +
         master_line(c.master) + method_lines(c.master) + settings_lines(c.settings);
}

// The order here is the order of the cells in placement_row; a column added, dropped or moved must
// change in both, or values end up under the wrong head.
const Columns kPlacementColumns{
    {"ID", 8, true}, {"First", 5}, {"Last", 5}, {"New first"}, {"New last"}, {"Shift"},           {"r", 5},
    {"t", 6},        {"z", 6},     {"Overlap"}, {"2nd first"}, {"2nd t", 6}, {"Verdict", 0, true}};

// What the verdict leaves unsaid.
std::string notes(const SeriesDating& s, const std::optional<std::string>& refusal) {
  // Notes are gathered first, then joined in one pair of brackets. The leading space lets the
  // result follow the verdict directly, and without notes it is empty.
  std::vector<std::string> said;
  if (s.left_out) said.push_back("its namesake left out of the master");
  if (s.mean_curve) said.push_back("its mean as curve: the spline was not positive");
  if (refusal) said.push_back("not in the years table: " + *refusal);
  std::string text;
  for (const std::string& note : said) text += (text.empty() ? " (" : "; ") + note;
  return text.empty() ? text : text + ")";
}

PlacementRow placement_row(const SeriesDating& s, const dating::DatingSettings& settings,
                           const std::optional<std::string>& refusal) {
  const Placement& p = s.placement;
  // The best and the second-best position have separate flags, since a series can have a best
  // position and no second.
  const bool best = p.has_best;
  return {p.verdict,
          {one_line(s.id), whole(s.first_year), whole(s.last_year()), whole(where<int64_t>(best, p.best_first_year)),
           whole(where<int64_t>(best, p.best_last_year)), signed_whole(where<int64_t>(best, p.shift)),
           two_decimals(where(best, p.r)), two_decimals(where(best, p.t)), two_decimals(where(best, p.z)),
           whole(where<int64_t>(best, p.overlap)), whole(where<int64_t>(p.has_second, p.second_first_year)),
           two_decimals(where(p.has_second, p.second_t)), verdict_text(s, settings) + notes(s, refusal)}};
}

std::vector<PlacementRow> placement_rows(const DatingContext& c, const Refusals& refusals) {
  std::vector<PlacementRow> rows;
  for (size_t k = 0; k < c.series.size(); ++k) rows.push_back(placement_row(c.series[k], c.settings, refusals[k]));
  return rows;
}

std::string placements_text(std::span<const PlacementRow> rows) {
  std::string text = kPlacementColumns.head() + "\n";
  for (const PlacementRow& row : rows) text += kPlacementColumns.line(row.cells) + "\n";
  return text;
}

std::string totals_line(std::span<const SeriesDating> series) {
  std::string line = std::to_string(series.size()) + " series:";
  const char* separator = " ";
  // A verdict with no series is still listed, as in "8 series: 5 dated, 1 ambiguous, 2 no match, 0
  // too short".
  for (Verdict v : {Verdict::dated, Verdict::ambiguous, Verdict::no_match, Verdict::too_short}) {
    line += separator + std::to_string(count_of(series, v)) + " " + std::string(verdict_words(v));
    separator = ", ";
  }
  return line + "\n";
}

std::string segments_heading(const dating::SegmentSettings& s) {
  // The lags run the same distance both ways: a max_lag of 10 gives "-10 to +10".
  const std::string lags = std::to_string(-s.max_lag) + " to +" + std::to_string(s.max_lag);
  const std::string critical_r = two_decimals(dating::critical_r(s.length, s.p));
  return "Segment check of every series at its years in the file: " + std::to_string(s.length) +
         "-year segments from every year divisible by " + std::to_string(s.step) +
         ",\neach against the master at lags " + lags +
         ". At lag L the series' year Y meets the master's year Y + L:\n"
         "a negative lag marks a ring missing from the series, a positive one a false ring.\n"
         "Flag A: r at lag 0 below " + critical_r + ", the critical r of p = " + two_decimals(s.p) +
         " (one-tailed);\nflag B: another lag gives a higher r (the best lag and its r shown).\n";
}

const Columns kSegmentColumns{{"From", 6}, {"To", 6}, {"r", 5}, {"Flags", 5, true}, {"Best lag"}, {"Its r", 5}};

// The years shown are those in the file, not the proposed ones, even for a series dated elsewhere.
std::string segment_text(const SeriesDating& s) {
  std::string text = one_line(s.id) + "  " + whole(s.first_year) + " to " + whole(s.last_year());
  if (s.segments.segments.empty()) return text + ": no segment within the years it shares with the master\n";
  text += "\n  " + kSegmentColumns.head() + "\n";
  for (const dating::Segment& g : s.segments.segments) {
    const std::string flags = g.flag_a && g.flag_b ? "A B" : g.flag_a ? "A" : g.flag_b ? "B" : "";
    const std::string line =
        kSegmentColumns.line({whole(g.first_year), whole(g.last_year), two_decimals(g.r), flags,
                              signed_whole(where<int64_t>(g.flag_b, g.best_lag)),
                              two_decimals(where(g.flag_b, g.best_lag_r))});
    text += "  " + line + "\n";
  }
  return text;
}

}  // namespace

std::string_view verdict_words(Verdict verdict) {
  switch (verdict) {
    case Verdict::dated:
      return "dated";
    case Verdict::ambiguous:
      return "ambiguous";
    case Verdict::no_match:
      return "no match";
    case Verdict::too_short:
      // Leaves the switch for the return below it, so the function returns a value on every path.
      break;
  }
  return "too short";
}

std::vector<std::string_view> placement_heads() { return kPlacementColumns.heads(); }

DatingTexts dating_texts(const DatingContext& context) {
  DatingTexts texts;
  texts.dated = count_of(context.series, Verdict::dated);
  // Must come before dates_text and placement_rows, which both index into it; the rows in turn
  // must exist before their text, and that text before the report that includes it.
  const Refusals refusals = table_refusals(context.series);
  texts.dates = dates_text(context, refusals, texts.dated);
  texts.placement_rows = placement_rows(context, refusals);
  texts.placements = placements_text(texts.placement_rows);
  texts.report = heading(context);
  texts.report += "\nPlacements: the years in the file; the best position (proposed when dated), the shift to it, "
                  "its r, t, z\nand years in common; the second-best position and its t; the verdict.\n";
  texts.report += texts.placements + totals_line(context.series) + "\n" + segments_heading(context.segments);
  // The line feed put before each series leaves a blank line between its block and the one above,
  // which already ends its own last line.
  for (const SeriesDating& s : context.series) texts.report.append("\n").append(segment_text(s));
  return texts;
}

}  // namespace driver
