// Runs on series tables lent to one run after another: each run must go as it
// goes on tables of its own, whatever the runs before it read and however
// they ended.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "driver/fronts/dialogue_run.h"
#include "driver/run/series_store.h"
#include "support/memory_file_system.h"
#include "support/string_terminal.h"

namespace driver {
namespace {

struct DialogueRun {
  const char* name;
  std::string input;
  std::deque<std::string> answers;
};

struct RunOutcome {
  int status = -1;
  std::string transcript;
  std::string output;
};

RunOutcome run_on(const DialogueRun& run, SeriesTables* tables) {
  testing_support::MemoryFileSystem files;
  files.add_file("in.dat", run.input);
  testing_support::StringTerminal terminal(run.answers);
  RunOutcome outcome;
  outcome.status = tables != nullptr ? run_dialogue(terminal, files, *tables) : run_dialogue(terminal, files);
  outcome.transcript = terminal.transcript;
  outcome.output = files.has("in.dat_inc.txt") ? files.contents("in.dat_inc.txt") : "<none>";
  return outcome;
}

const std::deque<std::string> kMeasurements = {"in.dat", "1", "1", "2000", "2"};
const std::deque<std::string> kChronologies = {"in.dat", "2", "1", "2000", "2"};

// A chronology of two series with sample counts, the first named by stars.
// Of a slot that still held that name the counts would not be kept; counts
// left behind would be written for a series that gives none (a data block).
const std::string kStarredChronology =
    "******19939990  09990  09990  01000 101200 11 900 121100 131300 14 800 151000 16\n"
    "******20009989 179990  09990  09990  09990  09990  09990  09990  09990  09990  0\n"
    "CHRON219951100 211200 221300 231400 241500 259990  09990  09990  09990  09990  0\n";
const std::string kChronologyBlock =
    "CHRBLK                                                                         #\n"
    "n        2      1990  (2F8.3)\n"
    "   1.345   1.000\n";
const std::string kChronologyWithoutCounts =
    "OTHER119939990  09990  09990  01000  01200  0 900  01100  01300  0 800  01000  0\n"
    "OTHER120009989  09990  09990  09990  09990  09990  09990  09990  09990  09990  0\n";
const std::string kMeasurementSeries =
    "SER1    1990   120   130   140   150   160   170   180   190   200   210\n"
    "SER1    2000   220   999\n"
    "SER2    1995   300   310   320   330   340 -9999\n";

// A series named by stars whose reading the text lines after it stop.
std::string starred_series_cut_short() {
  std::string file = "******  1990   120   130\n";
  for (int k = 0; k < 30; ++k) file += "a text line\n";
  return file;
}

TEST(LentTables, EveryRunGoesAsOnTablesOfItsOwn) {
  const DialogueRun runs[] = {
      {"a starred chronology with counts", kStarredChronology, kChronologies},
      {"a chronology data block", kChronologyBlock, kChronologies},
      {"a chronology without counts", kChronologyWithoutCounts, kChronologies},
      {"measurements", kMeasurementSeries, kMeasurements},
      {"a starred series cut short", starred_series_cut_short(), kMeasurements},
      {"a starred chronology with counts again", kStarredChronology, kChronologies},
      {"measurements again", kMeasurementSeries, kMeasurements},
  };
  const std::unique_ptr<SeriesTables> lent = make_series_tables();
  for (const DialogueRun& run : runs) {
    const RunOutcome own = run_on(run, nullptr);
    const RunOutcome on_lent = run_on(run, lent.get());
    EXPECT_EQ(on_lent.status, own.status) << run.name;
    EXPECT_EQ(on_lent.transcript, own.transcript) << run.name;
    EXPECT_EQ(on_lent.output, own.output) << run.name;
  }
}

// Slots are made as they are handed out: every slot handed out is blank,
// those passed over on the way and the spare of a full file among them, and
// after a restore so is each one that a run filled.
TEST(LentTables, EverySlotHandedOutIsBlank) {
  const std::unique_ptr<SeriesTables> tables = make_series_tables();
  int32_t nread = 0;
  const auto expect_blank = [&](int32_t t) {
    SCOPED_TRACE(t);
    EXPECT_EQ(recordio::view(tables->id[t]), "        ");
    EXPECT_EQ(recordio::view(tables->extid[t]), "        ");
    EXPECT_EQ(tables->fyom[t], 0);
    EXPECT_EQ(tables->lyom[t], 0);
    EXPECT_EQ(tables->nval[t], 0);
  };
  for (const int32_t t : {1, 7, SeriesTables::slot_for(kSeriesCapacity + 5)}) {
    decadal::SeriesSlot slot = tables->slot(t, nread);
    expect_blank(t);
    expect_blank(t - 1);
    recordio::assign_text(slot.id, "FILLED");
    recordio::assign_text(slot.extid, "EXT");
    slot.fyom = 1990;
    slot.nval = 12;
    tables->lyom[t] = 2001;
    slot.values[0] = 1.5f;
    slot.depth[0] = 3;
  }
  tables->restore(kSeriesCapacity + 1);
  EXPECT_EQ(tables->slots_made(), 0u);
  for (const int32_t t : {1, 7, SeriesTables::slot_for(kSeriesCapacity + 5)}) {
    const decadal::SeriesSlot slot = tables->slot(t, nread);
    expect_blank(t);
    EXPECT_EQ(slot.values[0], 0.0f);
    EXPECT_EQ(slot.depth[0], 0);
  }
}

}  // namespace
}  // namespace driver
