#include "driver/against_master/dating_report.h"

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
#include "driver/version.h"

namespace driver {

namespace {

using dating::Placement;
using dating::Verdict;

using Refusals = std::vector<std::optional<std::string>>;

// What a series came to, as the totals count it.
enum class Outcome { dated, ambiguous, no_match, too_short, mended, out_of_sequence, tabs };

Outcome outcome_of_verdict(Verdict verdict) {
  switch (verdict) {
    case Verdict::dated:
      return Outcome::dated;
    case Verdict::ambiguous:
      return Outcome::ambiguous;
    case Verdict::no_match:
      return Outcome::no_match;
    case Verdict::too_short:
      break;
  }
  return Outcome::too_short;
}

Outcome outcome_of(const dating::SeriesDating& s) {
  if (s.misreading == Misreading::tabs) return Outcome::tabs;
  if (s.misreading == Misreading::out_of_sequence) return Outcome::out_of_sequence;
  if (s.mended()) return Outcome::mended;
  return outcome_of_verdict(s.placement.verdict);
}

int32_t count_of(std::span<const dating::SeriesDating> series, Outcome outcome) {
  const auto has = [&](const dating::SeriesDating& s) { return outcome_of(s) == outcome; };
  return static_cast<int32_t>(std::count_if(series.begin(), series.end(), has));
}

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
std::string reason(const dating::SeriesDating& s, const dating::DatingSettings& settings) {
  const Placement& p = s.placement;
  const std::string least = std::to_string(dating::least_overlap(settings));
  switch (p.verdict) {
    case Verdict::dated:
      return p.identical ? "identical to the master" : "";
    case Verdict::ambiguous:
      return ambiguity(p);
    case Verdict::no_match:
      if (s.flat) return "its values do not vary";
      if (!p.has_best) return "no position could be scored";
      if (p.t < settings.min_t) return "best t " + two_decimals(p.t) + ", below " + two_decimals(settings.min_t);
      return "best t " + two_decimals(p.t) + " stands out by z " + two_decimals(p.z) + ", below " +
             two_decimals(settings.min_z);
    case Verdict::too_short:
      break;
  }
  if (p.no_master) return "no master left once its namesake is left out";
  if (s.values_used < dating::least_overlap(settings)) {
    return std::to_string(s.values_used) + (s.values_used == 1 ? " value" : " values") +
           ", fewer than the overlap of " + least;
  }
  return "fewer than " + least + " years in common with the master at every position";
}

std::string mend_text(const dating::FoundMend& m) {
  const bool insert = m.mend.kind == dating::MendKind::insert;
  return std::string(insert ? "ring missing at " : "false ring at ") + whole(m.mend.year) + " (look at " +
         whole(m.look_first) + " to " + whole(m.look_last) + ", t " + two_decimals(m.t_before) + " to " +
         two_decimals(m.t_after) + ")";
}

// The verdict with its reason, as both files give it.
std::string verdict_text(const dating::SeriesDating& s, const dating::DatingSettings& settings) {
  if (s.misreading == Misreading::tabs)
    return "not dated: tabs between its values, its rings may be misread or stand at wrong years";
  if (s.misreading == Misreading::out_of_sequence)
    return "not dated: a line year out of sequence, its later rings may stand at wrong years";
  if (s.mended()) {
    std::string text;
    for (const dating::FoundMend& m : s.search.mends) text += (text.empty() ? "" : ", ") + mend_text(m);
    return text;
  }
  const std::string why = reason(s, settings);
  std::string text = std::string(verdict_words(s.placement.verdict)) + (why.empty() ? "" : ": " + why);
  return s.segments_disagree ? text + "; segments disagree" : text;
}

std::string table_line(const dating::SeriesDating& s) {
  constexpr size_t kIdWidth = 8;
  std::string line = s.id;
  line.append(s.id.size() < kIdWidth ? kIdWidth - s.id.size() : 0, ' ');
  return line + "  " + whole(s.new_last_year());
}

// Why a series with new years cannot have its line in the years table, if
// it cannot: the table must give its year to it and to no other series.
std::optional<std::string> table_refusal(const dating::SeriesDating& s, size_t same_id) {
  if (s.id.empty()) return "a blank identifier cannot be named in a years table";
  if (same_id > 1) return std::to_string(same_id) + " series of the file have this identifier";
  const int32_t count = std::max(s.new_count(), int32_t{1});
  const decadal::LineYears years =
      decadal::line_years(static_cast<int32_t>(int64_t{s.new_last_year()} - count + 1), count);
  if (!decadal::fits_year_columns(years.first) || !decadal::fits_year_columns(years.last)) {
    return "no decadal file can hold its years";
  }
  YearsTable check;
  if (check.add_line(1, table_line(s)) || check.year_for(s.id) != s.new_last_year()) {
    return "a years table cannot name this identifier";
  }
  return std::nullopt;
}

Refusals table_refusals(std::span<const dating::SeriesDating> series) {
  std::map<std::string_view, size_t> uses;
  for (const dating::SeriesDating& s : series) ++uses[s.id];
  Refusals refusals;
  for (const dating::SeriesDating& s : series) {
    refusals.push_back(s.has_new_years() ? table_refusal(s, uses[s.id]) : std::nullopt);
  }
  return refusals;
}

std::string dates_text(const DatingContext& c, const Refusals& refusals, int32_t dated) {
  std::string text = "# New last years of " + one_line(c.file) + ", dated against " + one_line(c.master.name) +
                     ": identifier and year, for ringmend --years\n";
  text += "# " + std::to_string(dated) + " of " + std::to_string(c.series.size()) +
          " series dated; each other series is named on a line like this one, with the reason\n";
  for (size_t k = 0; k < c.series.size(); ++k) {
    const dating::SeriesDating& s = c.series[k];
    if (!s.has_new_years()) {
      text += "# " + one_line(s.id) + " " + verdict_text(s, c.settings) + "\n";
    } else if (refusals[k]) {
      text += "# " + one_line(s.id) + " " + verdict_text(s, c.settings) + ", last year " + whole(s.new_last_year()) +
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
    const int32_t in_master = m.series - m.flat_series - m.out_of_sequence - m.tabs;
    line += "the biweight mean of " + std::to_string(in_master) + " measurement series";
    if (m.flat_series > 0) line += " (" + std::to_string(m.flat_series) + " more without variation left out)";
    if (m.out_of_sequence > 0) {
      line += " (" + std::to_string(m.out_of_sequence) + " more whose line years are out of sequence left out)";
    }
    if (m.tabs > 0) line += " (" + std::to_string(m.tabs) + " more with tabs between their values left out)";
  }
  line += ", " + whole(m.first_year) + " to " + whole(m.last_year);
  return line + ", " + std::to_string(m.years_with_values) + " years with values\n";
}

std::string method_lines(const MasterSummary& m, bool left_out) {
  const std::string spline = std::to_string(static_cast<int>(dating::kStandardWavelength));
  const std::string orders = "0 to " + std::to_string(dating::kMaxOrder);
  std::string text = "Every series, of the master and of the file, is detrended by a " + spline +
                     "-year spline, indexed (value over curve) and\n";
  text += "prewhitened (an autoregressive model by Yule-Walker, of the order from " + orders + " that AIC chooses).\n";
  if (m.kind == decadal::SeriesKind::measurement && left_out) {
    text += "The series' namesake is left out of the master: each series meets the master of the others.\n";
  }
  return text;
}

std::string settings_lines(const dating::DatingSettings& s, double min_gain) {
  const std::string overlap = std::to_string(dating::least_overlap(s));
  const std::string t = two_decimals(s.min_t);
  const std::string margin = two_decimals(s.min_margin);
  const std::string z = two_decimals(s.min_z);
  return "Settings: --min-overlap " + overlap + ", --min-t " + t + ", --min-margin " + margin + ", --min-z " + z +
         ", --min-gain " + two_decimals(min_gain) + "\nDated: at least " + overlap +
         " years in common with the master, t at least " + t + " and z at least " + z +
         " at the best position,\nand no other position within " + margin +
         " of its t. A ring missing or false is proposed when mending the series\nraises its t by " +
         two_decimals(min_gain) + " and the mended series dates with its outer end where it fits.\n";
}

std::string heading(const DatingContext& c) {
  const bool left_out = std::any_of(c.series.begin(), c.series.end(), [](const dating::SeriesDating& s) { return s.left_out; });
  const std::string run = c.check ? "ringmend " + std::string(kVersion) + ", run on " + c.check->date + "\n" : "";
  return "Dating of " + one_line(c.file) + " against the master " + one_line(c.master.name) + "\n" + run + "\n" +
         master_line(c.master) + method_lines(c.master, left_out) + settings_lines(c.settings, c.min_gain);
}

const Columns kPlacementColumns{{"ID", 8, true}, {"First", 5}, {"Last", 5},    {"r now", 6},  {"New first"},
                                {"New last"},    {"Shift"},    {"r", 6},       {"t", 6},      {"z", 6},
                                {"Overlap"},     {"2nd first"}, {"2nd t", 6},  {"Verdict", 0, true}};

// What the verdict leaves unsaid.
std::string notes(const dating::SeriesDating& s, const std::optional<std::string>& refusal) {
  std::vector<std::string> said;
  if (s.mean_curve) said.push_back("its mean as curve: the spline was not positive");
  if (refusal) said.push_back("not in the years table: " + *refusal);
  std::string text;
  for (const std::string& note : said) text += (text.empty() ? " (" : "; ") + note;
  return text.empty() ? text : text + ")";
}

// The cells from "New first" to "2nd t": of the best position, or of the
// series as its mends write it. A series identical to the master has no t or z worth a number.
std::vector<std::string> position_cells(const dating::SeriesDating& s) {
  const Placement& p = s.placement;
  if (s.mended()) {
    const dating::PositionScore& score = *s.mended_score;
    const int64_t last = s.new_last_year();
    return {whole(last - s.new_count() + 1), whole(last), signed_whole(s.search.mends.back().shift),
            three_decimals(score.r), two_decimals(score.t), "-", whole(score.overlap), "-", "-"};
  }
  const bool best = p.has_best;
  const bool scores = best && !p.identical;
  return {whole(where<int64_t>(best, p.best_first_year)), whole(where<int64_t>(best, p.best_last_year)),
          signed_whole(where<int64_t>(best, p.shift)), three_decimals(where(best, p.r)),
          two_decimals(where(scores, p.t)), two_decimals(where(scores, p.z)), whole(where<int64_t>(best, p.overlap)),
          whole(where<int64_t>(p.has_second, p.second_first_year)), two_decimals(where(p.has_second, p.second_t))};
}

PlacementRow placement_row(const dating::SeriesDating& s, const dating::DatingSettings& settings,
                           const std::optional<std::string>& refusal) {
  std::vector<std::string> cells{one_line(s.id), whole(s.first_year), whole(s.last_year()), three_decimals(s.r_here)};
  for (std::string& cell : position_cells(s)) cells.push_back(std::move(cell));
  cells.push_back(verdict_text(s, settings) + notes(s, refusal));
  return {s.placement.verdict, std::move(cells), s.mended()};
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

std::string totals_line(std::span<const dating::SeriesDating> series) {
  std::string line = std::to_string(series.size()) + " series:";
  const char* separator = " ";
  for (Verdict v : {Verdict::dated, Verdict::ambiguous, Verdict::no_match, Verdict::too_short}) {
    line += separator + std::to_string(count_of(series, outcome_of_verdict(v))) + " " + std::string(verdict_words(v));
    separator = ", ";
  }
  if (const int32_t mended = count_of(series, Outcome::mended)) line += ", " + std::to_string(mended) + " to mend";
  if (const int32_t broken = count_of(series, Outcome::out_of_sequence)) {
    line += ", " + std::to_string(broken) + " out of sequence";
  }
  if (const int32_t tabs = count_of(series, Outcome::tabs)) line += ", " + std::to_string(tabs) + " with tabs";
  return line + "\n";
}

}  // namespace

std::string one_line(std::string_view text) {
  std::string line(text);
  const auto line_end = [](char c) { return c == '\n' || c == '\r'; };
  std::replace_if(line.begin(), line.end(), line_end, '?');
  return line;
}

std::string_view verdict_words(Verdict verdict) {
  // In the order of dating::Verdict.
  constexpr std::string_view kWords[] = {"dated", "ambiguous", "no match", "too short"};
  return kWords[static_cast<size_t>(verdict)];
}

std::vector<std::string_view> placement_heads() { return kPlacementColumns.heads(); }

DatingTexts dating_texts(const DatingContext& context) {
  DatingTexts texts;
  texts.dated = count_of(context.series, Outcome::dated);
  texts.mended = count_of(context.series, Outcome::mended);
  const Refusals refusals = table_refusals(context.series);
  texts.dates = dates_text(context, refusals, texts.dated + texts.mended);
  texts.mends = mends_text(context);
  texts.placement_rows = placement_rows(context, refusals);
  texts.placements = placements_text(texts.placement_rows);
  texts.report = heading(context);
  texts.report += "\nPlacements: the years in the file and r there; the best position (proposed when dated), the "
                  "shift to it,\nits r, t, z and years in common; the second-best position and its t; the verdict. "
                  "A series\nwith a ring missing or false is shown at the years its mends give it.\n";
  texts.report += placements_text(texts.placement_rows) + totals_line(context.series) + check_text(context) +
                  "\n" + segments_text(context);
  return texts;
}

}  // namespace driver
