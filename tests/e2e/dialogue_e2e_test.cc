// The dialogue and the endings of a run that never reaches the series.
#include <gtest/gtest.h>

#include "e2e/program_run.h"

namespace e2e {
namespace {

const std::string kOneSeries = "S1      1990   100   200   999\r\n";

TEST(Dialogue, MissingFileWarnsPausesAndStops) {
  for (const std::string answers : {"nofile.rwl\n\n", "nofile.rwl\n"}) {  // Return, or the end of input
    ScratchFolder folder;
    const RunResult run = folder.run(answers);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.transcript, banner_transcript() +
                                  " Warning\n"
                                  "\n"
                                  " This file " + padded("nofile.rwl", 40) +
                                  " DOES NOT exist in the current directory.\n"
                                  "\n"
                                  " Program Terminating\n"
                                  " Hit RETURN to Quit\n");
    EXPECT_FALSE(folder.exists("nofile.rwl_inc.txt"));
  }
}

TEST(Dialogue, ADirectoryIsNotAnInputFile) {
  ScratchFolder folder;
  std::filesystem::create_directory(folder.path() / "adir");
  const RunResult run = folder.run("adir\n\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(run.transcript.find(" This file adir "), std::string::npos);
}

TEST(Dialogue, ABlankFileNameEndsWithTheFailureReport) {
  ScratchFolder folder;
  const RunResult run = folder.run("   \n");
  EXPECT_EQ(run.status, kFailureStatus);
  EXPECT_EQ(run.transcript, banner_transcript() +
                                "\n"
                                "? I/O Error:\n"
                                "? Bad file specification\n"
                                "? INQUIRE(UNIT=*,...\n");
}

TEST(Dialogue, AnOutputNameThatIsTheInputIsRefused) {
  const std::string forty(40, 'a');
  struct Case {
    std::string file;   // the input file in the folder
    std::string typed;  // the answer to the file name prompt
    std::string outname;
  } cases[] = {
      {forty, forty, forty},
      {"_inc.txt", " _inc.txt", "_inc.txt"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    folder.write(c.file, kOneSeries);
    const RunResult run = folder.run(c.typed + "\n\n");
    EXPECT_EQ(run.status, 0) << c.typed;
    EXPECT_EQ(run.transcript, banner_transcript() +
                                  " Warning\n"
                                  "\n"
                                  " Output file " + padded(c.outname, 40) +
                                  " would overwrite the input file.\n"
                                  "\n"
                                  " Program Terminating\n"
                                  " Hit RETURN to Quit\n")
        << c.typed;
    EXPECT_EQ(folder.read(c.file), kOneSeries) << c.typed;
  }
}

TEST(Dialogue, AnOutputNameThatReachesTheInputByAnotherNameIsRefused) {
  // "series" is another name of the file the output name gives: a symbolic
  // link or a hard link (the kind of link Windows gives every user).
  namespace fs = std::filesystem;
  using Link = void (*)(const fs::path& folder, std::error_code&);
  const struct {
    const char* kind;
    Link link;
  } links[] = {
      {"symbolic", [](const fs::path& folder, std::error_code& e) {
         fs::create_symlink("series_inc.txt", folder / "series", e);
       }},
      {"hard", [](const fs::path& folder, std::error_code& e) {
         fs::create_hard_link(folder / "series_inc.txt", folder / "series", e);
       }},
  };
  int made = 0;
  for (const auto& l : links) {
    ScratchFolder folder;
    folder.write("series_inc.txt", kOneSeries);
    std::error_code error;
    l.link(folder.path(), error);
    if (error) continue;  // not every system and file system has both
    ++made;
    const RunResult run = folder.run("series\n\n");
    EXPECT_EQ(run.status, 0) << l.kind;
    EXPECT_NE(run.transcript.find(" Output file " + padded("series_inc.txt", 40) + " would overwrite the input file."),
              std::string::npos)
        << l.kind;
    EXPECT_EQ(folder.read("series_inc.txt"), kOneSeries) << l.kind;
  }
  if (made == 0) GTEST_SKIP() << "no links here";
}

TEST(Dialogue, PipesAndDevicesAreNoFilesToReadOrWrite) {
#ifdef _WIN32
  // Windows has no named pipes in a folder, but its device names stand for no
  // file in every folder: the console, the null device, a serial port.
  for (const std::string device : {"CON", "nul", "NUL.rwl", "COM1"}) {
    ScratchFolder folder;
    const RunResult input = folder.run(device + "\n\n");
    EXPECT_EQ(input.status, 0) << device;
    EXPECT_NE(input.transcript.find(" This file " + padded(device, 40) + " DOES NOT exist"), std::string::npos)
        << device;
  }
#else
  ScratchFolder folder;
  const std::string make_pipes = "cd '" + folder.path().string() + "' && mkfifo pipe.rwl out.rwl_inc.txt";
  if (std::system(make_pipes.c_str()) != 0) GTEST_SKIP() << "mkfifo is not available";
  folder.write("out.rwl", kOneSeries);

  const RunResult input = folder.run("pipe.rwl\n\n");
  EXPECT_EQ(input.status, 0);
  EXPECT_NE(input.transcript.find(" This file pipe.rwl"), std::string::npos);

  const RunResult output = folder.run("out.rwl\n1\n1\n2000\n2\n");
  EXPECT_EQ(output.status, kFailureStatus);
  EXPECT_EQ(output.transcript, banner_transcript() + "\n? System Error:\n? Not a regular file\n? OPEN(UNIT=15,...\n");
#endif
}

TEST(Dialogue, OutputNamesFollowTheTypedName) {
  const std::string name32(28, 'n');
  struct Case {
    std::string typed;
    std::string input;  // the file that is read
    std::string output;
  } cases[] = {
      {"data.rwl", "data.rwl", "data.rwl_inc.txt"},
      {"my data.rwl", "my data.rwl", "my_inc.txt"},
      {" data.rwl", "data.rwl", "_inc.txt"},
      {name32 + ".rwl", name32 + ".rwl", name32 + ".rwl_inc.txt"},        // 32 characters keep the suffix
      {name32 + "xxx.rwl", name32 + "xxx.rwl", name32 + "xxx.rwl_inc."},  // 35 lose its end
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    folder.write(c.input, kOneSeries);
    const RunResult run = folder.run(c.typed + "\n1\n1\n2000\n2\n");
    EXPECT_EQ(run.status, 0) << c.typed;
    EXPECT_TRUE(folder.exists(c.output)) << c.typed;
    EXPECT_EQ(folder.read(c.input), kOneSeries) << c.typed;
    EXPECT_NE(run.transcript.find("Input file for this run : " + padded(c.typed, 40) + "\n"), std::string::npos);
  }
}

TEST(Dialogue, KindAnswers) {
  struct Case {
    std::string answer;
    int head;          // the kind whose table head shows
    bool reads_series;  // false: the reader has no mode to read with
  } cases[] = {
      {"1", 1, true},
      {"12", 1, true},  // only the first column counts
      {"3", 3, false},
      {"", 0, false},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    folder.write("d.rwl", kOneSeries);
    const RunResult run = folder.run("d.rwl\n" + c.answer + "\n1\n2000\n2\n");
    EXPECT_EQ(run.status, 0) << c.answer;
    std::string expected = dialogue_transcript("d.rwl", c.head, true);
    if (c.reads_series) {
      expected += "Changing :S1          1990    1991       2   1.500             \n"
                  "     to :>S1          1999    2000       2   1.500             \n"
                  "\n";
    } else {
      expected += ">> sbr trrw:  unknown mode, no series read\n";
    }
    expected += end_of_run_transcript(c.reads_series ? 1 : 0);
    EXPECT_EQ(run.transcript, expected) << c.answer;
  }
}

TEST(Dialogue, EmptyAnswersToTheQuestions) {
  // "/" and "," leave the answers at 0: case by case, no reversal, and the
  // new last year as it was.
  ScratchFolder folder;
  folder.write("d.rwl", kOneSeries);
  const RunResult run = folder.run("d.rwl\n1\n/\n,\n/\n");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.transcript, dialogue_transcript("d.rwl", 1, false) +
                                "Changing :S1          1990    1991       2   1.500             \n"
                                " Enter new LYOM :>      to :>S1            -1       0       2   1.500             \n"
                                "\n" +
                                end_of_run_transcript(1));
}

TEST(Dialogue, UnreadableAnswersEndWithTheFailureReport) {
  struct Case {
    std::string answers;
    std::string message;
  } cases[] = {
      {"d.rwl\nx\n", "Illegal character in numeric input"},
      {"d.rwl\n1\ntwo\n", "Illegal character in numeric input"},
      {"d.rwl\n1\n2.0\n", "Illegal character in numeric input"},
      {"d.rwl\n1\n1\n", "Attempt to read past end of file"},
      {"d.rwl\n1\n2\n2\n", "Attempt to read past end of file"},  // no answer for the series
      {"d.rwl\n", "Attempt to read past end of file"},
      {"d.rwl\n\x1a\n", "Illegal character in numeric input"},  // a Ctrl-Z is a character, not the end
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    folder.write("d.rwl", kOneSeries);
    folder.write("d.rwl_inc.txt", "kept\r\n");
    const RunResult run = folder.run(c.answers);
    EXPECT_EQ(run.status, kFailureStatus) << c.answers;
    const std::string report = "\n? I/O Error:\n? " + c.message + "\n? READ(UNIT=*,...\n";
    ASSERT_GE(run.transcript.size(), report.size()) << c.answers;
    EXPECT_EQ(run.transcript.substr(run.transcript.size() - report.size()), report) << c.answers;
    EXPECT_EQ(folder.read("d.rwl_inc.txt"), "kept\r\n") << c.answers;  // nothing was written to it
  }
}

}  // namespace
}  // namespace e2e
