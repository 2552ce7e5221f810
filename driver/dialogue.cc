/*
 * Holds the console conversation of a run: fixed line layouts, and the functions that write them
 * and put the answers into a SeriesStore. That store is the only state carried from one step to
 * the next, so order matters: the input file is echoed from the name just read, and the table head
 * depends on the kind already answered. Answers are not asked for again; one that is not listed
 * falls to a default or leaves the store as it was. The two endings write a warning, wait for
 * Return and do not come back to the caller.
 */
#include "driver/dialogue.h"

namespace driver {

using namespace recordio;

namespace {

// The third and fourth lines each take a number, so show_banner writes the lines by index; adding
// or moving one here means changing the indexes there.
const Layout kBanner[] = {
    layout(newline, skip(13), "Program Ringmend changes the last year of measure"),
    layout(skip(13), "for all series in a measurement file or chronology file. "),
    layout(skip(13), "  Max: records in a single file = ", integer(8)),
    layout(skip(13), "  Max: record length            = ", integer(8)),
    layout(newline, skip(13), "Fenmoor 10/2018 rvq"),
};

// Without the advance to a new line, the answer is typed right after the prompt.
const Layout kFileNamePrompt = layout(newline, skip(13), "Enter file name :  ", noadvance);
const Layout kInputFileEcho = layout(newline, skip(13), "Input file for this run : ", text());

const Layout kKindQuestion[] = {
    layout(newline, skip(13), "Measurements or Chronologies?"),
    layout(skip(13), "[1] rrw  [2] crn  : ", noadvance),
};

const Layout kLyomModeQuestion[] = {
    layout(newline, skip(13), "To automatically change LYOM for all series"),
    layout(skip(13), " Enter [1])"),
    layout(skip(13), "To change LYOM for each series case by case"),
    layout(skip(13), " Enter [2]) :> ", noadvance),
};

const Layout kNewLyomForAll[] = {
    layout(newline, skip(13), "Ok then tell me what is the new LYOM for "),
    layout(skip(13), " every series? Enter it here => ", noadvance),
};

const Layout kReversalQuestion[] = {
    layout(newline, skip(13), "Reverse Measurement ORDER?"),
    layout(skip(13), "This will reverse the order in which measurements "),
    layout(skip(13), "were made. Meaning; the value positioned in the  "),
    layout(skip(13), "first postion will be the moved to the last position "),
    layout(skip(13), "and vis-a-versa."),
    layout(skip(13), "[1] YES: reverse ORDER  "),
    layout(skip(13), "[2] NO: do not reverse ORDER"),
    layout(skip(13), "Enter response {1 or 2} :> ", noadvance),
};

// The two heads differ only in the m_ column and keep the same spacing, so one row layout can
// serve under both.
const Layout kMeasurementHead = layout(skip(2), "        ID          FYOM    LYOM      N    m_rrw      Ext.ID");
const Layout kChronologyHead = layout(skip(2), "        ID          FYOM    LYOM      N    m_indx     Ext.ID");

const Layout kSeriesFromFile = layout(newline, skip(2), " Series Read from file= ", integer(8));
const Layout kTotalSeries = layout(skip(2), " Total Series Read= ", integer(8));
const Layout kReportSkipped = layout(skip(2), " Common interval report skipped: over 50000 series");

const Layout kNormalTermination = layout(skip(13), "Normal termination of program");
const Layout kFilesCount = layout(skip(13), integer(4), " files ");
const Layout kRecordsCount = layout(skip(13), integer(10), " records ");

// This warning and the next each take exactly one text, the file name, which lets warn_and_stop
// write either.
const Layout kMissingFile =
    layout(newline, skip(1), "This file ", text(), " DOES NOT exist in the current directory.", newline);
const Layout kWouldOverwrite = layout(newline, skip(1), "Output file ", text(), " would overwrite the input file.", newline);
const Layout kTerminating = layout(skip(1), "Program Terminating");

// No values are passed along, so this suits only layouts without number or text fields.
void write_all(Channels& channels, std::span<const Layout> lines) {
  for (const Layout& line : lines) channels.write(kConsole, line);
}

// Starting from 0 makes Return alone count as "not 1", which the callers take as the second
// choice.
int32_t ask_integer(Channels& channels) {
  int32_t answer = 0;  // an empty answer leaves it at 0
  int32_t* targets[] = {&answer};
  channels.read_free(kConsole, targets);
  return answer;
}

// The pause comes before the stop so that the warning can be read before the program ends. The
// promise not to return rests on channels.stop.
[[noreturn]] void warn_and_stop(Channels& channels, const Layout& warning, const FixedText<40>& name) {
  channels.write_free_text(kConsole, "Warning");
  channels.write(kConsole, warning, {name});
  channels.write(kConsole, kTerminating);
  channels.pause("Hit RETURN to Quit");
  channels.stop(" ");
}

}  // namespace

void show_banner(Channels& channels) {
  channels.write(kConsole, kBanner[0]);
  channels.write(kConsole, kBanner[1]);
  channels.write(kConsole, kBanner[2], {kSeriesCapacity});
  channels.write(kConsole, kBanner[3], {kValueCapacity});
  channels.write(kConsole, kBanner[4]);
}

// The name goes into the store as typed; whether such a file exists is not looked at here.
void ask_file_name(Channels& channels, SeriesStore& store) {
  channels.write(kConsole, kFileNamePrompt);
  channels.read(kConsole, layout(text()), {store.inname});
}

void show_input_file(Channels& channels, const SeriesStore& store) {
  channels.write(kConsole, kInputFileEcho, {store.inname});
}

// Only one column is read. Answer 1 sets the read mode to "mr" and 2 to "ir"; after any other
// answer rmode keeps what it held, while kind takes the number read.
void ask_kind(Channels& channels, SeriesStore& store) {
  write_all(channels, kKindQuestion);
  channels.read(kConsole, layout(integer(1)), {store.kind});
  if (store.kind == 1) store.rmode = make_text<2>("mr");
  if (store.kind == 2) store.rmode = make_text<2>("ir");
}

// The new year is asked for only in automatic mode. Otherwise newlyom is left untouched, so
// autolyom must be looked at before it is used. Return alone at the second question also leaves
// newlyom at its earlier value.
void ask_lyom_mode(Channels& channels, SeriesStore& store) {
  write_all(channels, kLyomModeQuestion);
  store.autolyom = ask_integer(channels) == 1;
  if (store.autolyom) {
    write_all(channels, kNewLyomForAll);
    int32_t* targets[] = {&store.newlyom};
    channels.read_free(kConsole, targets);
  }
}

// Reversal needs an explicit 1; a 2, another number or Return alone keeps the order.
void ask_reversal(Channels& channels, SeriesStore& store) {
  write_all(channels, kReversalQuestion);
  store.reverse = ask_integer(channels) == 1;
}

// Every kind but 1 gets the chronology head, so ask_kind has to come first.
void show_table_head(Channels& channels, const SeriesStore& store) {
  channels.write_free_text(kConsole, "");
  channels.write(kConsole, store.kind == 1 ? kMeasurementHead : kChronologyHead);
}

void show_counts(Channels& channels, const SeriesStore& store) {
  channels.write(kConsole, kSeriesFromFile, {store.nfromfile});
  channels.write(kConsole, kTotalSeries, {store.ntotal});
}

void show_report_skipped(Channels& channels) { channels.write(kConsole, kReportSkipped); }

// The figure given as records is ntotal, the same count that show_counts gives as total series.
void show_end_of_run(Channels& channels, const SeriesStore& store) {
  channels.write_free_text(kConsole, "");
  channels.write(kConsole, kNormalTermination);
  channels.write(kConsole, kFilesCount, {store.nfiles});
  channels.write(kConsole, kRecordsCount, {store.ntotal});
  channels.write_free_text(kConsole, "");
}

// Names the input file, since that is the one not found.
void end_for_missing_file(Channels& channels, const SeriesStore& store) {
  warn_and_stop(channels, kMissingFile, store.inname);
}

// Names the output file, the one that would have been written over the input.
void end_for_overwrite(Channels& channels, const SeriesStore& store) {
  warn_and_stop(channels, kWouldOverwrite, store.outname);
}

}  // namespace driver
