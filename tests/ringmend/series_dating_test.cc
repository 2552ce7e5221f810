// Dating series in memory, held against the command line's report on the
// project's example (oak.rwl against region.rwl), figure by figure: every
// number of the placements, the segments and the mends, and of the summary
// of a file dated against itself; and the masters that cannot be.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "driver/outputs/report_columns.h"
#include "ringmend/program_run.h"
#include "ringmend/ringmend.h"

namespace ringmend {
namespace {

using driver::signed_whole;
using driver::three_decimals;
using driver::two_decimals;
using driver::whole;
using ringmend_testing::copied;
using ringmend_testing::example_file;
using ringmend_testing::run_program;
using testing_support::ScratchFolder;

using Words = std::vector<std::string>;

Words words_of(const std::string& line) {
  Words words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The rows of every table of the report whose head holds `head`, each row
// as its first `width` words: the lines after the head for which `in_table` holds.
std::vector<Words> table_rows(const std::string& report, const std::string& head, size_t width,
                              const std::function<bool(const std::string&)>& in_table) {
  std::vector<Words> rows;
  bool in = false;
  for (const std::string& line : lines_of(report)) {
    if (line.find(head) != std::string::npos) {
      in = true;
      continue;
    }
    in = in && in_table(line);
    if (!in) continue;
    const Words words = words_of(line);
    rows.emplace_back(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(std::min(width, words.size())));
  }
  return rows;
}

bool not_the_totals(const std::string& line) { return line.find(" series: ") == std::string::npos; }
bool not_blank(const std::string& line) { return !words_of(line).empty(); }
bool begins_with_a_year(const std::string& line) {
  const Words words = words_of(line);
  return !words.empty() && std::isdigit(static_cast<unsigned char>(words[0].back()));
}

Words placement_words(const PlacementRow& p) {
  return {p.id,
          whole(p.first_year),
          whole(p.last_year),
          three_decimals(p.r_now),
          whole(p.new_first),
          whole(p.new_last),
          signed_whole(p.shift),
          three_decimals(p.r),
          two_decimals(p.t),
          two_decimals(p.z),
          whole(p.overlap),
          whole(p.second_first),
          two_decimals(p.second_t)};
}

Words segment_words(const SegmentRow& g) {
  Words words{whole(g.from), whole(g.to), three_decimals(g.r)};
  if (g.flag_a) words.push_back("A");
  if (g.flag_b) words.push_back("B");
  words.push_back(signed_whole(g.best_lag ? std::optional<int64_t>(*g.best_lag) : std::nullopt));
  words.push_back(three_decimals(g.best_lag_r));
  return words;
}

struct DatedExample {
  ScratchFolder folder;
  std::string report;
  std::string mends;
  Dating dating;
};

// The file `path` of `kind` in the example's folder dated against `master`
// by the program and by the library.
void date_in_folder(const std::string& path, Kind kind, const std::string& master_path, bool summary,
                    DatedExample& example) {
  const std::string file = std::filesystem::path(path).filename().string();
  ASSERT_EQ(
      run_program({"--kind", kind == Kind::chronology ? "crn" : "rrw", "--date-against", master_path, path}).status, 0);
  example.report = example.folder.read(file + "_dating.txt");
  example.mends = example.folder.read(file + "_mends.txt");
  DatingSettings settings;
  settings.placement.latest_year = present_year();
  settings.summary = summary;
  MasterBuild master = build_master(read_file(master_path).series, Kind::measurement, master_path, 50);
  ASSERT_TRUE(master.master);
  example.dating = date_series(read_file(path, kind).series, kind, *master.master, settings);
}

// `file` of the examples dated against `master` by the program and by the library.
void date_example(const std::string& file, const std::string& master_file, bool summary, DatedExample& example) {
  const std::string path = copied(example.folder, example_file(file));
  const std::string master_path = file == master_file ? path : copied(example.folder, example_file(master_file));
  date_in_folder(path, Kind::measurement, master_path, summary, example);
}

std::vector<Words> placement_rows(const Dating& d) {
  std::vector<Words> placements;
  for (const PlacementRow& p : d.placements) placements.push_back(placement_words(p));
  return placements;
}

// "1250 (t 13.73, master -0.18), 1247 (...)", as the notes of a table of mends give them.
std::string looks_words(const std::vector<dating::LookYear>& looks) {
  std::string text;
  for (const dating::LookYear& l : looks) {
    text += (text.empty() ? "" : ", ") + whole(l.year) + " (t " + two_decimals(l.t) + ", master " +
            two_decimals(l.master) + ")";
  }
  return text;
}

TEST(SeriesDating, TheNumbersOfTheProgramsReport) {
  DatedExample example;
  date_example("oak.rwl", "region.rwl", false, example);
  const Dating& d = example.dating;
  EXPECT_EQ(placement_rows(d), table_rows(example.report, "ID        First", 13, not_the_totals));
  std::vector<Words> segments;
  for (const SegmentRow& g : d.segments) segments.push_back(segment_words(g));
  EXPECT_EQ(segments, table_rows(example.report, "From      To       r  Flags", 7, begins_with_a_year));
  std::string mends;
  for (const MendRow& m : d.mends) {
    mends += "# " + m.id + ": t " + two_decimals(m.t_before) + " before, " + two_decimals(m.t_after) +
             " after; look at " + looks_words(m.looks) + "; the likely years " + whole(m.look_first) + " to " + whole(m.look_last) + "\r\n" + m.id + " " +
             std::string(dating::mend_word(m.mend.kind)) + " " + whole(m.mend.year) + "\r\n";
  }
  EXPECT_NE(mends, "");
  EXPECT_NE(example.mends.find(mends), std::string::npos) << example.mends;
  EXPECT_FALSE(d.summary);
}

// The oaks written as chronologies: two of them would have mends as
// measurements, and a chronology's index takes none.
TEST(SeriesDating, AChronologyIsProposedNoMendsAsTheProgramProposesNone) {
  DatedExample example;
  const Written oaks = write_series(read_file(example_file("oak.rwl").string()).series, Kind::chronology);
  ASSERT_EQ(oaks.problem, "");
  example.folder.write("oak.crn", oaks.bytes);
  date_in_folder(example.folder.name("oak.crn"), Kind::chronology, copied(example.folder, example_file("region.rwl")),
                 false, example);
  const Dating& d = example.dating;
  ASSERT_EQ(d.placements.size(), 4u);
  EXPECT_EQ(placement_rows(d), table_rows(example.report, "ID        First", 13, not_the_totals));
  for (const PlacementRow& p : d.placements) EXPECT_NE(p.verdict, "to mend") << p.id;
  EXPECT_TRUE(d.mends.empty());
  EXPECT_EQ(example.mends.find("\r\nOAK"), std::string::npos) << example.mends;
}

// The count of `year` in `counts` from `first`, 0 outside them.
int32_t count_in(int32_t first, const std::vector<int32_t>& counts, int64_t year) {
  const int64_t i = year - first;
  return i >= 0 && i < static_cast<int64_t>(counts.size()) ? counts[static_cast<size_t>(i)] : 0;
}

// The depth both ways by runs of years, "  1000 to 1002: 1 with a width, 0 in the master".
std::string depth_runs(const FileSummary& s) {
  const int64_t first = std::min(s.width_depth_first_year, s.depth_first_year);
  const int64_t end = std::max(int64_t{s.width_depth_first_year} + std::ssize(s.width_depth),
                               int64_t{s.depth_first_year} + std::ssize(s.depth));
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
    from = to + 1;
  }
  return text;
}

TEST(SeriesDating, TheSummaryOfAFileDatedAgainstItself) {
  DatedExample example;
  date_example("region.rwl", "region.rwl", true, example);
  ASSERT_TRUE(example.dating.summary);
  const FileSummary& s = *example.dating.summary;
  std::string text = "Series intercorrelation: " + three_decimals(s.intercorrelation) + ", the mean r of " +
                     std::to_string(s.series_correlated) + " series, each with the master of the others\r\n" +
                     "Flagged segments: " + std::to_string(s.segments_flagged) + " of " +
                     std::to_string(s.segments_checked) + " segments checked at the years in the file\r\n";
  EXPECT_NE(example.report.find(text), std::string::npos);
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
  Series wide = flat;
  wide.values.assign(100, 120.0f);
  Series misread = region[0];
  misread.misreading = Misreading::out_of_sequence;
  struct Case {
    std::vector<Series> series;
    Kind kind;
    int32_t min_overlap;
    MasterProblem problem;
    std::string why;
  };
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
    EXPECT_FALSE(built.master);
    EXPECT_EQ(built.problem, c.problem);
    EXPECT_EQ(built.why, c.why);
  }
}

}  // namespace
}  // namespace ringmend
