#include "driver/run/batch_file.h"

#include <optional>
#include <vector>

#include "driver/base/readable_input.h"
#include "driver/outputs/whole_outputs.h"

namespace driver {

using namespace recordio;

namespace {

// The first output of `file` that is one of the run's inputs (its own input
// aside, which its run refuses itself).
std::optional<std::string> output_among_inputs(const BatchOptions& options, const std::string& file,
                                               FileSystem& files) {
  std::vector<const std::string*> inputs;
  for (const std::string& other : options.files)
    if (&other != &file) inputs.push_back(&other);
  if (!options.dating && options.years_from == YearsFrom::table) inputs.push_back(&options.years_table);
  if (options.dating) inputs.push_back(&options.dating->master);
  for (const std::string* input : inputs) {
    if (auto output = output_over_input(files, FileNames::as_given, *input, batch_outputs(options, file)))
      return output;
  }
  return std::nullopt;
}

}  // namespace

OutputNames batch_outputs(const BatchOptions& options, const std::string& input) {
  if (options.dating) return {input + "_dates.txt", input + "_dating.txt", options.plot ? input + "_spans.svg" : ""};
  return output_names_for(input, options.report == ReportPlace::separate, options.plot);
}

bool run_every_file(const BatchOptions& options, FileSystem& files, BatchMessages& messages,
                    const StandardStreams& streams, const std::function<bool(const std::string&)>& run_file) {
  // Every output is held against every input before the first is written.
  std::vector<std::optional<std::string>> refused;
  for (const std::string& file : options.files) refused.push_back(output_among_inputs(options, file, files));
  bool all_written = true;
  for (size_t k = 0; k < options.files.size(); ++k) {
    const std::string& file = options.files[k];
    if (refused[k]) {
      messages.say(file, "its output " + *refused[k] + " is also an input of this run; " + file + " not written");
      all_written = false;
      continue;
    }
    all_written = run_file(file) && all_written;
    streams.out.flush();
  }
  return all_written;
}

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
