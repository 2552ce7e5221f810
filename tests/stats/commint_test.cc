/*
 * Runs stats::commint over hand-picked, very large and random sets of series and compares the
 * exact text it puts on the report channel and the console. Series go into a Store, run_commint
 * feeds its tables to the routine, and a Transcript brings back both texts and the status of a run
 * that was stopped. Expected reports are laid out by report_text from Figures that are worked by
 * hand or computed by reference_figures. Candidates are taken in the order of the sorted text
 * records and an equal ring count does not displace an earlier one, so the order of series matters
 * in many cases.
 */
#include "stats/commint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "recordio/channels.h"
#include "recordio/fixed_text.h"
#include "ringmend/channel_numbers.h"
#include "support/memory_file_system.h"
#include "support/string_channel.h"
#include "support/string_terminal.h"
#include "support/text_helpers.h"

namespace {

using recordio::FixedText;

constexpr int32_t kCapacity = 50000;
constexpr int32_t kReportChannel = ringmend::kOutputChannel;  // the report at the end of the output
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// A series covers the years first to first + count - 1, so {1900, 100} ends in 1999. A count of 0
// puts the last year one before the first, and the series holds no rings.
struct Series {
  int32_t first;
  int32_t count;
  const char* id = "SERIES";
};

std::vector<Series> copies(const Series& s, size_t k) { return std::vector<Series>(k, s); }

std::vector<Series> joined(std::vector<Series> a, const std::vector<Series>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The store's tables at full capacity. Slots past the series hold a year that
// could not be read back, so a report that looked at them would show it.
struct Store {
  // series must not be longer than slots, because the loop below writes by index without a check;
  // this is why the test with 50001 series also asks for 50001 slots. Slots from n on keep
  // 100000000, a year too wide for a five-column field.
  explicit Store(const std::vector<Series>& series, int32_t slots = kCapacity)
      : fyom(static_cast<size_t>(slots), 100000000),
        nval(static_cast<size_t>(slots), 1),
        id(static_cast<size_t>(slots), recordio::make_text<8>("POISON")),
        n(static_cast<int32_t>(series.size())) {
    for (size_t t = 0; t < series.size(); ++t) {
      fyom[t] = series[t].first;
      nval[t] = series[t].count;
      id[t] = recordio::make_text<8>(series[t].id);
    }
  }
  std::vector<int32_t> fyom;
  std::vector<int32_t> nval;
  std::vector<FixedText<8>> id;
  int32_t n;
};

struct Transcript {
  std::string report;   // the report channel, lines ending in CR LF
  std::string console;  // the console transcript, lines ending in LF
  std::optional<int> run_end;
};

// n is passed apart from store.n so that a test can ask for fewer series than the store holds. The
// string channel is handed run.report, so run has to outlive channels; the inner block ends the
// life of channels before the console text is copied and run is returned.
Transcript run_commint(const Store& store, int32_t n) {
  Transcript run;
  testing_support::StringTerminal terminal;
  testing_support::MemoryFileSystem files;
  {
    recordio::Channels channels(terminal, files);
    channels.attach(kReportChannel, testing_support::make_string_channel("", run.report));
    try {
      // The limit given is kCapacity even when the store has more slots, so 50001 series go over
      // the limit although the tables themselves can hold them.
      stats::commint(channels, kCapacity, store.fyom, store.id, store.nval, n, kReportChannel);
    } catch (const recordio::RunEnd& end) {
      // A stopped run can carry status 0, so an empty optional, not a zero, marks a normal return.
      run.run_end = end.status;
    }
  }
  run.console = terminal.transcript;
  return run;
}

Transcript run_commint(const std::vector<Series>& series) {
  const Store store(series);
  return run_commint(store, store.n);
}

// The figures of a report as they appear in their fields.
struct Figures {
  // The figures are text because a number too wide for its field is expected as asterisks. Cases
  // fill the members by position, so changing their order changes the meaning of every braced list
  // below.
  std::string span_start, span_end, n, first, last, years, series, rings;
};

using testing_support::right;

// Each figure is padded on the left to its field width: a year count of 50 in a field of 12
// becomes ten blanks and "50". Seven asterisks fill the rings field exactly and get no padding.
std::string report_text(const Figures& f) {
  const std::string frame = "   " + std::string(42, '*');
  const std::string lines[] = {
      "",
      frame,
      "   **  Time span of chronology: " + right(f.span_start, 5) + " to" + right(f.span_end, 5),
      "   **  Number of series in chronology: " + right(f.n, 6),
      "   **  Optimum common interval: " + right(f.first, 5) + " to" + right(f.last, 5),
      "   **  Number of years included: " + right(f.years, 12),
      "   **  Number of Series included:     " + right(f.series, 7),
      "   **  Number of rings:               " + right(f.rings, 7),
      frame,
  };
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

TEST(CommintReport, ThreeSeriesExampleByteForByte) {
  // Sorted C, B, A. 1950-1999 (2 series, 50 years) and 1900-1999 (1 series,
  // 100 years) both hold 100 rings; the earlier candidate stays.
  const Transcript run = run_commint({{1900, 100, "A"}, {1950, 51, "B"}, {1980, 31, "C"}});
  // The report is spelled out here and not built with report_text, so this test pins the layout
  // that the helper reproduces for the other tests. An error made in both the helper and the
  // routine would show up here.
  EXPECT_EQ(run.report,
            "\r\n"
            "   ******************************************\r\n"
            "   **  Time span of chronology:  1900 to 2010\r\n"
            "   **  Number of series in chronology:      3\r\n"
            "   **  Optimum common interval:  1950 to 1999\r\n"
            "   **  Number of years included:           50\r\n"
            "   **  Number of Series included:           2\r\n"
            "   **  Number of rings:                   100\r\n"
            "   ******************************************\r\n");
  EXPECT_EQ(run.console, "");
  EXPECT_FALSE(run.run_end.has_value());
}

TEST(CommintReport, TheSummaryIsWhatTheReportSaysAndNeedsNoChannel) {
  const Store store({{1900, 100, "A"}, {1950, 51, "B"}, {1980, 31, "C"}});
  const stats::CommonIntervalSummary summary = stats::summarise_common_interval(store.fyom, store.id, store.nval, 3);
  EXPECT_TRUE(summary.readable);
  EXPECT_EQ(summary.span_start, 1900);
  EXPECT_EQ(summary.span_end, 2010);
  EXPECT_EQ(summary.series_in_file, 3);
  EXPECT_EQ(summary.best.first_year, 1950);
  EXPECT_EQ(summary.best.last_year, 1999);
  EXPECT_EQ(summary.best.years, 50);
  EXPECT_EQ(summary.best.series, 2);
  EXPECT_EQ(summary.best.rings, 100);

  // The same store now goes through commint with a channel attached, and the summary it returns
  // must name the same block as the one computed without a channel.
  testing_support::StringTerminal terminal;
  testing_support::MemoryFileSystem files;
  std::string report;
  recordio::Channels channels(terminal, files);
  channels.attach(kReportChannel, testing_support::make_string_channel("", report));
  const stats::CommonIntervalSummary written =
      stats::commint(channels, kCapacity, store.fyom, store.id, store.nval, 3, kReportChannel);
  EXPECT_EQ(written.best.first_year, summary.best.first_year);
  EXPECT_EQ(written.best.last_year, summary.best.last_year);
  EXPECT_EQ(written.best.rings, summary.best.rings);

  // BETA ends in 99995 + 10 - 1 = 100004, which has six digits and does not fit the five columns
  // of a work record, so the summary is marked unreadable.
  const Store unreadable({{1900, 100, "ALPHA"}, {99995, 10, "BETA"}});
  EXPECT_FALSE(stats::summarise_common_interval(unreadable.fyom, unreadable.id, unreadable.nval, 2).readable);
}

struct ReportCase {
  const char* name;
  std::vector<Series> series;
  Figures expected;
};

TEST(CommintReport, FiguresOfTypicalAndBoundaryCollections) {
  // In the case of two series ending together, 1950-2000 holds 51 x 2 = 102 rings and beats
  // 1900-2000 with 101 x 1. With four series, 1960-2000 is covered by A, B and C and gives 41 x 3
  // = 123, ahead of 51 x 2 = 102 from 1950; D ends in 1964 and does not count. With no series the
  // span also shows zeros, not its starting values.
  const ReportCase cases[] = {
      {"one series of k values", {{1700, 250}}, {"1700", "1949", "1", "1700", "1949", "250", "1", "250"}},
      {"one series of one value", {{0, 1}}, {"0", "0", "1", "0", "0", "1", "1", "1"}},
      {"one series of no values spans y to y-1, no block has rings",
       {{1800, 0}},
       {"1800", "1799", "1", "0", "0", "0", "0", "0"}},
      {"two series ending in the same year both count",
       {{1900, 101, "A"}, {1950, 51, "B"}},
       {"1900", "2000", "2", "1950", "2000", "51", "2", "102"}},
      {"a block of three inside four series",
       {{1960, 41, "C"}, {1900, 101, "A"}, {1950, 51, "B"}, {1955, 10, "D"}},
       {"1900", "2000", "4", "1960", "2000", "41", "3", "123"}},
      {"no series shows zeros", {}, {"0", "0", "0", "0", "0", "0", "0", "0"}},
      // "   -5" ranks above "    5": the block ending in -5 is taken first and
      // keeps its place when the later one only ties.
      {"text order of negative years decides a tie",
       {{-4, 10, "POS"}, {-14, 10, "NEG"}},
       {"-14", "5", "2", "-14", "-5", "10", "1", "10"}},
      {"span start keeps its initial 32000 when every series starts later",
       {{40000, 10}},
       {"32000", "40009", "1", "40000", "40009", "10", "1", "10"}},
      {"widest years that fit five columns",
       {{-9999, 109999}},
       {"-9999", "99999", "1", "-9999", "99999", "109999", "1", "109999"}},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Transcript run = run_commint(c.series);
    EXPECT_EQ(run.report, report_text(c.expected));
    EXPECT_EQ(run.console, "");
    EXPECT_FALSE(run.run_end.has_value());
  }
}

TEST(CommintReport, RingsBeyondThirtyTwoBits) {
  // The second case sets 30000 x 99999 = 2999970000 against 50000 x 10000 = 500000000. The short
  // series start in 90000 and end in 99999 like the long ones, so all 50000 series cover that
  // shorter block.
  const ReportCase cases[] = {
      {"50000 identical series: 4999950000 rings do not fit int(7)",
       copies({1, 99999}, 50000),
       {"1", "99999", "50000", "1", "99999", "99999", "50000", "*******"}},
      // 30000 x 99999 rings beat 50000 x 10000 only when compared in 64 bits;
      // in 32 bits the larger product would wrap negative.
      {"the larger product wins although it wraps in 32 bits",
       joined(copies({1, 99999, "LONG"}, 30000), copies({90000, 10000, "SHORT"}, 20000)),
       {"1", "99999", "50000", "1", "99999", "99999", "30000", "*******"}},
      // 40000 x 107375 = 2^32 + 32704: cut to 32 bits it would fit the field.
      {"rings just past 2^32 still show asterisks",
       copies({-9999, 107375}, 40000),
       {"-9999", "97375", "40000", "-9999", "97375", "107375", "40000", "*******"}},
  };
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Transcript run = run_commint(c.series);
    EXPECT_EQ(run.report, report_text(c.expected));
    EXPECT_EQ(run.console, "");
  }
}

// A record is five fields of five columns (last year, 9000 minus first year, count, first year,
// number of series), two blanks, an identifier of eight and five blanks, 40 in all. A number that
// does not fit its field becomes five asterisks.
struct UnreadableCase {
  const char* name;
  std::vector<Series> series;
  const char* record;  // the work record that does not read back, 40 columns
};

TEST(CommintReport, UnreadableWorkRecordReplacesTheReport) {
  // The record shown is the first unreadable one in descending byte order. An asterisk ranks above
  // a blank but below a digit: BETA's asterisks come before ALPHA's " 1999", while LATE's come
  // after EARLY's "10009". ANCIENT reads back its last year 9999, but its first year -10000 needs
  // six columns and fails.
  const UnreadableCase cases[] = {
      {"last year past five columns sorts first",
       {{1900, 100, "ALPHA"}, {99995, 10, "BETA"}},
       "**********   1099995    2  BETA         "},
      {"last year past five columns after a readable record",
       {{100000, 5, "LATE"}, {10000, 10, "EARLY"}},
       "**********    5*****    2  LATE         "},
      {"first year below five columns, last year readable",
       {{10000, 10, "EARLY"}, {-10000, 20000, "ANCIENT"}, {1900, 100, "ALPHA"}},
       " 99991900020000*****    3  ANCIENT      "},
      // Last years INT32_MAX, INT32_MIN + 9 and, wrapped, INT32_MIN + 8; the
      // records differ first in the count, then in the identifier.
      {"years at the 32-bit limits",
       {{1900, 100, "ALPHA"}, {kMax, 1, "TOP"}, {kMax, 10, "MAXWRAP"}, {kMin, 10, "MINIMUM"}},
       "**********   10*****    4  MINIMUM      "},
      // Bytes compare unsigned: 0xC9 ranks above every ASCII character.
      {"identifier bytes above 127 rank highest",
       {{100000, 3, "ZED"}, {100000, 3, "\xC9TUDE"}},
       "**********    3*****    2  \xC9TUDE        "},
  };
  for (const UnreadableCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Checks the literal itself, so a miscounted blank in the table is not mistaken for a wrong
    // report.
    ASSERT_EQ(std::string(c.record).size(), 40u);
    const Transcript run = run_commint(c.series);
    // The whole report must be this one line, with a blank in front of the record and no frame or
    // figures. The routine still returns normally, so no run end is expected.
    EXPECT_EQ(run.report, std::string(" ") + c.record + "\r\n");
    EXPECT_EQ(run.console, " error reading sqc)\n");
    EXPECT_FALSE(run.run_end.has_value());
  }
}

TEST(CommintReport, OnlySlotsOneToNAreRead) {
  // The store holds three series; the report is asked for the first two, and
  // the third would win if it were taken.
  const Store store({{1900, 100, "A"}, {1950, 51, "B"}, {1000, 2000, "C"}});
  // Series C covers 1000-2999 and would bring at least 2000 rings, far above the 100 expected from
  // A and B.
  const Transcript run = run_commint(store, 2);
  EXPECT_EQ(run.report, report_text({"1900", "2000", "2", "1950", "1999", "50", "2", "100"}));
}

TEST(CommintReport, MoreThan50000SeriesStopTheRun) {
  const Store store(copies({1900, 100}, 50001), 50001);
  const Transcript run = run_commint(store, store.n);
  // ASSERT and not EXPECT, because the next line dereferences the optional.
  ASSERT_TRUE(run.run_end.has_value());
  EXPECT_EQ(*run.run_end, 0);
  EXPECT_EQ(run.console, " too many series for subroutine Commint\n");
  EXPECT_EQ(run.report, "");
}

// An independent account of the report's order: the work records formatted
// with printf, sorted as byte strings, read back with stoi, and every
// candidate taken in turn.
Figures reference_figures(const std::vector<Series>& series) {
  const int n = static_cast<int>(series.size());
  std::vector<std::string> records;
  // These starting values show through when no series passes them: with a single series starting
  // in 40000 the span start stays 32000. An empty list would leave both in place where the report
  // shows zeros, so this function is for lists with at least one series.
  int span_start = 32000;
  int span_end = -32000;
  for (const Series& s : series) {
    const int last = s.first + s.count - 1;
    span_start = std::min(span_start, s.first);
    span_end = std::max(span_end, last);
    char line[64];
    // The second field falls as the first year rises, so in descending order the earlier start
    // comes first among series with the same last year: start -4 gives 9004 and start 6 gives
    // 8994. The line takes 40 characters for identifiers of up to eight.
    std::snprintf(line, sizeof line, "%5d%5d%5d%5d%5d  %-8s     ", last, 9000 - s.first, s.count, s.first, n, s.id);
    records.emplace_back(line);
  }
  std::sort(records.begin(), records.end(), std::greater<>());
  std::vector<int> firsts;
  std::vector<int> lasts;
  std::vector<int> distinct;
  for (const std::string& r : records) {
    // Columns 0-4 hold the last year and 15-19 the first year; stoi skips the leading blanks.
    // Firsts and lasts stay parallel, which the covering count below depends on.
    lasts.push_back(std::stoi(r.substr(0, 5)));
    firsts.push_back(std::stoi(r.substr(15, 5)));
    // Comparing with the previous entry is enough, since the last year leads the record and equal
    // ones stand next to each other after the sort.
    if (distinct.empty() || distinct.back() != lasts.back()) distinct.push_back(lasts.back());
  }
  int64_t best = 0;
  int best_first = 0, best_last = 0, best_years = 0, best_series = 0;
  for (int last : distinct) {
    for (int first : firsts) {
      const int years = last - first + 1;
      int covering = 0;
      // A series counts when it spans the whole block from first to last, whichever series the
      // start year was taken from.
      for (size_t m = 0; m < firsts.size(); ++m) covering += firsts[m] <= first && lasts[m] >= last;
      // Strictly greater keeps the earlier candidate on a tie. As best starts at 0, a block of
      // zero or negative years is never taken, and without any rings the figures stay zero.
      if (int64_t{covering} * years > best) {
        best = int64_t{covering} * years;
        best_first = first, best_last = last, best_years = years, best_series = covering;
      }
    }
  }
  using std::to_string;
  return {to_string(span_start), to_string(span_end),   to_string(n),           to_string(best_first),
          to_string(best_last),  to_string(best_years), to_string(best_series), to_string(best)};
}

TEST(CommintReport, AgreesWithEveryCandidateInTextOrder) {
  // Small years around 0, so that negative and positive years meet in the
  // text order, with many ties and repeated first and last years.
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> size(1, 12);
  std::uniform_int_distribution<int> first_year(-30, 30);
  // A length of 0 is included, so series without values are mixed in with the others.
  std::uniform_int_distribution<int> length(0, 25);
  const char* ids[] = {"A", "B", "ZZ", "a1"};
  std::uniform_int_distribution<int> pick(0, 3);
  for (int round = 0; round < 400; ++round) {
    std::vector<Series> series(static_cast<size_t>(size(rng)));
    // A braced list is evaluated from left to right, so the random draws happen in a fixed order:
    // first year, length, identifier.
    for (Series& s : series) s = {first_year(rng), length(rng), ids[pick(rng)]};
    const Transcript run = run_commint(series);
    std::ostringstream listing;
    for (const Series& s : series) listing << ' ' << s.first << '+' << s.count;
    // ASSERT stops at the first round that disagrees and prints its series as first+count.
    ASSERT_EQ(run.report, report_text(reference_figures(series))) << "series (first+count):" << listing.str();
  }
}

}  // namespace
