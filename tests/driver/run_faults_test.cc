// Whole runs on files that fail: whatever step the system fails, the run ends
// with the failure report and the failure status, never with a normal end, and the
// input file keeps its bytes.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <functional>
#include <string>

#include "driver/fronts/dialogue_run.h"
#include "recordio/channels.h"
#include "support/memory_file_system.h"
#include "support/string_terminal.h"

namespace driver {
namespace {

using testing_support::MemoryFileSystem;

constexpr const char* kInput = "in.rwl";
constexpr const char* kOutput = "in.rwl_inc.txt";
constexpr const char* kPermissionDenied = "Permission denied";

// Measurement series of 100 values each, enough for several buffers of output.
std::string many_series(int count) {
  // A series is ten lines of 73 bytes and a closing line of 19, together 749 bytes. The line for
  // 2000 holds only the end mark 999.
  std::string file = "Site header line\n";
  char line[96];
  for (int s = 1; s <= count; ++s) {
    for (int decade = 0; decade < 10; ++decade) {
      std::snprintf(line, sizeof line, "S%07d%4d", s, 1900 + 10 * decade);
      file += line;
      for (int k = 0; k < 10; ++k) {
        // The remainder keeps each value within 100-999, so it fits its field of six and the
        // decade lines are all equally long.
        std::snprintf(line, sizeof line, "%6d", 100 + (s * 7 + decade * 10 + k) % 900);
        file += line;
      }
      file += '\n';
    }
    std::snprintf(line, sizeof line, "S%07d2000   999\n", s);
    file += line;
  }
  return file;
}

// 300 series and the header line make 300 * 749 + 17 = 224717 bytes, which is what lets the output
// pass the three buffers asked for below.
const std::string kInputBytes = many_series(300);
// The dialogue takes these in order, so a new question in it shifts the meaning of those after it.
// The first is the input's name.
const std::deque<std::string> kAnswers = {kInput, "1", "1", "2000", "2"};

struct RunResult {
  int status = -1;
  std::string transcript;
  std::string output;  // the output file, or "<none>"
};

// Every run made through here also checks that the input kept its bytes and that no file stayed
// open, so a new fault in the tables gets both checks for nothing. A fault that changes the input
// itself can't go through it.
RunResult run(MemoryFileSystem& files) {
  testing_support::StringTerminal terminal(kAnswers);
  RunResult result;
  result.status = run_dialogue(terminal, files);
  result.transcript = terminal.transcript;
  // The mark keeps an output that was never created apart from one that was created and left
  // empty.
  result.output = files.has(kOutput) ? files.contents(kOutput) : "<none>";
  EXPECT_EQ(files.contents(kInput), kInputBytes) << "the input file changed";
  EXPECT_EQ(files.open_files(), 0) << "a file was left open";
  return result;
}

// The run without faults: how many writes it takes, what it shows and writes.
struct GoodRun {
  RunResult run;
  int writes = 0;
};

const GoodRun& good_run() {
  // Made once, at the first call, and shared by the tests after it. The checks inside run count
  // for whichever test calls first.
  static const GoodRun good = [] {
    MemoryFileSystem files;
    files.add_file(kInput, kInputBytes);
    GoodRun g;
    g.run = run(files);
    // Counted after the run has ended, so the write made at the close is included.
    g.writes = files.write_calls();
    return g;
  }();
  return good;
}

// The operation comes without its closing bracket: "OPEN(UNIT=13" gives the last line "?
// OPEN(UNIT=13,...".
std::string report(const std::string& message, const std::string& operation) {
  return "? System Error:\n? " + message + "\n? " + operation + ",...\n";
}

TEST(RunFaults, TheRunWithoutFaultsEndsNormallyAfterSeveralBuffers) {
  const GoodRun& good = good_run();
  EXPECT_EQ(good.run.status, 0);
  EXPECT_NE(good.run.transcript.find("Normal termination of program"), std::string::npos);
  // With four writes or more, the first, the middle and the last write of the fault table are
  // three different ones: for 4 they are 1, 4 / 2 + 1 = 3, and 4.
  EXPECT_GE(good.writes, 4) << "the output should fill at least three buffers";
  EXPECT_GT(good.run.output.size(), size_t{3} << 16);
}

struct Fault {
  const char* name;
  // Takes the good run's number of writes, from which a case works out the write that is to fail.
  std::function<void(MemoryFileSystem&, int good_writes)> arrange;
  std::string report;  // how the transcript ends
};

TEST(RunFaults, EverySystemFailureEndsWithTheFailureReport) {
  // The unit and operation in each report tell which step noticed the failure. The last write
  // happens at the close, so its failure is reported as CLOSE, although the same lack of space in
  // an earlier buffer is reported as WRITE.
  const Fault faults[] = {
      {"input open refused after the existence test",
       [](MemoryFileSystem& f, int) { f.refuse_open(kInput, kPermissionDenied, 1); },
       report(kPermissionDenied, "OPEN(UNIT=13")},
      {"output cannot be created", [](MemoryFileSystem& f, int) { f.refuse_open(kOutput, kPermissionDenied); },
       report(kPermissionDenied, "OPEN(UNIT=15")},
      {"existing output cannot be cut at the first write",
       [](MemoryFileSystem& f, int) {
         f.add_file(kOutput, "old output\r\n");
         // The refusal has to come late enough for the open itself to succeed, since the report
         // expected names the WRITE. Refused without a count, as in the case above, the same file
         // fails at its OPEN.
         f.refuse_open(kOutput, kPermissionDenied, 2);
       },
       report(kPermissionDenied, "WRITE(UNIT=15")},
      {"no space for the first buffer", [](MemoryFileSystem& f, int) { f.fail_write(1); },
       report("No space left on device", "WRITE(UNIT=15")},
      {"no space for a middle buffer", [](MemoryFileSystem& f, int writes) { f.fail_write(writes / 2 + 1); },
       report("No space left on device", "WRITE(UNIT=15")},
      {"no space for the last buffer, written at the close",
       [](MemoryFileSystem& f, int writes) { f.fail_write(writes); },
       report("No space left on device", "CLOSE(UNIT=15")},
      {"the output's close fails", [](MemoryFileSystem& f, int) { f.fail_close(kOutput, "Input/output error"); },
       report("Input/output error", "CLOSE(UNIT=15")},
  };
  const GoodRun& good = good_run();
  for (const Fault& fault : faults) {
    SCOPED_TRACE(fault.name);
    MemoryFileSystem files;
    files.add_file(kInput, kInputBytes);
    fault.arrange(files, good.writes);
    const RunResult faulty = run(files);
    EXPECT_EQ(faulty.status, recordio::kFailureStatus);
    // This must stop the test when it fails: the length taken off below would wrap around if the
    // transcript were shorter than the report.
    ASSERT_TRUE(faulty.transcript.ends_with(fault.report))
        << faulty.transcript.substr(faulty.transcript.size() - std::min<size_t>(faulty.transcript.size(), 300));
    EXPECT_EQ(faulty.transcript.find("Normal termination"), std::string::npos);
    // Up to the failure the run went as the good one did.
    const std::string before = faulty.transcript.substr(0, faulty.transcript.size() - fault.report.size());
    EXPECT_TRUE(good.run.transcript.starts_with(before));
    // Only the lines that went through are in the output.
    if (faulty.output != "<none>" && faulty.output != "old output\r\n") {
      // A missing output and one that still holds its old text are no beginning of the good
      // output, so both are left out of this check.
      EXPECT_TRUE(good.run.output.starts_with(faulty.output));
    }
  }
}

// Names the run refuses before it writes anything: an input it cannot read
// does not exist, and an output that reaches the input is not opened.
TEST(RunFaults, RefusedNamesEndTheRunBeforeAnythingIsWritten) {
  // Here the report is the dialogue's own refusal, not a system error, and the count of writes
  // given to arrange goes unused.
  const Fault refusals[] = {
      {"input refused", [](MemoryFileSystem& f, int) { f.refuse_open(kInput, kPermissionDenied); },
       " DOES NOT exist in the current directory.\n\n Program Terminating\n Hit RETURN to Quit\n"},
      {"output is a link to the input", [](MemoryFileSystem& f, int) { f.add_link(kOutput, kInput); },
       " would overwrite the input file.\n\n Program Terminating\n Hit RETURN to Quit\n"},
  };
  for (const Fault& refusal : refusals) {
    SCOPED_TRACE(refusal.name);
    MemoryFileSystem files;
    files.add_file(kInput, kInputBytes);
    refusal.arrange(files, 0);
    const RunResult refused = run(files);
    // A refused name is an answer of the dialogue, so the status is 0 and not kFailureStatus.
    EXPECT_EQ(refused.status, 0);
    EXPECT_TRUE(refused.transcript.ends_with(refusal.report)) << refused.transcript;
    EXPECT_EQ(refused.transcript.find("Normal termination"), std::string::npos);
    EXPECT_EQ(files.write_calls(), 0);
  }
}

// A read error, or a file that another program cuts while it is read.
TEST(RunFaults, AReadErrorInTheMiddleOfTheInputEndsWithTheFailureReport) {
  // Byte 112358, far beyond the first read of at most 4096 bytes, so the reading has begun well
  // before it meets the fault.
  const size_t half = kInputBytes.size() / 2;
  const struct {
    const char* name;
    std::function<void(MemoryFileSystem&)> arrange;
    const char* message;
  } faults[] = {
      {"a read error", [&](MemoryFileSystem& f) { f.fail_read_after(kInput, half); }, "Input/output error"},
      {"cut to nothing", [](MemoryFileSystem& f) { f.resize_after_reads(kInput, 1, 0); },
       "the file shrank while it was read"},
      {"cut ahead of the reading", [&](MemoryFileSystem& f) { f.resize_after_reads(kInput, 1, half); },
       "the file shrank while it was read"},
  };
  for (const auto& fault : faults) {
    SCOPED_TRACE(fault.name);
    MemoryFileSystem files;
    files.add_file(kInput, kInputBytes);
    // Without the limit one read could take in the whole file, and a cut made after the first read
    // would come too late to be noticed.
    files.limit_reads(4096);
    fault.arrange(files);
    // The dialogue is called directly, because two of these faults cut the input and run would
    // then report changed bytes. The check for open files is therefore repeated at the end.
    testing_support::StringTerminal terminal(kAnswers);
    EXPECT_EQ(run_dialogue(terminal, files), recordio::kFailureStatus);
    EXPECT_TRUE(terminal.transcript.ends_with(report(fault.message, "READ(UNIT=13"))) << terminal.transcript;
    EXPECT_EQ(terminal.transcript.find("Normal termination"), std::string::npos);
    EXPECT_EQ(files.open_files(), 0);
  }
}

}  // namespace
}  // namespace driver
