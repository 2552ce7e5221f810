// Tasks on several threads show exactly what they show on one: both streams
// byte for byte, interleaved as on one thread, each task's lines together in
// the order of the tasks, and an exception where one thread would meet it;
// and so do whole batch runs whose files are taken on threads.
#include "driver/batch/parallel_files.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "driver/batch/console_report.h"
#include "driver/fronts/batch_command.h"
#include "recordio/file_system.h"
#include "support/scratch_folder.h"

namespace driver {
namespace {

// Both streams as a terminal shows them when they go to one place, each
// flush marked; safe to read while tasks write.
class Transcript {
 public:
  class Stream : public TextStream {
   public:
    Stream(Transcript& transcript, std::string_view name) : transcript_(transcript), name_(name) {}
    void write(std::string_view text) override { transcript_.add(text); }
    void flush() override { transcript_.add("<flush " + name_ + ">"); }

   private:
    Transcript& transcript_;
    std::string name_;
  };

  StandardStreams streams() { return {out_, err_}; }
  std::string text() {
    std::lock_guard hold(lock_);
    return text_;
  }
  // Waits until the transcript holds `text`; false when it does not come.
  bool wait_for(std::string_view text) {
    std::unique_lock hold(lock_);
    return changed_.wait_for(hold, std::chrono::seconds(30), [&] { return text_.find(text) != std::string::npos; });
  }

 private:
  void add(std::string_view text) {
    std::lock_guard hold(lock_);
    text_ += text;
    changed_.notify_all();
  }

  std::mutex lock_;
  std::condition_variable changed_;
  std::string text_;
  Stream out_{*this, "out"};
  Stream err_{*this, "err"};
};

// Streams of a task that write to `real` through the task's deeds.
class TaskStreams {
 public:
  TaskStreams(TaskOutput& output, const StandardStreams& real) : out_(output, real.out), err_(output, real.err) {}
  StandardStreams streams() { return {out_, err_}; }

 private:
  class Stream : public TextStream {
   public:
    Stream(TaskOutput& output, TextStream& real) : output_(output), real_(real) {}
    void write(std::string_view text) override {
      output_.give([&real = real_, text = std::string(text)] { real.write(text); });
    }
    void flush() override {
      output_.give([&real = real_] { real.flush(); });
    }

   private:
    TaskOutput& output_;
    TextStream& real_;
  };

