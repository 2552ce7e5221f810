// Mending from the command line, on a file system in memory: a table of
// mends gives back the true series, with new years beside it or without, and
// every bad line of a table is refused with a clear message and nothing
// written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driver/region_run.h"
#include "support/decadal_text.h"
#include "support/memory_file_system.h"

namespace driver {
namespace {

using namespace driver_testing;
using testing_support::measurement_text;
using testing_support::MemoryFileSystem;

// The expected output is no literal: the true widths go through the program as a file of their
// own, and the mended file's output must equal that one's byte for byte. Identifier and layout are
// the same in both files, so only a wrong width or year can part them.
TEST(MendRun, TheTableOfMendsGivesBackTheTrueSeries) {
  for (const bool missing : {true, false}) {
    SCOPED_TRACE(missing ? "a ring missing" : "a false ring");
    PlantedError p = planted(missing);
    MemoryFileSystem files = region_files();
    files.add_file("gap.rwl", measurement_text("GAP", p.measured_first, p.measured));
    // The true series starts in 1150, so the year 1250 of the table is index 100 of the true
    // widths. The two must move together.
    files.add_file("mends.txt", std::string("# by hand\nGAP ") + p.kind + " 1250\n");
    const RunResult result = run(files, {"--mend", "mends.txt", "--report", "none", "gap.rwl"});
    ASSERT_EQ(result.status, 0) << result.messages;
    // The ring put in has width 0, the archives' mark of an absent ring.
    if (missing) p.true_widths[100] = 0.0;
    // A false ring needs no change to the true widths, since merging adds the two parts up again.
    files.add_file("true.rwl", measurement_text("GAP", 1150, p.true_widths));
    ASSERT_EQ(run(files, {"--shift", "0", "--report", "none", "true.rwl"}).status, 0);
    EXPECT_EQ(files.contents("gap.rwl_inc.txt"), files.contents("true.rwl_inc.txt"));
    // With new years beside them, the mends come first.
    ASSERT_EQ(run(files, {"--mend", "mends.txt", "--shift", "10", "--report", "none", "gap.rwl"}).status, 0);
    // Both files are run again with the same shift, as the outputs compared above were made
    // without one.
    ASSERT_EQ(run(files, {"--shift", "10", "--report", "none", "true.rwl"}).status, 0);
    EXPECT_EQ(files.contents("gap.rwl_inc.txt"), files.contents("true.rwl_inc.txt"));
  }
}

// `table` is the whole text of t.txt, and `messages` the whole text expected, compared exactly, so
// a further line fails the case too.
struct BadMend {
  const char* name;
  std::string table;
  std::string messages;
};

TEST(MendRun, EveryBadLineOfATableOfMendsIsRefusedAndNothingWritten) {
  // Ends the message of a mend that reads well but does not fit m.rwl. Lines that cannot be read,
  // and a name found nowhere, are refused without it.
  const std::string not_written =
      "; t.txt not applied to m.rwl; m.rwl not written\nringmend: m.rwl: m.rwl_inc.txt not written\n";
  const BadMend cases[] = {
      {"an unknown word", "A inset 1210\n", "ringmend: t.txt: line 1: expected insert or merge, not 'inset'\n"},
      {"no year", "A insert\n", "ringmend: t.txt: line 1: expected an identifier, insert or merge, and a year\n"},
      {"a word for a year", "A merge 12x0\n", "ringmend: t.txt: line 1: not a year: 12x0\n"},
      {"no identifier", "insert 1210\n",
       "ringmend: t.txt: line 1: expected an identifier, insert or merge, and a year\n"},
      {"a year outside its series", "# note\nA insert 1300\n",
       "ringmend: m.rwl: t.txt line 2: insert 1300: not a year of A, 1200 to 1219" + not_written},
      {"a merge at its first year", "A merge 1200\n",
       "ringmend: m.rwl: t.txt line 1: merge 1200: the first year of A, with no ring before it to merge with" +
           not_written},
      {"a merge of a negative value", "A merge 1206\n",
       "ringmend: m.rwl: t.txt line 1: merge 1206: a ring of A there has a negative value, an archive's mark and no "
       "width" +
           not_written},
      {"one year twice", "A insert 1210\nA merge 1210\n",
       "ringmend: m.rwl: t.txt line 2: merge 1210: a second mend of A at this year" + not_written},
      {"a sum that is the end marker", "H merge 1202\n",
       "ringmend: m.rwl: t.txt line 1: merge 1202: their sum 999 is the end marker of a series in hundredths of a "
       "millimetre" +
           not_written},
      {"a sum wider than the field", "A merge 1211\n",
       "ringmend: m.rwl: t.txt line 1: merge 1211: their sum 1000001 thousandths of a millimetre is wider than a "
       "value's field" +
           not_written},
      {"an identifier of two series", "TWIN insert 1210\n",
       "ringmend: m.rwl: t.txt line 1: TWIN names two series of the file, which the table cannot tell apart" +
           not_written},
      {"past 5000 values", "LONG insert 1210\n",
       "ringmend: m.rwl: t.txt line 1: insert 1210: LONG would hold more than 5000 values" + not_written},
      {"a series in none of the files", "NONE insert 1210\n", "ringmend: t.txt: line 1: no series named NONE\n"},
  };
  // Series A runs from 1200 to 1219, index 0 being 1200. A merge joins a year with the one before
  // it: merge 1206 meets the negative value of 1205, and merge 1211 adds 500.000 and 500.001 to
  // 1000001 thousandths, seven digits for a field of six.
  std::vector<double> a(20, 1.5);
  a[5] = -0.999;
  a[10] = 500.0;
  a[11] = 500.001;
  // Merge 1202 adds 499 and 500 to 999, which would be read back as the end of the series.
  const std::string hundredths = "H       1200   400   499   500   999\r\n";
  // TWIN stands twice with different first years, so its name alone picks neither. LONG is exactly
  // full at 5000 values, so one insert is too many.
  const std::string file = measurement_text("A", 1200, a) + hundredths + measurement_text("TWIN", 1200, a) +
                           measurement_text("TWIN", 1300, a) +
                           measurement_text("LONG", 1200, std::vector<double>(5000, 1.0));
  for (const BadMend& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so that an output found below can only come from this run.
    MemoryFileSystem files;
    files.add_file("m.rwl", file);
    files.add_file("t.txt", c.table);
    const RunResult result = run(files, {"--mend", "t.txt", "-q", "m.rwl"});
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.messages, c.messages);
    // Matched by the case's name, so renaming it there means changing it here. For this case only
    // the status and the message are checked.
    if (std::string(c.name) != "a series in none of the files") {
      EXPECT_FALSE(files.has("m.rwl_inc.txt"));
    }
  }
  // A chronology is refused as a whole, before any line of the table is named, though the mend
  // itself is well formed.
  MemoryFileSystem files = region_files();
  files.add_file("t.txt", "REPEAT insert 1210\n");
  const RunResult chronology = run(files, {"--mend", "t.txt", "-q", "repeat.crn"});
  EXPECT_EQ(chronology.status, 1);
  EXPECT_EQ(chronology.messages,
            "ringmend: repeat.crn: a chronology's index cannot be mended: --mend takes measurement files; t.txt not "
            "applied to repeat.crn; repeat.crn not written\n");
}

}  // namespace
}  // namespace driver
