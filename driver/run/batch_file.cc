#include "driver/run/batch_file.h"

#include <optional>
#include <vector>

#include "driver/outputs/whole_outputs.h"
#include "ringmend/readable_input.h"

namespace driver {

using namespace recordio;

bool BatchFileFront::input_found(Channels&, const RunFiles&) {
  const auto why = ringmend::why_unreadable(files_, input_);
  if (why) console_.say(*why);
  opened_ = !why;
  return opened_;
}

std::string BatchFileFront::not_written() const {
  const std::string not_written = input_ + " not written";
  return read_in_part() && unapplied_tables_ ? *unapplied_tables_ + "; " + not_written : not_written;
}

void BatchFileFront::refuse_output(Channels&, const RunFiles&, std::string_view output) {
  std::string said = "output file " + std::string(output) + " would overwrite the input file";
  if (unapplied_tables_) said += "; " + *unapplied_tables_;  // none of its series was read
  console_.say(said);
}

namespace {

// What is said last of a file of which no output was written: why, and that
// it was not. Nothing for one that its run refused before anything was
// written (which has said so), nor for a stop or a failure of a file that has
// no outputs (a master).
std::optional<std::string> closing_line(const BatchFileEnd& end, const BatchFileFront& front, bool failed,
                                        std::string_view no_series) {
  if (end.succeeded || !end.written.empty()) return std::nullopt;
  const bool has_outputs = !front.outputs().output.empty();
  const std::string not_written = front.not_written();
  switch (end.ending.how) {
    case RunEnding::refused:
      if (front.refusal()) return *front.refusal() + "; " + not_written;
      return std::nullopt;
    case RunEnding::stopped:
      if (has_outputs) return "the reading stopped; " + not_written;
      return std::nullopt;
    case RunEnding::completed:
      if (!failed) return has_outputs ? std::string(no_series) + "; " + not_written : std::string(no_series);
      break;
    case RunEnding::failed:
      if (!has_outputs) return std::nullopt;
      break;
  }
  return not_written;
}

}  // namespace

BatchFileEnd run_batch_file(const std::string& input, FileSystem& files, FileConsole& console, BatchFileFront& front,
                            SeriesWork& work, std::string_view no_series) {
  BatchFileEnd end;
  WholeOutputs outputs(files, input);
  outputs.expect(front.outputs().every_name());
  {
    Channels channels(console, outputs, FileNames::as_given);
    FileRun run(channels, outputs, front, work);
    end.ending = run.run();
    end.files = run.files();
    end.counts = run.counts();
  }  // every file the run left open is closed
  const bool read_whole = end.ending.how == RunEnding::completed && end.counts.nfromfile > 0;
  const WholeOutputs::Outcome outcome = read_whole ? outputs.put_in_place() : outputs.give_up();
  // A stop or a file without series fails no output: the file's last line
  // says that none was written.
  const bool given_up_whole = end.ending.how == RunEnding::stopped ||
                              (end.ending.how == RunEnding::completed && !read_whole);
  if (!given_up_whole) {
    for (const WholeOutputs::NotWritten& output : outcome.not_written) console.say(WholeOutputs::not_written(output));
  }
  end.written = outcome.written;
  end.succeeded = read_whole && outcome.not_written.empty();
  const bool failed = !given_up_whole && !outcome.not_written.empty();
  if (const auto line = closing_line(end, front, failed, no_series)) console.say(*line);
  return end;
}

}  // namespace driver