  Stream out_;
  Stream err_;
};

using StreamsTask = std::function<int(size_t k, const StandardStreams& streams)>;

// Runs `task` for k = 0 .. count - 1 in file order, each on streams of its
// own that reach `real`.
std::vector<int> run_on_streams(size_t count, unsigned jobs, const StandardStreams& real, const StreamsTask& task) {
  return run_in_file_order(count, jobs, [&](size_t k, TaskOutput& output) {
    TaskStreams own(output, real);
    return task(k, own.streams());
  });
}

// Task k writes lines of its own to both streams, made from its number
// alone, and takes a time of its own, so that tasks end out of order.
int busy_task(size_t k, const StandardStreams& streams) {
  std::mt19937 random(static_cast<unsigned>(k));
  const int lines = static_cast<int>(random() % 40);
  for (int line = 0; line < lines; ++line) {
    const bool to_err = random() % 3 == 0;
    (to_err ? streams.err : streams.out).write("task " + std::to_string(k) + " line " + std::to_string(line) + "\n");
    if (random() % 10 == 0) (to_err ? streams.err : streams.out).flush();
    if (random() % 8 == 0) std::this_thread::sleep_for(std::chrono::microseconds(random() % 500));
  }
  return static_cast<int>(k % 7);
}

struct Shown {
  std::vector<int> statuses;
  std::string transcript;
};

Shown run_busy_tasks(size_t count, unsigned jobs) {
  Transcript transcript;
  Shown shown;
  shown.statuses = run_on_streams(count, jobs, transcript.streams(), busy_task);
  shown.transcript = transcript.text();
  return shown;
}

TEST(ParallelFiles, ManyThreadsShowWhatOneShows) {
  const Shown alone = run_busy_tasks(300, 1);
  ASSERT_NE(alone.transcript.find("task 299 line"), std::string::npos);
  for (const unsigned jobs : {2u, 8u, 64u}) {
    SCOPED_TRACE(jobs);
    const Shown together = run_busy_tasks(300, jobs);
    EXPECT_EQ(together.statuses, alone.statuses);
    EXPECT_EQ(together.transcript, alone.transcript);
  }
  EXPECT_TRUE(run_busy_tasks(0, 8).statuses.empty());
}

// The task whose turn it is shows its lines while it runs; a later task's
// lines wait for it to end, however soon they are written.
TEST(ParallelFiles, TheTaskWhoseTurnItIsWritesThrough) {
  Transcript transcript;
  std::mutex lock;
  std::condition_variable second_wrote;
  bool wrote = false;
  const auto statuses = run_on_streams(2, 2, transcript.streams(), [&](size_t k, const StandardStreams& streams) {
    if (k == 1) {
      streams.out.write("second\n");
      std::lock_guard hold(lock);
      wrote = true;
      second_wrote.notify_all();
      return 1;
    }
    streams.err.write("first\n");
    EXPECT_TRUE(transcript.wait_for("first\n"));
    std::unique_lock hold(lock);
    EXPECT_TRUE(second_wrote.wait_for(hold, std::chrono::seconds(30), [&] { return wrote; }));
    EXPECT_EQ(transcript.text(), "first\n");
    streams.err.write("first again\n");
    return 0;
  });
  EXPECT_EQ(statuses, (std::vector<int>{0, 1}));
  EXPECT_EQ(transcript.text(), "first\nfirst again\nsecond\n");
}

// Task 7 throws after a line, itself or in a deed it gives: whatever the
// threads, the lines of tasks 0 to 7 are shown, none of a later task, and
// the exception comes out.
TEST(ParallelFiles, AnExceptionComesWhereOneThreadMeetsIt) {
  const std::vector<std::function<void()>> throws{
      [] { throw std::runtime_error("broken"); },
      [] { throw std::bad_alloc(); },
  };
  for (size_t which = 0; which < throws.size() * 2; ++which) {
    SCOPED_TRACE(which);
    const bool in_a_deed = which >= throws.size();
    const std::function<void()>& thrower = throws[which % throws.size()];
    std::vector<std::string> transcripts;
    for (const unsigned jobs : {1u, 8u}) {
      Transcript transcript;
      const FileTask task = [&](size_t k, TaskOutput& output) {
        TaskStreams own(output, transcript.streams());
        const int status = busy_task(k, own.streams());
        own.streams().out.write("end of task " + std::to_string(k) + "\n");
        if (k == 7 && in_a_deed) output.give(thrower);
        if (k == 7 && !in_a_deed) thrower();
        own.streams().out.write("after the end of task " + std::to_string(k) + "\n");
        return status;
      };
      bool thrown = false;
      try {
        run_in_file_order(40, jobs, task);
      } catch (const std::exception&) {
        thrown = true;
      }
      EXPECT_TRUE(thrown);
      transcripts.push_back(transcript.text());
    }
    EXPECT_TRUE(transcripts[0].ends_with("end of task 7\n"));
    EXPECT_EQ(transcripts[1], transcripts[0]);
  }
}

// 24 small files in `folder`, of a few series each, and their names: one in
// six is missing, another in six holds no series.
std::vector<std::string> write_inputs(testing_support::ScratchFolder& folder) {
  std::vector<std::string> inputs;
  for (int k = 0; k < 24; ++k) {
    const std::string name = "site" + std::to_string(k).append(".rwl");
    const std::string first = std::to_string(1980 + k);
    std::string text;
    for (int s = 0; s <= k % 5; ++s) {
      std::string id = "S00_0   ";
      id[1] = static_cast<char>('0' + k / 10);
      id[2] = static_cast<char>('0' + k % 10);
      id[4] = static_cast<char>('0' + s);
      text += id + first + "   101   102   103   104   105   106   107\r\n";
      text += id + std::to_string(1980 + k + 7) + "   108   999\r\n";
    }
    if (k % 6 != 5) folder.write(name, k % 6 == 4 ? "not a series\n" : text);
    inputs.push_back(folder.name(name));
  }
  return inputs;
}

// `count` series from `first` to `last`, whose widths vary from year to year
// alike in all of them, so that they date against each other.
std::string varied_series(int count, int first, int last) {
  std::string text;
  char field[32];
  for (int s = 0; s < count; ++s) {
    for (int year = first; year <= last + 1; ++year) {
      if (year == first || year % 10 == 0) {
        if (year != first) text += "\r\n";
        std::snprintf(field, sizeof field, "M%-7d%4d", s, year);
        text += field;
      }
      std::snprintf(field, sizeof field, "%6d", year > last ? 999 : 50 + year * 7919 % 97 + s);
      text += field;
    }
    text += "\r\n";
  }
  return text;
}

// The names and bytes of what the runs wrote beside the inputs, which are
// then removed for the next run.
std::vector<std::string> take_outputs(testing_support::ScratchFolder& folder) {
  std::vector<std::string> outputs;
  for (const std::string& entry : folder.entries()) {
    if (entry.ends_with(".rwl")) continue;
    outputs.push_back(entry);
    outputs.push_back(folder.read(entry));
    std::filesystem::remove(folder.path() / entry);
  }
  return outputs;
}

// Whole batch runs of real files, each file one task: its outputs and its
// lines are those of one thread taking the files in turn.
TEST(ParallelFiles, ManyFileRunsAtOnce) {
  testing_support::ScratchFolder folder;
  const std::vector<std::string> inputs = write_inputs(folder);
  const auto files = recordio::make_system_file_system();
  const StreamsTask run_one = [&](size_t k, const StandardStreams& streams) {
    const std::vector<std::string_view> arguments{"--last-year", "2000", "--plot", inputs[k]};
    return run_command_line(arguments, *files, streams);
  };
  std::vector<std::string> transcripts;
  std::vector<std::vector<std::string>> outputs;
  for (const unsigned jobs : {1u, 8u}) {
    Transcript transcript;
    const std::vector<int> statuses = run_on_streams(inputs.size(), jobs, transcript.streams(), run_one);
    transcripts.push_back(transcript.text());
    outputs.push_back(take_outputs(folder));
    EXPECT_EQ(statuses[0], 0);
    EXPECT_NE(statuses[4], 0);
  }
  EXPECT_EQ(transcripts[1], transcripts[0]);
  EXPECT_EQ(outputs[1], outputs[0]);
  EXPECT_EQ(outputs[0].size(), 16u * 2 * 2);  // each file with series and its plot; the rest write nothing
}

// One batch run that takes its files on threads says, shows, flushes and
// writes what the same run taking them in turn does, for each work.
TEST(ParallelFiles, ABatchRunOnThreadsHearsWhatOneInTurnHears) {
  testing_support::ScratchFolder folder;
  const std::vector<std::string> inputs = write_inputs(folder);
  folder.write("master.rwl", varied_series(5, 1900, 2009));
  const auto files = recordio::make_system_file_system();
  const std::string master = folder.name("master.rwl");
  const std::string table = folder.name("findings.tsv");
  const std::vector<std::string> works[] = {
      {"--verbose", "--shift", "-3", "--plot", "--report", "separate"},
      {"--date-against", master, "--verbose", master},
      {"--check", "--check-table", table},
  };
  for (const std::vector<std::string>& work : works) {
    SCOPED_TRACE(work.front());
    std::vector<std::string> transcripts;
    std::vector<std::vector<std::string>> outputs;
    for (const FileTurns turns : {FileTurns::in_turn, FileTurns::on_threads}) {
      std::vector<std::string_view> arguments(work.begin(), work.end());
      arguments.insert(arguments.end(), {"--jobs", "8"});
      arguments.insert(arguments.end(), inputs.begin(), inputs.end());
      Transcript transcript;
      ConsoleReport report(transcript.streams());
      EXPECT_EQ(run_command_line(arguments, *files, transcript.streams(), report, turns), 1);
      transcripts.push_back(transcript.text());
      outputs.push_back(take_outputs(folder));
    }
    EXPECT_NE(transcripts[0].find("site23.rwl"), std::string::npos) << transcripts[0];
    EXPECT_EQ(transcripts[1], transcripts[0]);
    EXPECT_EQ(outputs[1], outputs[0]);
    EXPECT_FALSE(outputs[0].empty());
  }
}

}  // namespace
}  // namespace driver
