// The series of a file checked against itself in the order a lab works down
// them: one series of each verdict, and dated ones told apart by their
// flagged segments and then by their r, each with the line that says why.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "dating/series_dating.h"
#include "driver/against_master/report_parts.h"
#include "driver/region_run.h"

namespace driver {
namespace {

using dating::Verdict;

// A segment covers fifty years, first and last included: 1200 gives 1200 to 1249.
dating::Segment segment(int32_t first, bool a, bool b, int32_t lag = 0) {
  dating::Segment g;
  g.first_year = first;
  g.last_year = first + 49;
  g.r = a ? 0.1 : 0.6;
  g.flag_a = a;
  g.flag_b = b;
  // Shown with its sign after the B flag: 1 reads "B+1" and -1 reads "B-1".
  g.best_lag = lag;
  return g;
}

// A series of 200 values from 1200 to 1399 whose best place is where it already stands; callers
// change the fields that their verdict's line depends on.
dating::SeriesDating series(const std::string& id, Verdict verdict, std::optional<double> r,
                            std::vector<dating::Segment> segments = {}) {
  dating::SeriesDating s;
  s.id = id;
  s.first_year = 1200;
  s.count = 200;
  s.values_used = 200;
  s.placement.verdict = verdict;
  s.placement.has_best = verdict != Verdict::too_short;
  s.placement.best_first_year = 1200;
  s.placement.best_last_year = 1399;
  // Below the 3.50 that the expected text names, so ELSE can keep it, while TWICE needs a higher
  // one.
  s.placement.t = 2.0;
  // With no value here, the r column shows "-".
  s.r_here = r;
  s.segments.segments = std::move(segments);
  return s;
}

// One series of each verdict, in no order, and three dated ones.
std::vector<dating::SeriesDating> every_verdict() {
  std::vector<dating::SeriesDating> all;
  all.push_back(series("DATED2", Verdict::dated, 0.5));
  all.push_back(series("SHORT", Verdict::too_short, std::nullopt));
  // The reason quotes this number, 10, and not the count, which stays 200.
  all.back().values_used = 10;
  all.push_back(series("TABS", Verdict::no_match, std::nullopt));
  // The verdict is the same as that of ELSE; this field alone turns the reason into the one about
  // tabs.
  all.back().misreading = Misreading::tabs;
  all.push_back(series("DATED1", Verdict::dated, 0.6, {segment(1200, true, false), segment(1225, false, true, 1)}));
  all.push_back(series("ELSE", Verdict::no_match, 0.05));
  all.push_back(series("TWICE", Verdict::ambiguous, 0.4));
  all.back().placement.t = 9.0;
  // The line names last years, so this rival appears as 1499 beside the series' own 1399.
  all.back().placement.rivals = {{1300, 1499, 8.5}};
  all.push_back(series("DISAGREE", Verdict::dated, 0.3, {segment(1300, true, true, -1)}));
  // The verdict stays dated, yet this flag lifts the series above the ambiguous one.
  all.back().segments_disagree = true;
  all.push_back(series("MENDED", Verdict::dated, 0.2, {segment(1200, false, true, -1)}));
  dating::FoundMend found;
  found.mend = {dating::MendKind::insert, 1249};
  found.look_first = 1233;
  found.look_last = 1256;
  found.t_before = 4.96;
  found.t_after = 13.34;
  // A mend found puts a series first, although its verdict is dated too; its flagged segment is
  // still told after the mend.
  all.back().search.mends = {found};
  all.push_back(series("DATED3", Verdict::dated, 0.4));
  // Negative means earlier: -37 reads "37 years earlier than in the file".
  all.back().placement.shift = -37;
  return all;
}

// Among the plainly dated, DATED1 leads with two flagged segments despite the highest r, 0.6;
// DATED3 and DATED2 have none, so 0.4 comes before 0.5.
TEST(AttentionText, EachVerdictInTurnThenTheMostFlaggedThenTheLowestR) {
  const std::vector<dating::SeriesDating> all = every_verdict();
  MasterSummary master;
  master.name = "c.rwl";
  const dating::DatingSettings settings;
  const dating::SegmentSettings segments;
  const WholeFileCheck check{"2023-11-14"};
  const DatingContext context{"c.rwl", master, settings, segments, all, 1.5, &check, nullptr, false};
  const std::vector<std::string> lines = driver_testing::lines_of(attention_text(context));
  const std::vector<std::pair<std::string, std::string>> expected{
      {"MENDED",
       "1  0.200  ring missing at 1249 (look at 1233 to 1256; t 4.96 to 13.34); flagged at its years in the "
       "file: 1200 to 1249 B-1"},
      {"DISAGREE", "1  0.300  dated; segments disagree; flagged at its years in the file: 1300 to 1349 A B-1"},
      {"TWICE", "0  0.400  ambiguous: last year 1399 (t 9.00) or 1499 (t 8.50)"},
      {"ELSE", "0  0.050  no match: best t 2.00, below 3.50"},
      {"TABS", "0      -  not dated: tabs between its values, its rings may be misread or stand at wrong years"},
      {"SHORT", "0      -  too short: 10 values, fewer than the overlap of 50"},
      {"DATED1", "2  0.600  dated; flagged at its years in the file: 1200 to 1249 A, 1225 to 1274 B+1"},
      {"DATED3", "0  0.400  dated, 37 years earlier than in the file"},
      {"DATED2", "0  0.500  dated"},
  };
  // The heading's lines, the heads of the columns, then a line a series.
  ASSERT_EQ(lines.size(), 5 + expected.size());
  EXPECT_EQ(lines[4], "  Rank  ID        Flagged   r now  Why");
  for (size_t k = 0; k < expected.size(); ++k) {
    const std::string& line = lines[5 + k];
    SCOPED_TRACE(line);
    std::smatch m;
    // Splits a line into rank, identifier, flagged count, r and reason. The matches point into the
    // line, so it has to outlive them.
    ASSERT_TRUE(std::regex_match(line, m, std::regex(" +(\\d+)  (\\S+) +(\\d+) +(\\S+)  (.*)")));
    EXPECT_EQ(std::stoul(m[1]), k + 1);
    EXPECT_EQ(m[2], expected[k].first);
    // Pads r to five characters, so "-" lines up with "0.200"; the min keeps the unsigned
    // subtraction from wrapping when r is longer.
    EXPECT_EQ(std::string(m[3]) + "  " + std::string(m[4]).insert(0, 5 - std::min<size_t>(5, m[4].length()), ' ') +
                  "  " + std::string(m[5]),
              expected[k].second);
  }
  // Only the check of a whole file ranks its series.
  const DatingContext against_another{"c.rwl", master, settings, segments, all, 1.5, nullptr, nullptr, false};
  // The context differs from the first one just in its null check pointer, so that pointer decides
  // whether there is a text.
  EXPECT_EQ(attention_text(against_another), "");
}

}  // namespace
}  // namespace driver
