// A file dated against itself by the library and by the program with the
// same choices: the summary's rbar, EPS, outliers, the order to look at the
// series and the table of segments, against the report and the --tables
// files; the errors said near an end and the series kept at its own years,
// or moved whole when the series float; the mends with their lists of where
// to look; and the mends a table of mends cannot name, which it notes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ringmend/dated_example.h"
#include "ringmend/ringmend.h"

namespace ringmend {
namespace {

using namespace ringmend_testing;

// The cells of a tab-separated table, a row a line.
std::vector<Words> tab_cells(const std::string& table) {
  std::vector<Words> rows;
  for (const std::string& line : lines_of(table)) {
    Words& row = rows.emplace_back();
    for (size_t from = 0;;) {
      const size_t tab = line.find('\t', from);
      row.push_back(line.substr(from, tab - from));
      if (tab == std::string::npos) break;
      from = tab + 1;
    }
  }
  return rows;
}

// The value of the figure `name` of the summary table.
std::string figure(const std::string& table, const std::string& name) {
  for (const Words& row : tab_cells(table)) {
    if (row.size() > 1 && row[0] == name) return row[1];
  }
  return "no figure " + name;
}

// "1151 to 1556, 1600", as the report lists runs of years.
std::string runs_words(const std::vector<dating::YearRun>& runs) {
  std::string text;
  for (const dating::YearRun& run : runs) {
    text += (text.empty() ? "" : ", ") + whole(run.first_year);
    if (run.last_year != run.first_year) text += " to " + whole(run.last_year);
  }
  return text.empty() ? "none" : text;
}

int64_t years_in(const std::vector<dating::YearRun>& runs) {
  int64_t years = 0;
  for (const dating::YearRun& run : runs) years += int64_t{run.last_year} - run.first_year + 1;
  return years;
}

// The segment table as --tables writes it: a head of spans, a row a series.
std::vector<Words> segment_table_cells(const Dating& d) {
  const dating::SegmentTable& table = d.summary->segment_table;
  std::vector<Words> rows(1, {"ID"});
  for (const dating::SegmentColumn& c : table.columns)
    rows[0].push_back(whole(c.first_year) + "-" + whole(c.last_year));
  for (size_t k = 0; k < table.rows.size(); ++k) {
    Words& row = rows.emplace_back(1, d.placements[k].id);
    for (const std::optional<dating::SegmentCell>& cell : table.rows[k]) {
      if (!cell) {
        row.emplace_back();
        continue;
      }
      std::string flags = cell->flag_a ? "A" : "";
      if (cell->flag_b) flags += (cell->flag_a ? " B" : "B") + signed_whole(cell->best_lag);
      row.push_back(three_decimals(cell->r) + (flags.empty() ? "" : " " + flags));
    }
  }
  return rows;
}

void expect_the_programs_summary(const DatedExample& example) {
  ASSERT_TRUE(example.dating.summary);
  const FileSummary& s = *example.dating.summary;
  const std::string table = example.output("_summary.tsv");
  EXPECT_EQ(three_decimals(s.intercorrelation), figure(table, "intercorrelation"));
  EXPECT_EQ(three_decimals(s.rbar.value), figure(table, "rbar"));
  EXPECT_EQ(whole(s.rbar.pairs), figure(table, "rbar pairs"));
  EXPECT_EQ(three_decimals(s.eps), figure(table, "EPS"));
  EXPECT_EQ(whole(years_in(s.eps_below)), figure(table, "years with EPS below 0.85"));
  EXPECT_NE(example.report.find("\r\nYears with EPS below 0.85: " + runs_words(s.eps_below) + "\r\n"),
            std::string::npos);
  EXPECT_EQ(whole(static_cast<int64_t>(s.outliers.size())), figure(table, "outliers"));
  std::vector<Words> outliers;
  for (const Outlier& o : s.outliers) {
    outliers.push_back({o.id, whole(o.year), three_decimals(o.residual), two_decimals(o.deviations)});
    EXPECT_EQ(example.dating.placements.at(o.series).id, o.id);
  }
  EXPECT_EQ(outliers, table_rows(example.report, "Year  Residual   In sd", 4, not_blank));
  std::vector<Words> attention;
  for (const AttentionRow& a : s.attention) {
    attention.push_back(
        {whole(static_cast<int64_t>(attention.size()) + 1), a.id, whole(a.flagged_segments), three_decimals(a.r_now)});
    EXPECT_EQ(example.dating.placements.at(a.series).id, a.id);
  }
  EXPECT_EQ(attention, table_rows(example.report, "Rank  ID", 4, not_blank));
  EXPECT_EQ(segment_table_cells(example.dating), tab_cells(example.output("_segments.tsv")));
}

// "the outer 25 rings sit a year late: look between 1640 and the end", as the report says it.
std::string end_error_words(const EndErrorRow& e) {
  const bool outer = e.end == dating::SeriesEnd::outer;
  return std::string("the ") + std::string(series_end_word(e.end)) + " " + std::to_string(e.rings) +
         (e.rings == 1 ? " ring sits" : " rings sit") + " a year " + (e.late > 0 ? "late" : "early") + ": look " +
         (outer ? "between " + whole(e.look_first) + " and the end" : "between the start and " + whole(e.look_last));
}

// Every error near an end is said in the report; those of a series kept at
// its own years there and in the table of mends with where to look.
void expect_the_programs_end_errors(const DatedExample& example) {
  for (const EndErrorRow& e : example.dating.end_errors) {
    EXPECT_EQ(example.dating.placements.at(e.series).id, e.id);
    const std::string said = end_error_words(e);
    EXPECT_NE(example.report.find(said), std::string::npos) << said;
    bool kept = false;
    for (const PlacementRow& p : example.dating.placements) kept = kept || (p.id == e.id && p.verdict != "dated");
    const std::string looks = looks_words(e.looks);
    const std::vector<std::string> noted{"# " + e.id + ": no mend, " + said + "; look at " + looks};
    EXPECT_EQ(lines_beginning(example.mends, "# " + e.id + ": no mend"), kept ? noted : std::vector<std::string>())
        << said;
    if (kept) {
      EXPECT_NE(example.report.find("\r\n" + e.id + "  " + said + "; " + looks + "\r\n"), std::string::npos);
    }
  }
}

// Each mend's list of where to look, as the report gives it.
void expect_the_programs_looks(const DatedExample& example) {
  for (const MendRow& m : example.dating.mends) {
    ASSERT_FALSE(m.looks.empty());
    EXPECT_EQ(m.looks[0].year, m.mend.year) << "the mend's own year first";
    const std::string line = m.id + "  " + std::string(dating::mend_word(m.mend.kind)) + " " + whole(m.mend.year) +
                             ": " + looks_words(m.looks);
    EXPECT_NE(example.report.find("\r\n" + line + "\r\n"), std::string::npos) << line;
  }
}

TEST(WholeFileDating, TheNumbersOfTheProgramsCheckByEveryChoice) {
  struct Case {
    std::string name;
    std::vector<std::string> options;
    DatingSettings settings;
  };
  DatingSettings spearman = program_settings(true, true);
  spearman.placement.correlation = dating::Correlation::spearman;
  spearman.segments.p = 0.05;
  spearman.segments.length = 40;
  spearman.segments.step = 20;
  const Case cases[] = {
      {"the program's own choices", {"--tables"}, program_settings(true, true)},
      {"Spearman's rho, p 0.05, segments of 40 every 20 years",
       {"--tables", "--correlation", "spearman", "--flag-p", "0.05", "--segment-length", "40", "--segment-step", "20"},
       spearman},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DatedExample example;
    date_example("oak.rwl", "oak.rwl", c.options, c.settings, example);
    expect_the_programs_tables(example);
    expect_the_programs_summary(example);
    expect_the_programs_end_errors(example);
    expect_the_programs_looks(example);
    const Dating& d = example.dating;
    ASSERT_EQ(d.placements.size(), 4u);
    EXPECT_EQ(d.placements[0].verdict, "kept at own years") << "OAK01, its inner rings a year off";
    ASSERT_EQ(d.end_errors.size(), 1u);
    EXPECT_EQ(d.end_errors[0].end, dating::SeriesEnd::inner);
    EXPECT_EQ(d.placements[1].verdict, "to mend") << "OAK02, its ring of 1240 lost";
    EXPECT_FALSE(d.summary->outliers.empty());
  }
}

// The region with the ring of TREE2 25 rings from the bark lost: against
// itself its last year is known, and the series keeps it with its error
// said; floating, it is moved whole.
TEST(WholeFileDating, AnErrorNearTheBarkKeepsTheSeriesAtItsYearsUnlessTheSeriesFloat) {
  std::vector<Series> region = read_file(example_file("region.rwl").string()).series;
  Series& tree = region.at(2);
  tree.values.erase(tree.values.end() - 25);
  ++tree.first_year;
  const Written planted = write_series(region, Kind::measurement);
  ASSERT_EQ(planted.problem, "");
  struct Case {
    std::string name;
    std::vector<std::string> options;
    bool outer_year_known;
    std::string verdict;
  };
  const Case cases[] = {
      {"against itself", {}, true, "kept at own years"},
      {"floating", {"--floating"}, false, "dated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DatedExample example;
    example.folder.write("planted.rwl", planted.bytes);
    const std::string path = example.folder.name("planted.rwl");
    date_in_folder(path, Kind::measurement, path, c.options, program_settings(false, c.outer_year_known), example);
    expect_the_programs_tables(example);
    expect_the_programs_end_errors(example);
    const PlacementRow& p = example.dating.placements.at(2);
    EXPECT_EQ(p.verdict, c.verdict);
    EXPECT_EQ(p.shift, -1);
    ASSERT_FALSE(example.dating.end_errors.empty());
    EXPECT_EQ(example.dating.end_errors[0].id, "TREE2");
    EXPECT_EQ(example.dating.end_errors[0].end, dating::SeriesEnd::outer);
  }
}

// OAK02 named so that a table cannot give it its line: its mend stands in
// the table of mends as a note that says why, and the other oak's does not.
TEST(WholeFileDating, AMendATableCannotNameIsANoteOfWhy) {
  const std::vector<Series> oaks = read_file(example_file("oak.rwl").string()).series;
  std::vector<Series> comma = oaks;
  comma[1].id = "OAK02,";
  std::vector<Series> twice = oaks;
  twice.push_back(oaks[1]);
  using Notes = std::vector<std::optional<std::string>>;
  const std::string unnamed = "a years table cannot name this identifier";
  const std::string two = "2 series of the file have this identifier";
  struct Case {
    std::string name;
    std::vector<Series> series;
    Notes notes;               // of the mends of OAK02, OAK03 and any second OAK02
    std::vector<size_t> rows;  // their rows among the placements
  };
  const Case cases[] = {
      {"an identifier that ends in a comma", comma, {unnamed, std::nullopt}, {1, 2}},
      {"two series of one identifier", twice, {two, std::nullopt, two}, {1, 2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DatedExample example;
    const Written file = write_series(c.series, Kind::measurement);
    ASSERT_EQ(file.problem, "");
    example.folder.write("named.rwl", file.bytes);
    date_in_folder(example.folder.name("named.rwl"), Kind::measurement,
                   copied(example.folder, example_file("region.rwl")), {}, program_settings(false, false), example);
    expect_the_programs_tables(example);
    Notes notes;
    std::vector<size_t> rows;
    for (const MendRow& m : example.dating.mends) {
      notes.push_back(m.not_in_table);
      rows.push_back(m.series);
    }
    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(notes, c.notes);
  }
}

}  // namespace
}  // namespace ringmend
