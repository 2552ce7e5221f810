/*
 * Turns the arguments into one exit status. The five-argument run_command_line parses them and
 * passes the result to answer, which replies to help, version and usage errors on the spot and
 * otherwise builds a plan and hands it to one of three batch runners. The status then passes a
 * last check of the standard output, which can still turn success into failure. The shorter
 * overload only supplies a console report.
 */
#include "driver/fronts/batch_command.h"

#include <memory>
#include <string>

#include "driver/base/progress_file_system.h"
#include "driver/batch/batch_run.h"
#include "driver/batch/check_batch.h"
#include "driver/batch/check_findings.h"
#include "driver/batch/console_report.h"
#include "driver/batch/dating_batch.h"
#include "driver/fronts/command_line.h"
#include "driver/fronts/help_text.h"
#include "driver/plan/run_plan.h"
#include "driver/version.h"

namespace driver {

namespace {

constexpr std::string_view kHelpHint = "Try 'ringmend --help' for more information.";

int answer(const CommandLine& line, recordio::FileSystem& files, const StandardStreams& streams, RunReport& report,
           FileTurns turns) {
  switch (line.action) {
    case CommandLine::Action::help:
      streams.out.write(help_text());
      return 0;
    case CommandLine::Action::version:
      streams.out.write("ringmend " + std::string(kVersion) + "\n");
      return 0;
    case CommandLine::Action::usage_error:
      report.say(line.error + "\n" + std::string(kHelpHint));
      return 2;
    case CommandLine::Action::run:
      break;
  }
  const RunPlan plan = plan_run(line.options, files);
  report.run_begun(plan);
  // Filled only when the report wants progress, and declared out here because `reached` may refer
  // to it until the batch returns. With a step of 0 the files are used directly.
  std::unique_ptr<recordio::FileSystem> watched;
  if (report.progress_step() != 0) {
    const auto progress = [&report](const std::string& name, uint64_t bytes) { report.read_progress(name, bytes); };
    watched = make_progress_file_system(files, progress, report.progress_step());
  }
  recordio::FileSystem& reached = watched ? *watched : files;
  // The check is looked at first, so a plan that also has a master still runs as a check.
  if (plan.check) return run_check_batch(plan, reached, turns, report);
  return plan.master ? run_dating_batch(plan, reached, turns, report) : run_batch(plan, reached, turns, report);
}

}  // namespace

int run_command_line(std::span<const std::string_view> arguments, recordio::FileSystem& files,
                     const StandardStreams& streams, RunReport& report, FileTurns turns) {
  const int status = answer(parse_command_line(arguments), files, streams, report, turns);
  // What could not be shown was not done, as far as the caller can tell.
  streams.out.flush();
  if (const auto failure = streams.out.failure()) {
    report.say("standard output", *failure);
    // A failed output turns 0 into 1, while a 2 stays 2.
    return status == 0 ? 1 : status;
  }
  return status;
}

int run_command_line(std::span<const std::string_view> arguments, recordio::FileSystem& files,
                     const StandardStreams& streams) {
  ConsoleReport report(streams);
  return run_command_line(arguments, files, streams, report);
}

}  // namespace driver
