/*
 * Builds every text dating writes for one file from a single context. The outcomes and refusals
 * are worked out first and shared by the texts after them, and the report is then put together in
 * its printed order.
 */
#include "driver/against_master/dating_report.h"

#include <algorithm>
#include <string>

#include "driver/against_master/report_parts.h"

namespace driver {

std::string one_line(std::string_view text) {
  std::string line(text);
  const auto line_end = [](char c) { return c == '\n' || c == '\r'; };
  std::replace_if(line.begin(), line.end(), line_end, '?');
  return line;
}

DatingTexts dating_texts(const DatingContext& context) {
  DatingTexts texts;
  const OutcomeCounts counts(context.series);
  texts.dated = counts.of(Outcome::dated);
  texts.mended = counts.of(Outcome::mended);
  const Refusals refusals = table_refusals(context.series);
  // The count includes series with mends: 5 dated and 2 mended are told as 7.
  texts.dates = dates_text(context, refusals, texts.dated + texts.mended);
  texts.mends = mends_text(context, refusals);
  // The rows are made once, and both the report's table and the tab-separated one are written from
  // them.
  texts.placement_rows = placement_rows(context, refusals);
  texts.placements = placements_text(texts.placement_rows);
  texts.report = heading(context) + summary_text(context) + attention_text(context);
  texts.report +=
      "\nPlacements: the years in the file and r there; the best position (proposed when dated), the "
      "shift to it,\nits r, t, z and years in common; the second-best position and its t; the verdict. "
      "A series\nwith a ring missing or false is shown at the years its mends give it.\n";
  // Part after part: the report of a large file is large, and a sum of its parts would be made whole twice.
  for (const std::string& part :
       {texts.placements, totals_line(counts), looks_text(context), check_text(context), segment_grid_text(context)})
    texts.report += part;
  texts.report += "\n";
  append_segments_text(texts.report, context);
  // Without the tables these three texts stay empty.
  if (context.tables) {
    texts.segments_table = segments_table(context);
    texts.placements_table = placements_table(texts.placement_rows);
    texts.summary_table = summary_table(context);
  }
  return texts;
}

}  // namespace driver
