#include "driver/run/batch_file.h"

#include <vector>

#include "driver/base/readable_input.h"
#include "driver/outputs/whole_outputs.h"

namespace driver {

using namespace recordio;

bool BatchFileFront::input_found(Channels&, const RunFiles&) {
  const auto why = why_unreadable(files_, input_);
  if (why) console_.say(*why);
  return !why;
}

void BatchFileFront::refuse_output(Channels&, const RunFiles&, std::string_view output) {
  console_.say("output file " + std::string(output) + " would overwrite the input file");
}

BatchFileEnd run_batch_file(const std::string& input, FileSystem& files, FileConsole& console, RunFront& front,
                            SeriesWork& work, std::string_view no_series) {
  BatchFileEnd end;
  WholeOutputs outputs(files, input);
  {
    Channels channels(console, outputs, FileNames::as_given);
    FileRun run(channels, outputs, front, work);
    end.ending = run.run();
    end.files = run.files();
    end.counts = run.counts();
  }  // every file the run left open is closed
  const bool ended_well = end.ending.how == RunEnding::completed || end.ending.how == RunEnding::stopped;
  const WholeOutputs::Outcome outcome = ended_well ? outputs.put_in_place() : outputs.give_up();
  for (const WholeOutputs::NotWritten& output : outcome.not_written) console.say(WholeOutputs::not_written(output));
  end.written = outcome.written;
  if (!ended_well || !outcome.not_written.empty()) return end;
  if (end.ending.how == RunEnding::stopped) {
    for (const std::string& name : end.written) console.say(name + " holds only what was written before the stop");
    return end;
  }
  if (end.counts.nfromfile == 0) {
    console.say(no_series);
    return end;
  }
  end.succeeded = true;
  return end;
}

}  // namespace driver
