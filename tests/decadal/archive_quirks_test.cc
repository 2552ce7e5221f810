// Files with the quirks of tree-ring archives: values left standing after the
// marker that ends a series are reported, and years before -999, written in
// five columns, read as the years they are, and the reader finds in real
// archive files what they hold. The project's own small files
// always, real archive files when a folder of them is given to the build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "decadal/read_findings.h"
#include "decadal/whole_file_reading.h"
#include "support/text_helpers.h"

namespace decadal {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDroppedOpening = ">> sbr trrw:  values after the end marker of series ";
constexpr std::string_view kDroppedClosing = " dropped";

// The series named, in turn, by the console's reports of values dropped after
// an end marker; other console lines are left out.
std::vector<std::string> series_with_values_dropped(const std::string& console) {
  std::vector<std::string> named;
  std::istringstream lines(console);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(kDroppedOpening) && line.ends_with(kDroppedClosing))
      named.push_back(
          line.substr(kDroppedOpening.size(), line.size() - kDroppedOpening.size() - kDroppedClosing.size()));
  }
  return named;
}

WholeFile read_file(const fs::path& file) {
  return read_whole_file(testing_support::slurp(file), kind_of(file), false);
}

struct DroppedCase {
  fs::path file;
  std::vector<std::string> series;  // the series reported, in file order
};

void expect_values_dropped(const DroppedCase& c) {
  SCOPED_TRACE(c.file.filename().string());
  EXPECT_EQ(series_with_values_dropped(read_file(c.file).console), c.series);
}

struct EarlyYearsCase {
  fs::path file;
  size_t series;
  int32_t earliest_first_year;
  int32_t latest_last_year;
};

// Every series keeps its whole identifier, and the years run forward from
// before -999: a sign read into the identifier would leave a series named
// "... -" with its years running backward from above 999.
void expect_early_years(const EarlyYearsCase& c) {
  SCOPED_TRACE(c.file.filename().string());
  const WholeFile read = read_file(c.file);
  ASSERT_EQ(read.series.size(), c.series);
  int32_t earliest = read.series.front().fyom;
  int32_t latest = earliest;
  for (const Series& s : read.series) {
    EXPECT_NE(s.id.back(), '-') << s.id;
    earliest = std::min(earliest, s.fyom);
    latest = std::max(latest, s.fyom + static_cast<int32_t>(s.values.size()) - 1);
  }
  EXPECT_EQ(earliest, c.earliest_first_year);
  EXPECT_EQ(latest, c.latest_last_year);
}

fs::path fixture(const char* name) { return fs::path(RINGMEND_FIXTURE_DIR) / name; }

TEST(ArchiveQuirks, ValuesAfterAnEndMarkerAreReportedOncePerSeries) {
  // A1 ends with markers repeated, GAP01 with 999 filling a gap; the rest of
  // GAP01 then reads as a series of its own, and OK01 ends cleanly.
  expect_values_dropped({fixture("values_after_end_marker.rwl"), {"A1", "GAP01"}});
}

TEST(ArchiveQuirks, YearsBeforeMinus999ReadForward) {
  expect_early_years({fixture("bc_years_in_five_columns.rwl"), 3, -1234, -380});
}

fs::path corpus_file(const char* name) { return fs::path(RINGMEND_CORPUS_DIR) / name; }

TEST(ArchiveQuirksInTheCorpus, ValuesAfterAnEndMarkerAreReported) {
  if (fs::path(RINGMEND_CORPUS_DIR).empty()) GTEST_SKIP() << "no corpus folder given (RINGMEND_CORPUS_DIR)";
  const DroppedCase cases[] = {
      // Ring widths of 999 inside series of thousandths.
      {corpus_file("itrdb_deu317_value_999_in_9999_series.rwl"), {"dmm0606m", "dmm0608m", "dmm0612m"}},
      // A segment of hundredths ended inside a line.
      {corpus_file("itrdb_ak177_mixed_999_9999.rwl"), {"TA761"}},
      // 999 filling a gap: the series ends in the gap, and the next line,
      // 999 first, is a series of no values with more behind it.
      {corpus_file("itrdb_czec1_999_as_gap_filler.rwl"), {"895031", "895031"}},
  };
  for (const DroppedCase& c : cases) expect_values_dropped(c);
}

