// The console of a batch run: lines to standard error under the file's name,
// and no answer ever read.
#include "driver/base/batch_messages.h"

#include <gtest/gtest.h>

#include <string>

#include "driver/batch/console_report.h"
#include "driver/batch/file_lines.h"
#include "support/string_streams.h"

namespace driver {
namespace {

using testing_support::StringStream;

TEST(FileConsole, LinesGetTheFileNameAndBlankLinesAreLeftOut) {
  StringStream errors;
  BatchMessages messages(errors);
  {
    // The inner block ends the console before the next message, so the open prompt's line comes
    // out ahead of it.
    FileConsole console(messages, "dir/a.rwl");
    console.write(">> sbr trrw:  no end");
    console.write(" marker\n \n\n");
    console.write(" error reading sqc)\n");
    console.say("no such file");
    console.write("an open prompt");
  }
  // Said straight to the messages, with no file in hand, so the line carries the program's name
  // alone.
  messages.say("a message about the command line");
  // One comparison of the whole text fixes the order too, and that the blank lines left nothing.
  EXPECT_EQ(errors.text(),
            "ringmend: dir/a.rwl: >> sbr trrw:  no end marker\n"
            "ringmend: dir/a.rwl: error reading sqc)\n"
            "ringmend: dir/a.rwl: no such file\n"
            "ringmend: dir/a.rwl: an open prompt\n"
            "ringmend: a message about the command line\n");
}

TEST(FileConsole, NothingIsEverTyped) {
  StringStream stream;
  BatchMessages messages(stream);
  FileConsole console(messages, "a.rwl");
  // Given a value beforehand, so that the check at the end shows a refused read leaves the
  // caller's line as it was.
  std::string line = "kept";
  EXPECT_FALSE(console.read_line(line));
  testing_support::StringStreams streams;
  ConsoleReport report(streams.streams());
  const PlannedFile file{0, "a.rwl", decadal::SeriesKind::measurement, {}, {}, {}};
  EchoLines echo(report, file);
  EXPECT_FALSE(echo.read_line(line));
  EXPECT_EQ(line, "kept");
}

}  // namespace
}  // namespace driver
