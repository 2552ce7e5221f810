/*
 * Holds the conversation with the user on the console. Layouts at namespace scope give the wording
 * and shape of the lines; the functions write them to kConsole, fill in numbers or names, and read
 * a reply where one is needed. No state is kept between calls, so the order of the questions is
 * the caller's, and numbers are returned without a range check. The two ending functions share
 * warn_and_stop and do not come back.
 */
#include "driver/fronts/dialogue.h"

namespace driver {

using namespace recordio;

namespace {

// show_banner writes these by index, and the third and fourth each need one number, so adding or
// moving a line means changing that function too.
const Layout kBanner[] = {
    layout(newline, skip(13), "Program Ringmend changes the last year of measure"),
    layout(skip(13), "for all series in a measurement file or chronology file. "),
    layout(skip(13), "  Max: records in a single file = ", integer(8)),
    layout(skip(13), "  Max: record length            = ", integer(8)),
    layout(newline, skip(13), "Fenmoor 10/2018 rvq"),
};

const Layout kFileNamePrompt = layout(newline, skip(13), "Enter file name :  ", noadvance);
const Layout kInputFileEcho = layout(newline, skip(13), "Input file for this run : ", text());

// A question: after an empty line, each of its lines indented by 13 columns;
// the answer is typed on the last one.
Layout question(std::initializer_list<std::string_view> lines) {
  // The lines are joined into one piece. Two lines become newline, skip, text, newline, skip,
  // text, and then a single noadvance, which keeps the cursor behind the last text for the answer.
  Piece all;
  for (const std::string_view line : lines) {
    for (const Piece& piece : {newline, skip(13), lit(line)})
      all.elements.insert(all.elements.end(), piece.elements.begin(), piece.elements.end());
  }
  all.elements.insert(all.elements.end(), noadvance.elements.begin(), noadvance.elements.end());
  return Layout(all.elements);
}

const Layout kKindQuestion = question({"Measurements or Chronologies?", "[1] rrw  [2] crn  : "});
const Layout kLyomModeQuestion = question({"To automatically change LYOM for all series", " Enter [1])",
                                           "To change LYOM for each series case by case", " Enter [2]) :> "});
const Layout kNewLyomForAll =
    question({"Ok then tell me what is the new LYOM for ", " every series? Enter it here => "});
const Layout kReversalQuestion = question({
    "Reverse Measurement ORDER?",
    "This will reverse the order in which measurements ",
    "were made. Meaning; the value positioned in the  ",
    "first postion will be the moved to the last position ",
    "and vis-a-versa.",
    "[1] YES: reverse ORDER  ",
    "[2] NO: do not reverse ORDER",
    "Enter response {1 or 2} :> ",
});

// The two heads differ only in the name of the mean's column; the spaces after it make up for the
// longer m_indx, so Ext.ID starts in the same column in both.
const Layout kMeasurementHead = layout(skip(2), "        ID          FYOM    LYOM      N    m_rrw      Ext.ID");
const Layout kChronologyHead = layout(skip(2), "        ID          FYOM    LYOM      N    m_indx     Ext.ID");

const Layout kSeriesFromFile = layout(newline, skip(2), " Series Read from file= ", integer(8));
const Layout kTotalSeries = layout(skip(2), " Total Series Read= ", integer(8));

const Layout kNormalTermination = layout(skip(13), "Normal termination of program");
const Layout kFilesCount = layout(skip(13), integer(4), " files ");
const Layout kRecordsCount = layout(skip(13), integer(10), " records ");

const Layout kMissingFile =
    layout(newline, skip(1), "This file ", text(), " DOES NOT exist in the current directory.", newline);
const Layout kWouldOverwrite =
    layout(newline, skip(1), "Output file ", text(), " would overwrite the input file.", newline);
const Layout kTerminating = layout(skip(1), "Program Terminating");

// A free-form number; an empty answer gives 0.
int32_t ask_integer(Channels& channels) {
  // This 0 is what an empty answer leaves, and the callers count on it: it is not 1, so it never
  // chooses the first option.
  int32_t answer = 0;
  int32_t* targets[] = {&answer};
  channels.read_free(kConsole, targets);
  return answer;
}

// The pause comes before the stop so that the warning can be read before the program ends. The
// function has no return of its own and relies on stop not coming back; if it did, running off the
// end of a [[noreturn]] function would be undefined behaviour.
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

FixedText<40> ask_file_name(Channels& channels) {
  FixedText<40> inname = make_text<40>("");
  channels.write(kConsole, kFileNamePrompt);
  channels.read(kConsole, layout(text()), {inname});
  return inname;
}

void show_input_file(Channels& channels, const FixedText<40>& inname) {
  channels.write(kConsole, kInputFileEcho, {inname});
}

int32_t ask_kind(Channels& channels) {
  channels.write(kConsole, kKindQuestion);
  int32_t kind = 0;
  // Read with a width of one column, unlike the free-form answers of ask_integer: of a typed 12
  // only the 1 counts.
  channels.read(kConsole, layout(integer(1)), {kind});
  return kind;
}

NewYears ask_new_years(Channels& channels) {
  channels.write(kConsole, kLyomModeQuestion);
  // Only 1 chooses a common year. A 2, an empty answer or any other number means that each series
  // is asked about.
  if (ask_integer(channels) != 1) return AskEachSeries{};
  channels.write(kConsole, kNewLyomForAll);
  // The year is passed on as typed, and an empty answer gives year 0.
  return SameYearForAll{ask_integer(channels)};
}

bool ask_reversal(Channels& channels) {
  channels.write(kConsole, kReversalQuestion);
  // Anything but 1 leaves the order as it is, an empty answer included.
  return ask_integer(channels) == 1;
}

void show_table_head(Channels& channels, bool measurements) {
  channels.write_free_text(kConsole, "");
  channels.write(kConsole, measurements ? kMeasurementHead : kChronologyHead);
}

void show_counts(Channels& channels, const RunCounts& counts) {
  // FileRun raises both counts together, once for each series it has written.
  channels.write(kConsole, kSeriesFromFile, {counts.nfromfile});
  channels.write(kConsole, kTotalSeries, {counts.ntotal});
}

void show_end_of_run(Channels& channels, const RunCounts& counts) {
  channels.write_free_text(kConsole, "");
  channels.write(kConsole, kNormalTermination);
  // The number of files is the constant kFilesPerRun, not a count kept during the run. The
  // "records" on the next line are series, not lines of a file.
  channels.write(kConsole, kFilesCount, {kFilesPerRun});
  channels.write(kConsole, kRecordsCount, {counts.ntotal});
  channels.write_free_text(kConsole, "");
}

void end_for_missing_file(Channels& channels, const FixedText<40>& inname) {
  warn_and_stop(channels, kMissingFile, inname);
}

void end_for_overwrite(Channels& channels, const FixedText<40>& outname) {
  warn_and_stop(channels, kWouldOverwrite, outname);
}

}  // namespace driver
