// Data blocks read by datar from a channel on strings: the title, the header
// search, the values under the header's layout, and every way a block can go
// wrong.
#include "decadal/datar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "decadal/series_slot.h"
#include "ringmend/channel_numbers.h"
#include "support/memory_file_system.h"
#include "support/string_channel.h"
#include "support/string_terminal.h"
#include "support/text_helpers.h"

// Declared here with C linkage, so that the last test can call the fuzz entry as an ordinary
// function.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace decadal {
namespace {

using namespace std::string_literals;

// No input below holds this value, so an element still equal to it was not written by the read.
constexpr float kUntouched = -7.0f;
constexpr int32_t kChannel = ringmend::kInputChannel;

using testing_support::right;

// A block's first line: the identifier in columns 1-8, "#" in column 80.
std::string title_line(const std::string& id) {
  // An identifier of more than 79 characters would be cut, so that the "#" stays in column 80.
  std::string line = id;
  line.resize(79, ' ');
  return line + "#";
}

// A header: two characters, the count in columns 3-10, the first year in
// 13-20 and the layout text in 23-30.
std::string header_line(const std::string& first_two, int64_t count, int64_t year, const std::string& layout) {
  // "n" is padded to two characters, and a count of up to seven digits leaves column 3 blank too.
  // Such a header therefore begins with n and two blanks, which is what keeps the title in place.
  std::string start = first_two;
  start.resize(2, ' ');
  return start + right(std::to_string(count), 8) + "  " + right(std::to_string(year), 8) + "  " + layout;
}

// Lines of ten values in fields of 8 with three implied decimals: value i
// (from 1) is i + 0.25, written as the integer i*1000 + 250.
std::string value_lines(int count, int per_line = 10) {
  // The last line ends after its last value even when it is short: 25 values make lines of 10, 10
  // and 5. The largest number used, 5000250 for value 5000, still fits a field of 8.
  std::string text;
  for (int i = 1; i <= count; ++i) {
    text += right(std::to_string(i * 1000 + 250), 8);
    if (i % per_line == 0 || i == count) text += "\n";
  }
  return text;
}

// A quarter is exact in binary, so these values carry no rounding of their own.
float value_of(int i) { return static_cast<float>(i) + 0.25f; }

// The caller's side of a read: a channel on the input text together with the variables datar fills
// in. Each is given a recognisable start value, so a test can tell what was assigned from what was
// left alone. One Block can be read repeatedly, each read going on where the channel stands.
struct Block {
  // With a `read_error`, the input fails with that system text after its bytes.
  explicit Block(std::string input, std::string caller_line = title_line("CALLER"), std::string read_error = {})
      : channels(terminal, files) {
    channels.attach(kChannel,
                    std::make_unique<testing_support::StringChannel>(std::move(input), unused, std::move(read_error)));
    // The bound keeps a longer text from overrunning the array. Nothing else sets these characters
    // beforehand, so the caller's line should be a full 80 long.
    std::copy(caller_line.begin(), caller_line.begin() + std::min<size_t>(caller_line.size(), line.size()),
              line.begin());
    values.fill(kUntouched);
  }

  BlockRead read(int32_t linelength = 80) { return datar(channels, line, nval, values, fyom, kChannel, linelength); }

  // The line a following read takes, or "<end>".
  std::string next_line() {
    // This takes the line off the channel, so a test calls it after the read to see exactly how
    // far datar went.
    std::string_view next;
    if (channels.read_line(kChannel, next, recordio::kEndBranch) != recordio::Outcome::completed) return "<end>";
    return std::string(next);
  }
  std::string id() const { return std::string(line.data(), 8); }
  std::string whole_line() const { return std::string(line.data(), line.size()); }

