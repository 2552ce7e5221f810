// Dating series in memory, held against the command line's report on the
// project's example (oak.rwl against region.rwl), figure by figure: every
// number of the placements, the segments and the mends, and of the summary
// of a file dated against itself; and the masters that cannot be.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ringmend/dated_example.h"
#include "ringmend/ringmend.h"

namespace ringmend {
namespace {

using namespace ringmend_testing;

// The oaks are dated against another file, so no summary may come with the dating. That mends are
// found is checked apart, since two empty tables of mends would also agree.
TEST(SeriesDating, TheNumbersOfTheProgramsReport) {
  DatedExample example;
  date_example("oak.rwl", "region.rwl", {}, program_settings(false, false), example);
  const Dating& d = example.dating;
  expect_the_programs_tables(example);
  EXPECT_FALSE(d.mends.empty());
  EXPECT_FALSE(d.summary);
}

// The oaks written as chronologies: two of them would have mends as
// measurements, and a chronology's index takes none.
TEST(SeriesDating, AChronologyIsProposedNoMendsAsTheProgramProposesNone) {
  DatedExample example;
  const Written oaks = write_series(read_file(example_file("oak.rwl").string()).series, Kind::chronology);
  // A chronology leaves six columns for an identifier, which the oaks' five characters fit; were
  // the writing refused, there would be no bytes to date.
  ASSERT_EQ(oaks.problem, "");
  example.folder.write("oak.crn", oaks.bytes);
  date_in_folder(example.folder.name("oak.crn"), Kind::chronology, copied(example.folder, example_file("region.rwl")),
                 {}, program_settings(false, false), example);
  const Dating& d = example.dating;
  // The count is asserted before the loop over the verdicts, which would pass on no placements at
  // all.
  ASSERT_EQ(d.placements.size(), 4u);
  EXPECT_EQ(placement_rows(d), table_rows(example.report, "ID        First", 13, not_the_totals));
  for (const PlacementRow& p : d.placements) EXPECT_NE(p.verdict, "to mend") << p.id;
  EXPECT_TRUE(d.mends.empty());
  // Only an OAK at the start of a line would be a mend's entry; the notes of the table begin with
  // "# " and may name the oaks freely.
  EXPECT_EQ(example.mends.find("\r\nOAK"), std::string::npos) << example.mends;
}

// The count of `year` in `counts` from `first`, 0 outside them.
int32_t count_in(int32_t first, const std::vector<int32_t>& counts, int64_t year) {
  // The year is of 64 bits, so the difference is too and cannot overflow; a year before `first`
  // gives a negative index, which the range check turns into 0.
  const int64_t i = year - first;
  return i >= 0 && i < static_cast<int64_t>(counts.size()) ? counts[static_cast<size_t>(i)] : 0;
}

// The depth both ways by runs of years, "  1000 to 1002: 1 with a width, 0 in the master".
std::string depth_runs(const FileSummary& s) {
  // The two depths may begin and end at different years: the runs cover the years from the earlier
  // start to the later end, and `end` is one past the last year.
  const int64_t first = std::min(s.width_depth_first_year, s.depth_first_year);
  const int64_t end = std::max(int64_t{s.width_depth_first_year} + std::ssize(s.width_depth),
                               int64_t{s.depth_first_year} + std::ssize(s.depth));
  // A run lasts only while both counts stay the same. Widths of 1, 1, 2 from 1000 with a master of
  // 0 throughout give "1000 to 1001" and then "1002 to 1002", a single year being written as a run
  // too.
  const auto both = [&](int64_t year) {
    return std::pair(count_in(s.width_depth_first_year, s.width_depth, year),
                     count_in(s.depth_first_year, s.depth, year));
  };
  std::string text;
  for (int64_t from = first; from < end;) {
    int64_t to = from;
    while (to + 1 < end && both(to + 1) == both(from)) ++to;
    text += "  " + whole(from) + " to " + whole(to) + ": " + std::to_string(both(from).first) + " with a width, " +
            std::to_string(both(from).second) + " in the master\r\n";
    // The next run starts right after this one, so no year is skipped or told twice, and the loop
    // ends when `from` reaches `end`.
    from = to + 1;
  }
  return text;
}

TEST(SeriesDating, TheSummaryOfAFileDatedAgainstItself) {
  DatedExample example;
  date_example("region.rwl", "region.rwl", {}, program_settings(true, true), example);
  ASSERT_TRUE(example.dating.summary);
  const FileSummary& s = *example.dating.summary;
  // The report's sentences are built again from the library's numbers and sought whole, line ends
  // included, so a figure that differs in its last printed decimal is enough to fail.
  std::string text = "Series intercorrelation: " + three_decimals(s.intercorrelation) + ", the mean r of " +
                     std::to_string(s.series_correlated) + " series, each with the master of the others\r\n" +
                     "Flagged segments: " + std::to_string(s.segments_flagged) + " of " +
                     std::to_string(s.segments_checked) + " segments checked at the years in the file\r\n";
  EXPECT_NE(example.report.find(text), std::string::npos);
  // The cells follow the order of the report's columns, and the rows that of the series in the
  // file; both count in the comparison.
  std::vector<Words> figures;
  for (const SeriesFigures& f : s.series) {
    figures.push_back({f.id, whole(f.ar_order), three_decimals(f.mean_sensitivity),
                       three_decimals(f.first_order_autocorrelation), three_decimals(f.mean_width),
                       whole(f.zero_rings)});
  }
  EXPECT_EQ(figures, table_rows(example.report, "ID        AR order", 6, not_blank));
  EXPECT_NE(example.report.find(depth_runs(s)), std::string::npos) << depth_runs(s);
}

TEST(SeriesDating, MastersThatCannotBe) {
  const std::vector<Series> region = read_file(example_file("region.rwl").string()).series;
  Series flat;
  flat.id = "FLAT";
  flat.first_year = 1000;
  flat.values.assign(100, 1.0f);
  // As constant as FLAT, so its case also shows that values too large for widths are reported
  // before a master that does not vary.
  Series wide = flat;
  wide.values.assign(100, 120.0f);
  // Only the mark of the misreading is changed: the years and values are still the good ones of
  // TREE0, so the mark alone must cause the refusal.
  Series misread = region[0];
  misread.misreading = Misreading::out_of_sequence;
  struct Case {
    std::vector<Series> series;
    Kind kind;
    int32_t min_overlap;
    MasterProblem problem;
    std::string why;
  };
  // The overlap of 50 is kept below the 100 years of the series made here, so that they are not
  // refused as too short. The last case turns this round: the region is a good master, but its 662
  // years fall short of 700.
  const Case cases[] = {
      {{}, Kind::measurement, 50, MasterProblem::no_series, "no series read"},
      {{wide},
       Kind::measurement,
       50,
       MasterProblem::looks_like_a_chronology,
       "read as ring widths its values are mostly over 50 mm: is it a chronology?"},
      {{misread},
       Kind::chronology,
       50,
       MasterProblem::misread,
       "the line years of the chronology TREE0 are out of sequence: its later values may stand at wrong years"},
      {{flat},
       Kind::measurement,
       50,
       MasterProblem::does_not_vary,
       "the master does not vary from year to year: nothing can be dated against it"},
      {region, Kind::measurement, 700, MasterProblem::too_few_years,
       "the master has 662 years with values, fewer than the overlap of 700 years that a series needs"},
  };
  for (const Case& c : cases) {
    const MasterBuild built = build_master(c.series, c.kind, "m", c.min_overlap);
    // A refusal must leave no master behind, besides giving its kind and its words.
    EXPECT_FALSE(built.master);
    EXPECT_EQ(built.problem, c.problem);
    EXPECT_EQ(built.why, c.why);
  }
}

}  // namespace
}  // namespace ringmend
