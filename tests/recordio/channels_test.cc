#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "recordio/channels.h"
#include "support/string_terminal.h"
#include "support/text_helpers.h"

namespace recordio {
namespace {

namespace fs = std::filesystem;
using testing_support::StringTerminal;

using testing_support::slurp;

void spit(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary);
  out << bytes;
}

class ChannelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("ringmend_channels_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                        "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const char* name) const { return (dir_ / name).string(); }

  // Runs `body`, which must end the run, and gives its exit status.
  template <typename Body>
  int run_to_end(Body body) {
    try {
      body();
    } catch (const RunEnd& end) {
      return end.status;
    }
    ADD_FAILURE() << "the run did not end";
    return -1000;
  }

  fs::path dir_;
};

TEST_F(ChannelsTest, OutputFileIsCutOnlyWhenTextReachesIt) {
  spit(path("kept.txt"), "old contents\n");
  spit(path("cut.txt"), "a much longer old contents that must go\n");
  StringTerminal terminal;
  {
    Channels channels(terminal);
    channels.open(15, path("kept.txt"), OpenStatus::unknown, OpenAction::read_write);
    channels.close(15);
    channels.open(16, path("cut.txt"), OpenStatus::unknown, OpenAction::read_write);
    channels.write(16, layout(integer(4), "x"), {Value(12)});
    channels.write(16, layout("second"));
    channels.close(16);
    channels.close(16);  // a second close does nothing
    channels.open(17, path("new.txt"), OpenStatus::unknown, OpenAction::read_write);
    channels.close(17);
  }
  EXPECT_EQ(slurp(path("kept.txt")), "old contents\n");
  EXPECT_EQ(slurp(path("cut.txt")), "  12x\r\nsecond\r\n");
  EXPECT_TRUE(fs::exists(path("new.txt")));
  EXPECT_EQ(slurp(path("new.txt")), "");
  EXPECT_EQ(terminal.transcript, "");
}

TEST_F(ChannelsTest, InputFileLinesAndStepBack) {
  spit(path("in.txt"), "\xEF\xBB\xBFone\r\ntwo\rthree\tx");
  StringTerminal terminal;
  Channels channels(terminal);
  channels.open(13, path("in.txt"), OpenStatus::old_file, OpenAction::read);
  std::string_view line;
  ASSERT_EQ(channels.read_line(13, line, kEndBranch), Outcome::completed);
  EXPECT_EQ(line, "one");
  ASSERT_EQ(channels.read_line(13, line, kEndBranch), Outcome::completed);
  channels.step_back(13);
  ASSERT_EQ(channels.read_line(13, line, kEndBranch), Outcome::completed);
  EXPECT_EQ(line, "two");
  ASSERT_EQ(channels.read_line(13, line, kEndBranch), Outcome::completed);
  EXPECT_EQ(line, "three   x");
  EXPECT_EQ(channels.read_line(13, line, kEndBranch), Outcome::end_of_file);
}

TEST_F(ChannelsTest, ExistenceTest) {
  spit(path("there.rwl"), "x");
  fs::create_directory(path("folder"));
  StringTerminal terminal;
  Channels channels(terminal);
  EXPECT_TRUE(channels.exists(path("there.rwl")));
  EXPECT_TRUE(channels.exists("  " + path("there.rwl") + "   "));
  EXPECT_FALSE(channels.exists(path("missing.rwl")));
  EXPECT_FALSE(channels.exists(path("folder")));
  EXPECT_FALSE(channels.exists(path("there.rwl") + std::string(1, '\0')));
}

TEST_F(ChannelsTest, FailureReportForABlankFileName) {
  StringTerminal terminal;
  const int status = run_to_end([&] {
    Channels channels(terminal);
    channels.write(kConsole, layout(skip(2), "Enter file name :  ", noadvance));
    channels.exists("        ");
  });
  EXPECT_EQ(status, 255);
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
      Channels channels(terminal);
      channels.read(kConsole, layout(integer(1)), {kind});
    });
    EXPECT_EQ(status, 255);
    EXPECT_EQ(terminal.transcript, c.report);
  }
}

TEST_F(ChannelsTest, ConsoleLinesDropCarriageReturnsAndKeepTabs) {
  StringTerminal terminal({"a\tb\r"});
  Channels channels(terminal);
  std::array<char, 5> typed;
  channels.read(kConsole, layout(text()), {typed});
  EXPECT_EQ(std::string(typed.data(), 5), "a\tb  ");
}

TEST_F(ChannelsTest, OpenFailuresReportTheSystemsText) {
  StringTerminal terminal;
  const int status = run_to_end([&] {
    Channels channels(terminal);
    channels.open(13, path("missing.rwl"), OpenStatus::old_file, OpenAction::read);
  });
  EXPECT_EQ(status, 255);
  EXPECT_EQ(terminal.transcript, "? System Error:\n? No such file or directory\n? OPEN(UNIT=13,...\n");
}

TEST_F(ChannelsTest, WritingToAReadOnlyChannelFails) {
  spit(path("in.txt"), "x\n");
  StringTerminal terminal;
  const int status = run_to_end([&] {
    Channels channels(terminal);
    channels.open(13, path("in.txt"), OpenStatus::old_file, OpenAction::read);
    channels.write(13, layout("y"));
  });
  EXPECT_EQ(status, 255);
  EXPECT_EQ(terminal.transcript, "? I/O Error:\n? File not open for write\n? WRITE(UNIT=13,...\n");
  EXPECT_EQ(slurp(path("in.txt")), "x\n");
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
      Channels channels(terminal);
      channels.open(15, path("out.txt"), OpenStatus::unknown, OpenAction::read_write);
      channels.write(15, layout("written"));
      channels.stop(c.text);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(terminal.transcript, c.shown);
    EXPECT_EQ(slurp(path("out.txt")), "written\r\n");
  }
}

TEST_F(ChannelsTest, PauseWaitsForOneLineAndTheEndOfInputCountsAsReturn) {
  StringTerminal terminal({"anything", "left"});
  Channels channels(terminal);
  channels.pause("Hit RETURN to Quit");
  std::array<char, 4> rest;
  channels.read(kConsole, layout(text()), {rest});
  EXPECT_EQ(std::string(rest.data(), 4), "left");
  channels.pause("Hit RETURN to Quit");
  EXPECT_EQ(terminal.transcript, " Hit RETURN to Quit\n Hit RETURN to Quit\n");
}

}  // namespace
}  // namespace recordio