TEST(ArchiveQuirksInTheCorpus, YearsBeforeMinus999ReadForward) {
  if (fs::path(RINGMEND_CORPUS_DIR).empty()) GTEST_SKIP() << "no corpus folder given (RINGMEND_CORPUS_DIR)";
  const EarlyYearsCase cases[] = {
      {corpus_file("dplpy_ca667_bristlecone_to_bc2649.rwl"), 311, -2649, 2005},
      {corpus_file("itrdb_ca726_3205_value_series_bc.rwl"), 260, -1372, 2012},
      {corpus_file("itrdb_egy002_bc_5char_years.rwl"), 7, -2220, -2070},
      {corpus_file("itrdb_turk043_bc_years_nonascii.rwl"), 13, -1289, -1066},
  };
  for (const EarlyYearsCase& c : cases) expect_early_years(c);
}

// The names of what the reader finds in a file, read to its end or its stop.
class FindingNames : public ReadListener {
 public:
  void found(const Finding& finding) override { names.emplace(finding.kind.name); }
  std::set<std::string> names;
};

std::set<std::string> finding_names(const fs::path& file) {
  TrrwBench bench(testing_support::slurp(file));
  FindingNames listener;
  bench.trrw.listen(&listener);
  const std::string_view mode = kind_of(file).read_mode();
  try {
    for (bench.read(mode); bench.nread > 0; bench.read(mode)) {
    }
  } catch (const recordio::RunEnd&) {
  }
  return listener.names;
}

TEST(ArchiveQuirksInTheCorpus, TheReaderFindsWhatTheFilesHold) {
  if (fs::path(RINGMEND_CORPUS_DIR).empty()) GTEST_SKIP() << "no corpus folder given (RINGMEND_CORPUS_DIR)";
  using Names = std::set<std::string>;
  const std::pair<const char*, Names> cases[] = {
      // UTF-8 letters in identifiers shift the year columns: the lines of 17
      // series read as one, whose second line is out of sequence and whose
      // value fields run over the blanks between values; the marker lines,
      // shifted too, lose their values.
      {"itrdb_russ301_utf8_in_ids.rwl",
       {"id-changes", "non-ascii-id", "out-of-sequence", "split-value", "value-not-a-number"}},
      // Values separated by tabs, read across the fixed fields; where a tab
      // breaks a marker, its line is lost.
      {"ecoclim_sipsey_tab_separated.rwl",
       {"id-changes", "negative-value", "out-of-sequence", "past-column-80", "tabs-move-values"}},
      {"dplpy_output_tab_separated_zero_padded.rwl",
       {"id-changes", "mixed-units", "negative-value", "out-of-sequence", "past-column-80", "split-value",
        "tabs-move-values", "value-not-a-number"}},
      // Files read otherwise than their authors meant, found by their fields.
      {"itrdb_ak015_value_shifted_right.rwl", {"reused-id", "split-value"}},
      {"itrdb_or005_blank_value_fields.rwl", {"blank-value"}},
      {"itrdb_can694_year_shifted_left.rwl", {"shifted-year"}},
      {"dplpy_min_free_format_tiny.rwl", {"split-value", "value-not-a-number"}},
      {"itrdb_ak177_mixed_999_9999.rwl", {"mixed-units", "reused-id", "values-after-end"}},
      {"itrdb_kyrg014_reused_id_two_markers.rwl", {"mixed-units", "reused-id"}},
      {"itrdb_che417_minus999_and_extid.rwl", {"negative-value"}},
      {"itrdb_rus392_utf8_bom.rwl", {"byte-order-mark", "past-column-80"}},
      {"itrdb_fran034w_cr_line_ends.rwl", {"cr-line-ends"}},
      {"itrdb_turk033_one_crlf_in_lf_file.rwl", {"mixed-line-ends"}},
      {"itrdb_ut566_tabs_82col_lines.rwl", {"tab"}},       // after the values; padded past 80 with blanks only
      {"dfoliatr_wirpipo_tab_header_lines.crn", {"tab"}},  // in header lines
      {"ecoclim_scbi_cagl_blank_after_each_line.rwl", {"blank-in-series"}},
      {"itrdb_ita065_comment_lines_with_ids.rwl", {"text-between-series"}},
      {"itrdb_tha021_id_case_changes_mid_series.rwl", {"id-changes"}},
      {"dfio_tucson3_no_closing_filler.crn", {"no-end-marker"}},
      {"itrdb_bulg002i_noaa_template_not_decadal.rwl", {"past-column-80", "too-many-text-lines"}},
      {"itrdb_zmb001_cr_cr_lf.rwl", {}},
      {"itrdb_egy002_bc_5char_years.rwl", {}},
  };
  for (const auto& [file, names] : cases) EXPECT_EQ(finding_names(corpus_file(file)), names) << file;
}

}  // namespace
}  // namespace decadal
