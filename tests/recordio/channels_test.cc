/*
 * Drives the numbered channels through real files in a scratch folder and through a terminal that
 * plays typed lines and records what is shown. Operations that end the run are wrapped in
 * run_to_end, which gives back the exit status, so that the failure report can be read from the
 * transcript afterwards. Most tests then compare three things: the status, the exact transcript
 * and the bytes left in the files. The later tests cover stop, pause and the wait for Return in a
 * console window of the program's own.
 */
#include "recordio/channels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "recordio/console_window.h"
#include "recordio/file_system.h"
#include "recordio/system_message.h"
#include "recordio/trim.h"
#include "support/run_to_end.h"
#include "support/scratch_folder.h"
#include "support/string_channel.h"
#include "support/string_terminal.h"
#include "support/text_helpers.h"

namespace recordio {
namespace {

namespace fs = std::filesystem;
using testing_support::run_to_end;
using testing_support::StringTerminal;

using testing_support::slurp;

// A reader that takes even a read error of the system back.
constexpr Branches kSystemFailureTaken{.end = true, .failure = true, .system_failure = true};

// Binary mode keeps the bytes as given, so that line ends mean the same on each system. The stream
// closes on return, before a channel opens the file.
void spit(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

class ChannelsTest : public ::testing::Test {
 protected:
  std::string path(const char* name) const { return (dir_.path() / name).string(); }

  testing_support::ScratchFolder dir_{"channels"};
  std::unique_ptr<FileSystem> files_ = make_system_file_system();
};

// An open with unknown status creates a missing file but leaves an existing one alone until the
// first write. A file that is opened and closed without a write therefore keeps its old contents,
// while the first line written replaces them whole, however much longer they were.
TEST_F(ChannelsTest, OutputFileIsCutOnlyWhenTextReachesIt) {
  spit(path("kept.txt"), "old contents\n");
  spit(path("cut.txt"), "a much longer old contents that must go\n");
  StringTerminal terminal;
  {
    Channels channels(terminal, *files_);
    channels.open(15, path("kept.txt"), OpenStatus::unknown);
    channels.close(15);
    channels.open(16, path("cut.txt"), OpenStatus::unknown);
    // The integer 12 in a width of 4 gives two blanks and 12, then the x. Each write ends its line
    // with CR LF.
    channels.write(16, layout(integer(4), "x"), {Value(12)});
    channels.write(16, layout("second"));
    channels.close(16);
    channels.close(16);  // a second close does nothing
    channels.open(17, path("new.txt"), OpenStatus::unknown);
    channels.close(17);
  }
  EXPECT_EQ(slurp(path("kept.txt")), "old contents\n");
  EXPECT_EQ(slurp(path("cut.txt")), "  12x\r\nsecond\r\n");
  EXPECT_TRUE(fs::exists(path("new.txt")));
  EXPECT_EQ(slurp(path("new.txt")), "");
  EXPECT_EQ(terminal.transcript, "");
}

TEST_F(ChannelsTest, InputFileLinesAndStepBack) {
  // A byte order mark, a CR LF, a lone CR, a tab and a last line without a line end, all in one
  // file. The mark is dropped and both kinds of line end count.
  spit(path("in.txt"), "\xEF\xBB\xBFone\r\ntwo\rthree\tx");
  StringTerminal terminal;
  Channels channels(terminal, *files_);
  channels.open(13, path("in.txt"), OpenStatus::old_file);
  std::string_view line;
  ASSERT_EQ(channels.read_line(13, line, kEndBranch), Outcome::completed);
  EXPECT_EQ(line, "one");
  ASSERT_EQ(channels.read_line(13, line, kEndBranch), Outcome::completed);
  // Stepping back over the line just read makes the next read give `two` again.
  channels.step_back(13);
  ASSERT_EQ(channels.read_line(13, line, kEndBranch), Outcome::completed);
  EXPECT_EQ(line, "two");
  ASSERT_EQ(channels.read_line(13, line, kEndBranch), Outcome::completed);
  // The tab fills up to the next multiple of 8 columns: `three` takes 5, so 3 blanks follow.
  EXPECT_EQ(line, "three   x");
  EXPECT_EQ(channels.read_line(13, line, kEndBranch), Outcome::end_of_file);
}

TEST_F(ChannelsTest, ExistenceTest) {
  spit(path("there.rwl"), "x");
  fs::create_directory(path("folder"));
  StringTerminal terminal;
  Channels channels(terminal, *files_);
  EXPECT_TRUE(channels.exists(path("there.rwl")));
  // Blanks around a name are dropped before the lookup.
  EXPECT_TRUE(channels.exists("  " + path("there.rwl") + "   "));
  EXPECT_FALSE(channels.exists(path("missing.rwl")));
  EXPECT_FALSE(channels.exists(path("folder")));
  // A zero byte is not dropped like a blank, nor does it cut the name short, which would find
  // there.rwl.
  EXPECT_FALSE(channels.exists(path("there.rwl") + std::string(1, '\0')));
}

TEST_F(ChannelsTest, ADeviceIsNoFile) {
#ifdef _WIN32
  GTEST_SKIP() << "no /dev/null here";
#else
  StringTerminal terminal;
  {
    Channels channels(terminal, *files_);
    EXPECT_FALSE(channels.exists("/dev/null"));
  }
  // Both statuses must refuse the device. The unknown status matters most here, as it would
  // otherwise accept a name that is there and can be written.
  for (const OpenStatus status : {OpenStatus::unknown, OpenStatus::old_file}) {
    StringTerminal failed;
    const int ended = run_to_end([&] {
      Channels channels(failed, *files_);
      channels.open(15, "/dev/null", status);
    });
    EXPECT_EQ(ended, kFailureStatus);
    EXPECT_EQ(failed.transcript, "? System Error:\n? Not a regular file\n? OPEN(UNIT=15,...\n");
  }
#endif
}

// A name of blanks alone is an error that ends the run, not a file that is missing. The prompt was
// left open by noadvance, so the report first ends that line and then begins on one of its own.
TEST_F(ChannelsTest, FailureReportForABlankFileName) {
  StringTerminal terminal;
  const int status = run_to_end([&] {
    Channels channels(terminal, *files_);
    channels.write(kConsole, layout(skip(2), "Enter file name :  ", noadvance));
    channels.exists("        ");
  });
  EXPECT_EQ(status, kFailureStatus);
  EXPECT_EQ(terminal.transcript,
            "  Enter file name :  \n"
            "? I/O Error:\n"
            "? Bad file specification\n"
            "? INQUIRE(UNIT=*,...\n");
}

TEST_F(ChannelsTest, ConsoleReadsWithoutABranchEndTheRun) {
  struct Case {
    std::deque<std::string> typed;
    const char* report;
  } cases[] = {
      {{"x"}, "? I/O Error:\n? Illegal character in numeric input\n? READ(UNIT=*,...\n"},
      {{}, "? I/O Error:\n? Attempt to read past end of file\n? READ(UNIT=*,...\n"},
  };
  for (const Case& c : cases) {
    StringTerminal terminal(c.typed);
    int32_t kind = 0;
    const int status = run_to_end([&] {
      Channels channels(terminal, *files_);
      // No branches are passed, so neither the bad digit nor the end of input can come back to the
      // caller; each ends the run with its own report.
      channels.read(kConsole, layout(integer(1)), {kind});
    });
    EXPECT_EQ(status, kFailureStatus);
    EXPECT_EQ(terminal.transcript, c.report);
  }
}

// Unlike a line from a file, a console line keeps its tab as a character. The three characters
// left after the carriage return goes are filled up with blanks to the 5 of the variable.
TEST_F(ChannelsTest, ConsoleLinesDropCarriageReturnsAndKeepTabs) {
  StringTerminal terminal({"a\tb\r"});
  Channels channels(terminal, *files_);
  std::array<char, 5> typed;
  channels.read(kConsole, layout(text()), {typed});
  EXPECT_EQ(std::string(typed.data(), 5), "a\tb  ");
}

TEST_F(ChannelsTest, OpenFailuresReportTheSystemsText) {
  StringTerminal terminal;
  const int status = run_to_end([&] {
    Channels channels(terminal, *files_);
    channels.open(13, path("missing.rwl"), OpenStatus::old_file);
  });
  EXPECT_EQ(status, kFailureStatus);
#ifdef _WIN32
  // The text depends on the language of the Windows system, so the expected one is asked of the
  // system too. Were it empty, the comparison below would prove little, hence the assertion.
  const std::string missing = windows_error_message(2);  // ERROR_FILE_NOT_FOUND
  ASSERT_FALSE(missing.empty());
#else
  const std::string missing = "No such file or directory";
#endif
  EXPECT_EQ(terminal.transcript, "? System Error:\n? " + missing + "\n? OPEN(UNIT=13,...\n");
}

// A file opened as old_file can be read but not written. The write ends the run, and the file must
// keep its bytes.
TEST_F(ChannelsTest, WritingToAReadOnlyChannelFails) {
  spit(path("in.txt"), "x\n");
  StringTerminal terminal;
  const int status = run_to_end([&] {
    Channels channels(terminal, *files_);
    channels.open(13, path("in.txt"), OpenStatus::old_file);
    channels.write(13, layout("y"));
  });
  EXPECT_EQ(status, kFailureStatus);
  EXPECT_EQ(terminal.transcript, "? I/O Error:\n? File not open for write\n? WRITE(UNIT=13,...\n");
  EXPECT_EQ(slurp(path("in.txt")), "x\n");
}

TEST_F(ChannelsTest, AReadErrorOfTheSystemComesBackOnlyWhereTheReaderAsksForIt) {
  const char* report = "? System Error:\n? Input/output error\n? READ(UNIT=13,...\n";
  std::string written;
  // Gives one good line and then the read error. Each use needs a new channel, since reading uses
  // the line up; `written` is declared outside so that it outlives them.
  auto failing = [&] { return testing_support::make_failing_channel("A   12\n", "Input/output error", written); };
  {
    StringTerminal terminal;
    Channels channels(terminal, *files_);
    channels.attach(13, failing());
    int32_t value = 0;
    // Skipping the 4 columns of `A   ` leaves 12 for the integer. The next read meets the error,
    // which comes back as a failure with nothing shown.
    EXPECT_EQ(channels.read(13, layout(skip(4), integer(2)), {value}, kSystemFailureTaken), Outcome::completed);
    EXPECT_EQ(value, 12);
    EXPECT_EQ(channels.read(13, layout(integer(2)), {value}, kSystemFailureTaken), Outcome::failure);
    EXPECT_EQ(terminal.transcript, "");
  }
  // None of these sets asks for system failures, not even the one that takes failed conversions,
  // so the second read ends the run with the report.
  for (const Branches branches : {kNoBranches, kEndBranch, kEndAndConversionBranches}) {
    StringTerminal terminal;
    const int status = run_to_end([&] {
      Channels channels(terminal, *files_);
      channels.attach(13, failing());
      std::string_view line;
      channels.read_line(13, line, branches);
      channels.read_line(13, line, branches);
    });
    EXPECT_EQ(status, kFailureStatus);
    EXPECT_EQ(terminal.transcript, report);
  }
  // A field that does not convert still comes back.
  StringTerminal terminal;
  Channels channels(terminal, *files_);
  channels.attach(13, failing());
  int32_t value = 0;
  // The field is `A `, which is no integer. The conversion branch brings that back as a failure,
  // the same outcome as a system failure that was asked for.
  EXPECT_EQ(channels.read(13, layout(integer(2)), {value}, kEndAndConversionBranches), Outcome::failure);
  EXPECT_EQ(terminal.transcript, "");
}

TEST_F(ChannelsTest, StopShowsItsTextAndClosesEveryChannel) {
  struct Case {
    const char* text;
    const char* shown;
  } cases[] = {
      {" ", ""},
      {"sbr trrw:  over 25 text lines", "sbr trrw:  over 25 text lines\n"},
      {"x", "x\n"},
  };
  for (const Case& c : cases) {
    StringTerminal terminal;
    const int status = run_to_end([&] {
      Channels channels(terminal, *files_);
      channels.open(15, path("out.txt"), OpenStatus::unknown);
      channels.write(15, layout("written"));
      // The channel is still open here, so the line reaches the file only if stop closes it. A
      // text of one blank shows nothing, not even an empty line.
      channels.stop(c.text);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(terminal.transcript, c.shown);
    EXPECT_EQ(slurp(path("out.txt")), "written\r\n");
  }
}

// The first pause takes `anything` and no more, so the read after it gets `left`. The second finds
// no input and goes on, where a read without branches would end the run.
TEST_F(ChannelsTest, PauseWaitsForOneLineAndTheEndOfInputCountsAsReturn) {
  StringTerminal terminal({"anything", "left"});
  Channels channels(terminal, *files_);
  channels.pause("Hit RETURN to Quit");
  std::array<char, 4> rest;
  channels.read(kConsole, layout(text()), {rest});
  EXPECT_EQ(std::string(rest.data(), 4), "left");
  channels.pause("Hit RETURN to Quit");
  EXPECT_EQ(terminal.transcript, " Hit RETURN to Quit\n Hit RETURN to Quit\n");
}

// A console that says it is, or is not, a window of the program's own.
class FixedConsole : public ConsoleWindow {
 public:
  explicit FixedConsole(bool own) : own_(own) {}
  bool own_window() const override { return own_; }

 private:
  bool own_;
};

TEST_F(ChannelsTest, AnOwnConsoleWindowWaitsForReturnAtTheEnd) {
  struct Case {
    bool own_window;
    bool pause;         // "Hit RETURN to Quit" before the end
    bool fails;         // the failure report, or else the stop
    size_t lines_left;  // of the two typed lines
  } cases[] = {
      {true, false, false, 1}, {false, false, false, 2}, {true, false, true, 1},
      {false, false, true, 2}, {true, true, false, 1},  // the pause's Return already let the user read it
      {true, true, true, 0},                            // the report came after the pause
  };
  for (const Case& c : cases) {
    StringTerminal terminal({"return", "left"});
    const FixedConsole console(c.own_window);
    const int status = run_to_end([&] {
      Channels channels(terminal, *files_, console);
      channels.write(kConsole, layout("last line"));
      if (c.pause) channels.pause("Hit RETURN to Quit");
      // Channel 13 was never opened, so this write ends the run with the report and the stop below
      // is not reached.
      if (c.fails) channels.write(13, layout("x"));
      channels.stop(" ");
    });
    const std::string what = std::string(c.own_window ? "own" : "shared") + (c.pause ? " pause" : "") +
                             (c.fails ? " report" : " stop");
    EXPECT_EQ(status, c.fails ? kFailureStatus : 0) << what;
    EXPECT_EQ(terminal.typed_left(), c.lines_left) << what;
    // Waiting shows nothing: the transcript is the one a shared console shows.
    EXPECT_EQ(terminal.transcript, std::string("last line\n") + (c.pause ? " Hit RETURN to Quit\n" : "") +
                                       (c.fails ? "? I/O Error:\n? Unit not connected\n? WRITE(UNIT=13,...\n" : ""))
        << what;
  }
}

TEST(ConsoleWindow, TheTestsRunOnAConsoleOfTheirRunner) {
  // Run by a test runner or from a terminal the console is never the
  // program's own; on POSIX systems it never is.
  EXPECT_FALSE(system_console_window().own_window());
  EXPECT_FALSE(shared_console().own_window());
}

#ifdef _WIN32
TEST(SystemMessage, WindowsCodesGiveTheSystemsOwnText) {
  for (unsigned long code : {2ul, 3ul, 5ul, 32ul}) {  // not found, no path, access denied, in use
    const std::string text = windows_error_message(code);
    EXPECT_FALSE(text.empty()) << code;
    // Windows ends its message texts with a line end, which has to be gone before the text is put
    // into a report.
    EXPECT_EQ(text, trim_space(text)) << code;
  }
}
#endif

}  // namespace
}  // namespace recordio
