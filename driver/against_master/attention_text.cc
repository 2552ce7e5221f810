// The series of a file checked against itself in the order a lab works down
// them, each with the one line that says why it stands where it does.
#include <string>
#include <vector>

#include "dating/attention_order.h"
#include "driver/against_master/report_parts.h"
#include "driver/outputs/report_columns.h"

namespace driver {

namespace {

// "1175 to 1224 A B -1, 1200 to 1249 A".
std::string flagged_list(const dating::SegmentReport& report) {
  std::string text;
  for (const dating::Segment& g : report.segments) {
    // Either flag is enough to list a segment; with none flagged the text stays empty, which why()
    // takes as nothing to add.
    if (!g.flag_a && !g.flag_b) continue;
    text += (text.empty() ? "" : ", ") + whole(g.first_year) + " to " + whole(g.last_year) + " " +
            segment_flags(g.flag_a, g.flag_b, g.best_lag);
  }
  return text;
}

std::string why(const dating::SeriesDating& s, const dating::DatingSettings& settings) {
  std::string text = verdict_text(s, settings);
  const dating::Placement& p = s.placement;
  // The shift is told only of a series dated without a mend and away from its years in the file: a
  // shift of -3 reads "3 years earlier than in the file".
  if (!s.mended() && p.verdict == dating::Verdict::dated && p.shift != 0) {
    // Widened to 64 bits before the sign is turned, because the lowest 32-bit number has no
    // positive counterpart in 32 bits.
    text += ", " + std::to_string(p.shift < 0 ? -int64_t{p.shift} : int64_t{p.shift}) +
            (p.shift < 0 ? " years earlier" : " years later") + " than in the file";
  }
  const std::string flagged = flagged_list(s.segments);
  return flagged.empty() ? text : text + "; flagged at its years in the file: " + flagged;
}

const Columns kAttentionColumns{{"Rank", 4}, {"ID", 8, true}, {"Flagged"}, {"r now", 6}, {"Why", 0, true}};

}  // namespace

std::string attention_text(const DatingContext& c) {
  if (c.check == nullptr) return "";
  // Case k is made from series k, so one index from the order serves both lists; skipping a series
  // here would pair cases with the wrong series.
  std::vector<dating::AttentionCase> cases;
  for (const dating::SeriesDating& s : c.series) cases.push_back(dating::attention_case(s));
  std::string text =
      "\nThe series in the order to look at them: by what each came to (a mend proposed; dated, but segments\n"
      "disagree; ambiguous; no match; not dated for its lines; too short; dated), then by its flagged segments at\n"
      "its years in the file (the most first), then by its r with the master there (the lowest first)\n  " +
      kAttentionColumns.head() + "\n";
  // Ranks count the rows as they are printed, from 1, and are not the places of the series in the
  // file.
  size_t rank = 0;
  for (const size_t k : dating::attention_order(cases)) {
    const dating::SeriesDating& s = c.series[k];
    text += "  " +
            kAttentionColumns.line({std::to_string(++rank), one_line(s.id), whole(cases[k].flagged_segments),
                                    three_decimals(s.r_here), why(s, c.settings)}) +
            "\n";
  }
  return text;
}

}  // namespace driver
