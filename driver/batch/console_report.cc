/*
 * Writes the result of each file of a batch run to standard output. When a file ends, its summary
 * line is built from the outcome: a check gives counts of findings, a dating the series dated, and
 * re-dating the series written, followed by the names of the outputs. Text goes through `shown`,
 * which a derived report may override.
 */
#include "driver/batch/console_report.h"

#include <algorithm>

namespace driver {

namespace {

// "names: kind count, kind count" for the kinds of one sort; empty for none.
std::string counts_of(const CheckedFile& check, bool changes_reading, std::string_view names) {
  std::string line;
  for (const CheckedFile::Count& count : check.counts) {
    if (count.changes_reading != changes_reading) continue;
    // The heading is added only with the first count of the sort, so a sort without findings gives
    // an empty string; with two, the line reads like "notes: a 2, b 1".
    line.append(line.empty() ? std::string(names) + ": " : ", ").append(count.name);
    line.append(" ").append(std::to_string(count.count));
  }
  return line;
}

// "FILE: N series read; changes the reading: kind N, ...; notes: kind N, ..."
std::string check_summary(const FileOutcome& outcome) {
  std::string line = outcome.file.input + ": " + std::to_string(outcome.counts.nfromfile) + " series read";
  if (outcome.check->counts.empty()) return line + ", no findings\n";
  for (const std::string& sort :
       {counts_of(*outcome.check, true, "changes the reading"), counts_of(*outcome.check, false, "notes")})
    if (!sort.empty()) line.append("; ").append(sort);
  return line + "\n";
}

}  // namespace

std::string summary_line(const FileOutcome& outcome) {
  if (outcome.check) return check_summary(outcome);
  const OutputNames& names = outcome.file.outputs;
  const std::string series = outcome.file.input + ": " + std::to_string(outcome.counts.nfromfile) + " series";
  std::string line;
  if (outcome.dating) {
    const int32_t mended = outcome.dating->mended;
    // The mends file is named only when some series is to be mended.
    line = series + ", " + std::to_string(outcome.dating->dated) + " dated" +
           (mended > 0 ? ", " + std::to_string(mended) + " to mend; mends to " + names.mends : "") + "; dates to " +
           names.output + ", report to " + names.report;
  } else {
    line = series + " written to " + names.output;
    if (!names.report.empty()) line += ", report to " + names.report;
  }
  if (!names.plot.empty()) line += ", plot to " + names.plot;
  if (!names.segments.empty()) {
    line += ", tables to " + names.segments + ", " + names.placements + " and " + names.summary;
  }
  const auto& written = outcome.written;
  // A planned name does not mean that the plot was drawn, so it is looked up among the files
  // written.
  if (!names.series_plot.empty() && std::find(written.begin(), written.end(), names.series_plot) != written.end()) {
    line += ", series plot to " + names.series_plot;
  }
  return line + "\n";
}

void ConsoleReport::file_ended(const FileOutcome& outcome) {
  // A checked file gets its line even when its reading failed, while other files need to have been
  // written. A file refused by the plan has no `check` and gets none.
  if ((outcome.end == FileEnd::written || outcome.check) && verbosity_ != Verbosity::quiet) {
    if (outcome.dating && verbosity_ == Verbosity::verbose)
      shown(outcome.file, outcome.file.input + ":\n" + outcome.dating->placements);
    shown(outcome.file, summary_line(outcome));
  }
  // Flushed after each file, failed ones included, so that text already shown for it does not wait
  // for the next file.
  streams_.out.flush();
}

}  // namespace driver