  // The terminal and the file system are declared before the channels, which are constructed from
  // them and must be destroyed first.
  testing_support::StringTerminal terminal;
  testing_support::MemoryFileSystem files;
  std::string unused;
  recordio::Channels channels;
  std::array<char, 80> line;
  int32_t nval = 12345;
  int32_t fyom = 12345;
  std::array<float, kValueCapacity> values;
};

// The two reports for a broken block: the first for a value or layout that cannot be used, the
// second for a channel that ends where a value line was due.
const std::string kErrorReading = ">> sbr datar:  error reading data\n";
const std::string kUnexpectedEnd = ">> sbr datar:  unexpected end reading data\n";

// 25 values spread over three lines, the last one short. The element after them stays untouched,
// and the channel is left at the line following the block.
TEST(Datar, ReadsABlockAndKeepsItsTitle) {
  const std::string title = title_line("SER00001");
  Block block(title + "\n" + header_line("n", 25, 1801, "(10F8.3)") + "\n" + value_lines(25) + "NEXT SERIES\n");
  EXPECT_EQ(block.read(), BlockRead::complete);
  EXPECT_EQ(block.nval, 25);
  EXPECT_EQ(block.fyom, 1801);
  for (int i = 1; i <= 25; ++i) EXPECT_FLOAT_EQ(block.values[static_cast<size_t>(i - 1)], value_of(i)) << i;
  EXPECT_EQ(block.values[25], kUntouched);
  EXPECT_EQ(block.whole_line(), title);
  EXPECT_EQ(block.next_line(), "NEXT SERIES");
  EXPECT_EQ(block.terminal.transcript, "");
}

// The header itself counts as a candidate for the title. "HD" with a count of 3 right-aligned in
// columns 3-10 has blanks in columns 3-8, so the identifier becomes "HD" and six blanks.
TEST(Datar, TheTitleIsTheLastLineNotBeginningWithNAndTwoBlanks) {
  struct Case {
    const char* name;
    std::vector<std::string> before_values;
    std::string id;
  } cases[] = {
      {"header beginning n and two blanks",
       {title_line("SER00001"), header_line("n", 3, 1900, "(10F8.3)")},
       "SER00001"},
      {"other header becomes the title", {title_line("SER00001"), header_line("HD", 3, 1900, "(10F8.3)")}, "HD      "},
      {"comment line replaces the title",
       {title_line("SER00001"), "COMMENTS on this series", header_line("n", 3, 1900, "(10F8.3)")},
       "COMMENTS"},
      {"blank line gives a blank title",
       {title_line("SER00001"), "", header_line("n", 3, 1900, "(10F8.3)")},
       "        "},
      {"a line beginning with n and two blanks keeps it",
       {title_line("SER00001"), "n  a note", header_line("n", 3, 1900, "(10F8.3)")},
       "SER00001"},
      {"upper-case N is no exception", {title_line("SER00001"), header_line("N", 3, 1900, "(10F8.3)")}, "N       "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string input;
    for (const std::string& l : c.before_values) input += l + "\n";
    Block block(input + value_lines(3) + "NEXT\n");
    block.read();
    EXPECT_EQ(block.nval, 3);
    EXPECT_EQ(block.fyom, 1900);
    EXPECT_EQ(block.id(), c.id);
    EXPECT_EQ(block.next_line(), "NEXT");
  }
}

// The length is held between 0 and 80: -5 replaces nothing and 200 replaces the whole line. The
// remaining characters must still be the caller's asterisks, while the values are read as usual.
TEST(Datar, OnlyTheFirstLinelengthCharactersOfTheLineAreReplaced) {
  const std::string input = title_line("SER00001") + "\n" + header_line("n", 1, 1900, "(F8.3)") + "\n    1000\n";
  const std::string caller = std::string(80, '*');
  struct Case {
    int32_t linelength;
    size_t replaced;
  } cases[] = {{80, 80}, {8, 8}, {0, 0}, {-5, 0}, {200, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.linelength);
    Block block(input, caller);
    block.read(c.linelength);
    EXPECT_EQ(block.whole_line(), title_line("SER00001").substr(0, c.replaced) + caller.substr(c.replaced));
    EXPECT_EQ(block.nval, 1);
  }
}

// The rejected lines all begin with n and two blanks, so they leave the title alone as well. The
// count and year must come from the one accepted header, not from the 7 and 1700 seen earlier.
TEST(Datar, LinesThatAreNoHeaderAreSkipped) {
  // A layout field without both parentheses, a count or year that does not
  // convert: none of them is the header, and the search goes on.
  const std::string input = title_line("SER00001") + "\n" + header_line("n", 7, 1700, "10F8.3") + "\n" +
                            header_line("n", 7, 1700, "(10F8.3") + "\n" + header_line("n", 7, 1700, "10F8.3)") + "\n" +
                            "n  count x  1700  (10F8.3)\n" + header_line("n", 2, 1950, "(10F8.3)") + "\n" +
                            value_lines(2) + "NEXT\n";
  Block block(input);
  block.read();
  EXPECT_EQ(block.nval, 2);
  EXPECT_EQ(block.fyom, 1950);
  EXPECT_EQ(block.id(), "SER00001");
  EXPECT_FLOAT_EQ(block.values[1], value_of(2));
  EXPECT_EQ(block.next_line(), "NEXT");
  EXPECT_EQ(block.terminal.transcript, "");
}

// A block without values still uses up the line where they would stand. A caller that goes on to
// the next block depends on this, and the count is handed back as it was written, even when
// negative.
TEST(Datar, ACountOfZeroOrLessReadsNoValueButTakesOneLine) {
  for (int count : {0, -3}) {
    SCOPED_TRACE(count);
    Block block(title_line("SER00001") + "\n" + header_line("n", count, 1900, "(10F8.3)") + "\n" +
                "    1000    2000\nNEXT\n");
    EXPECT_EQ(block.read(), BlockRead::complete);
    EXPECT_EQ(block.nval, count);
    EXPECT_EQ(block.fyom, 1900);
    EXPECT_EQ(block.values[0], kUntouched);
    EXPECT_EQ(block.next_line(), "NEXT");
    EXPECT_EQ(block.terminal.transcript, "");
  }
  // Also with a layout that has no real field, and with a "/" first.
  for (const char* layout : {"(2X)", "()", "(/F8.3)"}) {
    // These layouts make no difference when no value is wanted: a leading "/" does not take a
    // second line, and a missing real field is no error.
    SCOPED_TRACE(layout);
    Block block(title_line("SER00001") + "\n" + header_line("n", 0, 1900, layout) + "\nskipped\nNEXT\n");
    EXPECT_EQ(block.read(), BlockRead::complete);
    EXPECT_EQ(block.nval, 0);
    EXPECT_EQ(block.next_line(), "NEXT");
    EXPECT_EQ(block.terminal.transcript, "");
  }
}

// The one line that even an empty block takes is not there, so the block is broken, although no
// value was missing.
TEST(Datar, ACountOfZeroAtTheEndOfTheChannel) {
  Block block(title_line("SER00001") + "\n" + header_line("n", 0, 1900, "(10F8.3)") + "\n");
  EXPECT_EQ(block.read(), BlockRead::broken);
  EXPECT_EQ(block.nval, 0);
  EXPECT_EQ(block.terminal.transcript, kUnexpectedEnd);
}

// The thirteenth value fails, at index 12. The ten of the first line and the two before the bad
// field are kept, and the count remains the header's 25 rather than the number delivered.
TEST(Datar, AValueThatDoesNotConvert) {
  Block block(title_line("SER00001") + "\n" + header_line("n", 25, 1801, "(10F8.3)") + "\n" + value_lines(10) +
              "    1250    2250   x3250\n" + "    4250\nNEXT\n");
  EXPECT_EQ(block.read(), BlockRead::broken);
  EXPECT_EQ(block.terminal.transcript, kErrorReading);
  EXPECT_EQ(block.nval, 25);
  EXPECT_EQ(block.fyom, 1801);
  EXPECT_EQ(block.id(), "SER00001");
  EXPECT_FLOAT_EQ(block.values[9], value_of(10));
  EXPECT_FLOAT_EQ(block.values[11], 2.25f);
  EXPECT_EQ(block.values[12], kUntouched);  // from the failing field on, values keep what they held
  // The channel stands after the failing line.
  EXPECT_EQ(block.next_line(), "    4250");
}

// The second line fills indexes 10 to 14 from its text and 15 to 19 from blanks beyond its end.
// The end is met only when a third line is needed for index 20.
TEST(Datar, TheEndOfTheChannelInsideTheValues) {
  Block block(title_line("SER00001") + "\n" + header_line("n", 25, 1801, "(10F8.3)") + "\n" + value_lines(15));
  EXPECT_EQ(block.read(), BlockRead::broken);
  EXPECT_EQ(block.terminal.transcript, kUnexpectedEnd);
  EXPECT_EQ(block.nval, 25);
  EXPECT_EQ(block.fyom, 1801);
  // The second line holds five values; the fields past its end read 0.
  EXPECT_FLOAT_EQ(block.values[14], value_of(15));
  for (size_t i = 15; i < 20; ++i) EXPECT_EQ(block.values[i], 0.0f) << i;
  EXPECT_EQ(block.values[20], kUntouched);
}

// The count leaves out the line with "#" in column 80, where the search for a header starts.
std::string no_header(int lines_skipped) {
  return ">> sbr datar:  no header line before the end of the file, " + std::to_string(lines_skipped) +
         " lines skipped\n";
}

TEST(Datar, TheEndOfTheChannelBeforeAHeaderIsReported) {
  // The first separator is taken as the title. The other 11 and the SER2 line are then searched in
  // vain for a header, which makes 12 lines skipped.
  std::string separators;
  for (int k = 0; k < 12; ++k) separators += std::string(80, '#') + "\n";
  struct Case {
    std::string input;
    int32_t fyom;
    int lines_skipped;  // the lines after the one with "#"
  } cases[] = {
      {"", 12345, 0},
      {title_line("SER00001") + "\n", 12345, 0},
      // A header-like line without parentheses leaves its year behind.
      {title_line("SER00001") + "\nsome comment\n" + header_line("n", 5, 1900, "10F8.3") + "\n", 1900, 2},
      // A separator line of "#" takes every later line with it.
      {separators + "SER2    1990   100   999\n", 12345, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    Block block(c.input);
    EXPECT_EQ(block.read(), BlockRead::no_header);
    // The count doubles as the signal that no block follows, and the start value 12345 must not
    // survive here. The year does survive, unless a header-like line has set it.
    EXPECT_EQ(block.nval, kEndSignal);
    EXPECT_EQ(block.fyom, c.fyom);
    EXPECT_EQ(block.terminal.transcript, no_header(c.lines_skipped));
    EXPECT_EQ(block.values[0], kUntouched);
  }
}

// Fields of other types, a real field without decimals or with width 0, a scale without its
// number, unbalanced parentheses and quoted text are all refused. The count and year are already
// set by then, since they come from the same header line.
TEST(Datar, AnUninterpretableLayoutFailsBeforeAnyValueLine) {
  for (const char* layout : {"(I8)", "(A8)", "(F8)", "((F8.3)", "(F0.3)", "(P,F8.3)", "(L2)", "('x')"}) {
    SCOPED_TRACE(layout);
    Block block(title_line("SER00001") + "\n" + header_line("n", 3, 1900, layout) + "\n" + value_lines(3) + "NEXT\n");
    EXPECT_EQ(block.read(), BlockRead::broken);
    EXPECT_EQ(block.terminal.transcript, kErrorReading);
    EXPECT_EQ(block.nval, 3);
    EXPECT_EQ(block.fyom, 1900);
    EXPECT_EQ(block.values[0], kUntouched);
    // The first value line is still waiting: three fields of 8 make 24 characters, and the cut
    // drops the line end.
    EXPECT_EQ(block.next_line(), value_lines(3).substr(0, 24));  // just after the header
  }
}

// With one value wanted, the same kind of layout that passes for a count of 0 must fail, or the
// read would go through lines without ever filling a value. No value line is taken.
TEST(Datar, ALayoutWithoutRealFieldsCannotDeliverValues) {
  for (const char* layout : {"(2X)", "()", "(T5,/)"}) {
    SCOPED_TRACE(layout);
    Block block(title_line("SER00001") + "\n" + header_line("n", 1, 1900, layout) + "\n    1000\nNEXT\n");
    EXPECT_EQ(block.read(), BlockRead::broken);
    EXPECT_EQ(block.terminal.transcript, kErrorReading);
    EXPECT_EQ(block.nval, 1);
    EXPECT_EQ(block.next_line(), "    1000");
  }
}

// A written decimal point overrides the implied decimals, so 1.5 stays 1.5 under F8.0. In
// "((F4.1))" the inner group starts again on a new line, so 22 is passed over and the values are
// 1.1, 3.3 and 4.4. In the last case eight blank fields read as 0 before the ninth, in columns
// 81-90, gives 42.
TEST(Datar, ValueLayoutsOfTheHeader) {
  struct Case {
    const char* layout;
    std::string value_text;
    std::vector<float> expected;
  } cases[] = {
      {"(5F8.0)", "     1.5      12      -3\n", {1.5f, 12.0f, -3.0f}},
      {"((F4.1))", "  11  22\n  33\n  44\n", {1.1f, 3.3f, 4.4f}},  // one value a line
      {"( f4.1 )", "  12\n  34\n", {1.2f, 3.4f}},
      // Fields past column 80 are read: value lines are not cut.
      {"(9F10.0)", std::string(80, ' ') + "        42\n", {0, 0, 0, 0, 0, 0, 0, 0, 42}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    const auto count = static_cast<int64_t>(c.expected.size());
    Block block(title_line("SER00001") + "\n" + header_line("n", count, 1900, c.layout) + "\n" + c.value_text +
                "NEXT\n");
    EXPECT_EQ(block.read(), BlockRead::complete);
    EXPECT_EQ(block.terminal.transcript, "");
    EXPECT_EQ(block.nval, count);
    // Compared exactly, so 11 under F4.1 has to become the very float that 1.1f is.
    EXPECT_EQ(std::vector<float>(block.values.begin(), block.values.begin() + count), c.expected);
    EXPECT_EQ(block.next_line(), "NEXT");
  }
}

TEST(Datar, TheReadStopsRightAfterTheLastValue) {
  // One value every two lines; a "/" after the last value is not carried
  // out, so the next read starts on the line after the one that held it.
  Block block(title_line("SER00001") + "\n" + header_line("n", 2, 1900, "(F8.3/)") + "\n" +
              "    1000\nskipped\n    2000\nNEXT\n");
  block.read();
  EXPECT_EQ(block.terminal.transcript, "");
  EXPECT_FLOAT_EQ(block.values[1], 2.0f);
  // Had the last "/" been carried out, this line would already be gone.
  EXPECT_EQ(block.next_line(), "NEXT");
}

// The capacity is checked before the layout and before any value is stored: "(I8)" would otherwise
// bring the error report. In the last case the header has become the title, and its first 8
// characters are "HD", four blanks and "60", the start of 6000.
TEST(Datar, ACountOverTheCapacityEndsTheRun) {
  struct Case {
    const char* name;
    std::string input;
    std::string shown;
  } cases[] = {
      {"title kept", title_line("SER00001") + "\n" + header_line("n", 5001, 1900, "(10F8.3)") + "\n",
       "sbr datar:  over 5000 values in series SER00001\n"},
      {"title with blanks", title_line("AB  C") + "\n" + header_line("n", 9999999, 1900, "(10F8.3)") + "\n",
       "sbr datar:  over 5000 values in series AB  C\n"},
      {"header as title", title_line("SER00001") + "\n" + header_line("HD", 6000, 1900, "(I8)") + "\n",
       "sbr datar:  over 5000 values in series HD    60\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Block block(c.input);
    try {
      block.read();
      // Reached only if the read returns, which it must not do for such a count.
      ADD_FAILURE() << "the run goes on";
    } catch (const recordio::RunEnd& end) {
      // The run stops with status 0, unlike a read error of the system, which gives the failure
      // status.
      EXPECT_EQ(end.status, 0);
    }
    EXPECT_EQ(block.terminal.transcript, c.shown);
    EXPECT_EQ(block.values[0], kUntouched);
  }
}

// Exactly at the capacity, one below the smallest count refused above. The last element is filled
// from 500 lines of ten.
TEST(Datar, AFullSeriesOf5000Values) {
  Block block(title_line("SER00001") + "\n" + header_line("n", 5000, 1, "(10F8.3)") + "\n" + value_lines(5000) +
              "NEXT\n");
  block.read();
  EXPECT_EQ(block.nval, 5000);
  EXPECT_FLOAT_EQ(block.values[4999], value_of(5000));
  EXPECT_EQ(block.next_line(), "NEXT");
}

// Each read must leave the channel on the next title for this to work. The identifiers are
// compared with their padding, so the shorter FIRST shows no letter left over, and a third read
// finds no block.
TEST(Datar, ConsecutiveBlocksAreReadOneAfterTheOther) {
  const std::string input = title_line("FIRST") + "\n" + header_line("n", 2, 1900, "(10F8.3)") + "\n" + value_lines(2) +
                            title_line("SECOND") + "\n" + header_line("n", 3, 2000, "(3F8.3)") + "\n" + value_lines(3);
  Block block(input);
  block.read();
  EXPECT_EQ(block.id(), "FIRST   ");
  EXPECT_EQ(block.nval, 2);
  block.read();
  EXPECT_EQ(block.id(), "SECOND  ");
  EXPECT_EQ(block.nval, 3);
  EXPECT_EQ(block.fyom, 2000);
  EXPECT_FLOAT_EQ(block.values[2], value_of(3));
  block.read();
  EXPECT_EQ(block.nval, kEndSignal);
}

TEST(Datar, AReadErrorOfTheSystemEndsTheRunWithTheFailureReport) {
  // Not the end of the block, nor a value that does not convert.
  const std::string title = title_line("SER00001") + "\n";
  // The failure is met at each stage in turn: looking for the title, looking for the header, on
  // the third line of values, and on the single line a count of 0 takes. The report is the same
  // for all four.
  const std::string inputs[] = {
      "",
      title + "a comment\n",
      title + header_line("n", 25, 1801, "(10F8.3)") + "\n" + value_lines(12),
      title + header_line("n", 0, 1801, "(10F8.3)") + "\n",
  };
  for (const std::string& input : inputs) {
    SCOPED_TRACE(input);
    Block block(input, title_line("CALLER"), "Input/output error");
    // Stays -1 if the read returns normally, so a run that was not ended fails the comparison
    // below.
    int status = -1;
    try {
      block.read();
    } catch (const recordio::RunEnd& end) {
      status = end.status;
    }
    EXPECT_EQ(status, recordio::kFailureStatus);
    EXPECT_EQ(block.terminal.transcript, "? System Error:\n? Input/output error\n? READ(UNIT=13,...\n");
  }
}

// The fuzz entry point on inputs that once were, or could be, trouble.
TEST(DatarFuzzEntry, NastyInputsRunCleanly) {
  // The input with NUL bytes needs the s suffix: as a plain literal it would end at the first of
  // them. Others pair huge counts and years with layouts that take no value, or ask for thousands
  // of values from empty or overlong lines.
  const std::string inputs[] = {
      "",
      "\n\n\n",
      header_line("n", 5001, 1, "(F8.3)") + "\n",
      header_line("n", 2147483647, -2147483648LL, "(F8.3)") + "\n",
      header_line("n", 99999999, 99999999, "(F8.3)") + "\n" + header_line("n", -99999999, 0, "()") + "\n",
      header_line("n", 5000, 1, "(9999X)") + "\n",
      header_line("n", 5000, 1, "(F1.0)") + "\n" + std::string(5000, '\n'),
      header_line("n", 3, 1, "(/////)") + "\n",
      header_line("n", 3, 1, "(T1,F0.0") + "\n" + header_line("n", 1, 1, "))))((((") + "\n",
      "n         1         1  (F8.3)\n\0\0\0\r\r\r\t\t\n"s,
      header_line("n", 4000, 1, "(F8.3)") + "\n" + std::string(300, '9') + "\n",
  };
  for (const std::string& input : inputs) {
    // Some inputs run to thousands of characters, so the trace shows only the first 40.
    SCOPED_TRACE(input.substr(0, 40));
    // The values read are not looked at: the test asks that the call comes back, with 0, for each
    // input.
    EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size()), 0);
  }
}

}  // namespace
}  // namespace decadal
