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
#include "driver/plan/run_plan.h"
#include "driver/version.h"

namespace driver {

namespace {

constexpr std::string_view kHelp =
    R"(Usage: ringmend [OPTION]... --last-year YEAR FILE...
       ringmend [OPTION]... --shift N FILE...
       ringmend [OPTION]... --years TABLE FILE...
       ringmend [OPTION]... --mend MENDS [--last-year|--shift|--years] FILE...
       ringmend [OPTION]... --date-against MASTER FILE...
       ringmend [OPTION]... --check FILE...
       ringmend                 (no arguments: the questions on the console)

Gives every series of each decadal tree-ring FILE a new last year of measure
and writes the series to FILE_inc.txt beside it (FILE as given, whole),
followed by the common-interval report. The input is never written.

The new years, one of:
      --last-year YEAR   every series ends in YEAR
      --shift N          every series moves by N years (N may be negative)
      --years TABLE      each series ends in the year that TABLE gives it:
                         lines "identifier year", blanks or a comma between,
                         blank lines and lines beginning with # skipped;
                         a series that TABLE does not name keeps its years
      --mend MENDS       first mend every measurement series that MENDS
                         names: lines "identifier insert YEAR" (the ring of
                         YEAR is missing: a ring of width 0 is put in, the
                         rings of YEAR and before move a year earlier) or
                         "identifier merge YEAR" (the rings of YEAR - 1 and
                         YEAR are one ring of YEAR), YEAR as the file stands;
                         alone it keeps every last year

Or dating, which re-dates nothing:
      --date-against MASTER
                         date every series of each FILE against the master
                         chronology that MASTER holds or, from measurements,
                         gives; the years found go to FILE_dates.txt, a TABLE
                         for --years, a ring found missing or false inside a
                         series to FILE_mends.txt, MENDS for --mend, and the
                         report to FILE_dating.txt
      --master-kind rrw|crn
                         the kind of MASTER, as --kind gives that of FILE
      --min-overlap N    years in common with the master, at least (50)
      --min-t T          t at the best position, at least (3.5)
      --min-margin M     t at the best position over the second, at least (2)
      --min-z Z          t at the best position over the mean of the others,
                         in their standard deviations, at least (4.5)
      --min-gain G       t that a mend must add to be proposed (1.5)

Or checking, which writes nothing of the files:
      --check            read every FILE as re-dating reads it and show each
                         finding of the reading, a line each, as
                         "FILE:LINE: series ID: NAME: message", then a line
                         for every FILE with its series and findings by NAME
      --check-table TABLE
                         the findings also to TABLE, tab-separated, with the
                         header file, line, series, name, sort, message
                         (gives --check)

Options:
      --jobs N           take the files on N threads (default: one a core);
                         what is shown keeps the order of the files, each
                         file's lines together, as with --jobs 1
      --kind rrw|crn     measurements or chronologies; without it a FILE whose
                         name ends in .crn (any case) holds chronologies
  -r, --reverse          reverse the order of the values of every series
      --report WHERE     end: the report at the end of FILE_inc.txt (default)
                         separate: the report in FILE_report.txt
                         none: no report
      --plot             draw the spans of the series in FILE_spans.svg
      --log              a record of every change of years in FILE_changes.tsv
  -q, --quiet            nothing on standard output
  -v, --verbose          the two lines of every series, as the dialogue shows
                         (dating: the placement of every series)
  -h, --help             show this help and stop
  -V, --version          show the version and stop

Messages and errors go to standard error as "ringmend: FILE: message"; a file
that fails does not stop the others, and a file named twice (by the same name,
a link or another path) is refused the second time. Exit status: 0 when every
file was written, 1 when a file, the table or the master failed or a table
identifier matched no series, 2 for a wrong command line. With --check: 0 when
no finding changes what is read, 1 when one does (or a file was refused, or
TABLE not written), 2 for a wrong command line.

Examples:
  ringmend --years dates.txt --report separate --plot site1.rwl site2.crn
  ringmend --date-against region.crn site.rwl
  ringmend --years site.rwl_dates.txt site.rwl
  ringmend --mend site.rwl_mends.txt --years site.rwl_dates.txt site.rwl
  ringmend --check --check-table findings.tsv archive/*.rwl
)";

// What a check can find; "changes-reading" findings give status 1.
constexpr std::string_view kKindsHead = "\nThe findings of --check: NAME (sort), what it is and what the reader does:\n";

constexpr std::string_view kHelpHint = "Try 'ringmend --help' for more information.";

int answer(const CommandLine& line, recordio::FileSystem& files, const StandardStreams& streams, RunReport& report,
           FileTurns turns) {
  switch (line.action) {
    case CommandLine::Action::help:
      streams.out.write(kHelp);
      streams.out.write(kKindsHead);
      streams.out.write(kinds_help());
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
  std::unique_ptr<recordio::FileSystem> watched;
  if (report.progress_step() != 0) {
    const auto progress = [&report](const std::string& name, uint64_t bytes) { report.read_progress(name, bytes); };
    watched = make_progress_file_system(files, progress, report.progress_step());
  }
  recordio::FileSystem& reached = watched ? *watched : files;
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
