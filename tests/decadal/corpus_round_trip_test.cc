// Every series of a file, read and written back with its own years, reads
// again as the same file integers: for the project's own small files with the
// quirks of real archives always, and for a folder of real files when one is
// given to the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "decadal/whole_file_reading.h"
#include "support/text_helpers.h"

namespace decadal {
namespace {

namespace fs = std::filesystem;

using testing_support::slurp;

// Checks one file; returns the series read from it, and counts in
// `series_checked` those whose values were compared.
std::vector<Series> check_round_trip(const fs::path& file, int& series_checked) {
  const SeriesKind kind = kind_of(file);
  const bool chronology = kind == SeriesKind::chronology;
  const WholeFile read = read_whole_file(slurp(file), kind, true);
  const std::vector<Series>& original = read.series;
  const std::vector<Series> again = read_whole_file(read.written, kind, false).series;
  EXPECT_EQ(again.size(), original.size()) << file.filename();
  for (size_t k = 0; k < std::min(original.size(), again.size()); ++k) {
    const Series& a = original[k];
    const Series& b = again[k];
    const std::string where = file.filename().string() + " series " + std::to_string(k + 1) + " " + a.id;
    EXPECT_EQ(b.fyom, a.fyom) << where;
    if (a.values.empty()) continue;
    // Values equal as floats exactly when their file integers are equal.
    EXPECT_EQ(b.values, a.values) << where;
    if (chronology) {
      const bool counted = a.depth[0] > 0;
      for (size_t i = 0; i < a.depth.size(); ++i) EXPECT_EQ(b.depth[i], counted ? a.depth[i] : 1) << where;
    } else {
      EXPECT_EQ(b.id, a.id) << where;
    }
    ++series_checked;
  }
  return original;
}

bool is_series_file(const fs::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".rwl" || ext == ".crn" || ext == ".CRN";
}

TEST(RoundTrip, TheProjectsOwnFilesComeBackAsTheSameFileIntegers) {
  // Each file with the series a reader must find in it: identifier, first
  // year and count. A reader that missed a quirk finds others, or none.
  const std::map<std::string, std::vector<std::string>> expected = {
      {"cr_only_line_ends.rwl", {"HC01A    1987 13", "HC02B    1994 3"}},
      {"cr_cr_lf_line_ends.rwl", {"RS001    1975 7", "RS002    1979 4"}},
      {"bom_tabs_blank_lines_eof_mark.rwl", {"FB01     1961 11", "FB02     1968 3"}},
      {"three_digit_years_blank_ids.rwl", {"OLD 1 a  976 6", "A B  C   -5 7", "  7 X    990 10"}},
      // The last chronology has no end marker: it is dropped.
      {"no_closing_filler.crn", {"LAKE01   1893 10", "OAK 2    1900 10"}},
      {"data_block.rwl", {"BEFORE   1990 2", "BLOCK001 1801 12", "AFTER    1995 2"}},
      // What stands after a marker on its line belongs to no series.
      {"values_after_end_marker.rwl", {"A1       1990 12", "GAP01    1995 6", "GAP01    2010 3", "OK01     2001 2"}},
      {"bc_years_in_five_columns.rwl", {"BC001    -1234 16", "SS004B   -1005 16", "AKK00010 -384 5"}},
  };
  int files = 0;
  int series_checked = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(RINGMEND_FIXTURE_DIR))) {
    if (!is_series_file(entry.path())) continue;
    ++files;
    const std::string name = entry.path().filename().string();
    std::vector<std::string> found;
    for (const Series& s : check_round_trip(entry.path(), series_checked))
      found.push_back(s.id + " " + std::to_string(s.fyom) + " " + std::to_string(s.values.size()));
    const auto it = expected.find(name);
    if (it == expected.end()) {
      ADD_FAILURE() << name << " has no expected series";
    } else {
      EXPECT_EQ(found, it->second) << name;
    }
  }
  EXPECT_EQ(files, static_cast<int>(expected.size()));
  EXPECT_GT(series_checked, 0);
}

TEST(RoundTrip, EveryFileOfTheGivenCorpusComesBack) {
  const fs::path corpus(RINGMEND_CORPUS_DIR);
  if (corpus.empty()) GTEST_SKIP() << "no corpus folder given (RINGMEND_CORPUS_DIR)";
  ASSERT_TRUE(fs::is_directory(corpus)) << corpus;
  int files = 0;
  int series_checked = 0;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    if (!is_series_file(entry.path())) continue;
    ++files;
    check_round_trip(entry.path(), series_checked);
  }
  EXPECT_GT(files, 0);
  EXPECT_GT(series_checked, 0);
  std::cout << files << " files, " << series_checked << " series checked\n";
}

}  // namespace
}  // namespace decadal
