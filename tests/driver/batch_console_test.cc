// The console of a batch run: lines to standard error under the file's name,
// and no answer ever read.
#include "driver/batch_console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace driver {
namespace {

// Rewinds the stream and reads it through the handle it was written by; `c` is an int so that the
// byte 0xFF stays apart from EOF.
std::string contents(std::FILE* file) {
  std::rewind(file);
  std::string text;
  for (int c; (c = std::fgetc(file)) != EOF;) text += static_cast<char>(c);
  return text;
}

TEST(FileMessages, LinesGetTheFileNameAndBlankLinesAreLeftOut) {
  std::FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  {
    FileMessages messages("dir/a.rwl", stream);
    messages.write(">> sbr trrw:  no end");
    messages.write(" marker\n \n\n");
    messages.write(" error reading sqc)\n");
    messages.say("no such file");
    messages.write("an open prompt");
    // The first two writes join into one line, so three are complete: the joined one, the sqc one
    // and the one said. The prompt has no newline yet.
    EXPECT_EQ(messages.lines_shown(), 3);
  }
  // Read after the block, once the destructor has put out the open prompt as the fourth line.
  EXPECT_EQ(contents(stream),
            "ringmend: dir/a.rwl: >> sbr trrw:  no end marker\n"
            "ringmend: dir/a.rwl: error reading sqc)\n"
            "ringmend: dir/a.rwl: no such file\n"
            "ringmend: dir/a.rwl: an open prompt\n");
  std::fclose(stream);
}

TEST(FileMessages, NothingIsEverTyped) {
  std::FILE* stream = std::tmpfile();
  ASSERT_NE(stream, nullptr);
  {
    FileMessages messages("a.rwl", stream);
    std::string line = "kept";
    EXPECT_FALSE(messages.read_line(line));
    EchoLines echo(stream);
    EXPECT_FALSE(echo.read_line(line));
  }
  std::fclose(stream);
}

}  // namespace
}  // namespace driver
