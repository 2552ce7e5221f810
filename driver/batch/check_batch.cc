/*
 * Checks each file of a plan, shows its findings and, when asked, writes them all to one table.
 * Each file leaves its findings and a mark for changed reading in slots numbered by its place in
 * the plan, so threads can fill them in any order. The table is made from those slots once all
 * files are done, and the exit status joins the reading, the marks and the table.
 */
#include "driver/batch/check_batch.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "driver/batch/check_findings.h"
#include "driver/batch/check_reading.h"
#include "driver/batch/each_file.h"
#include "driver/outputs/whole_outputs.h"

namespace driver {

using namespace recordio;

namespace {

// Counts follow the order of check_finding_kinds, not that of the findings, and kinds with no
// finding are left out. One finding of a kind that changes the reading is enough to mark the whole
// file.
CheckedFile counted(const std::vector<CheckedFinding>& findings) {
  CheckedFile check;
  for (const decadal::FindingKind* kind : check_finding_kinds()) {
    const auto count = static_cast<size_t>(
        std::count_if(findings.begin(), findings.end(), [&](const CheckedFinding& f) { return f.name == kind->name; }));
    if (count == 0) continue;
    const bool changes = kind->sort == decadal::FindingSort::changes_reading;
    check.counts.push_back({kind->name, changes, count});
    check.changes_reading = check.changes_reading || changes;
  }
  return check;
}

// A file read to its end counts as `written` although a check writes nothing: run_each_file takes
// only that end as success.
FileEnd file_end_of(ringmend::ReadEnd end) {
  switch (end) {
    case ringmend::ReadEnd::unreadable:
      return FileEnd::refused;
    case ringmend::ReadEnd::stopped:
      return FileEnd::stopped;
    case ringmend::ReadEnd::failed:
      return FileEnd::failed;
    case ringmend::ReadEnd::read:
      break;
  }
  return FileEnd::written;
}

FileOutcome check_file(const RunPlan& plan, const PlannedFile& file, FileSystem& files, RunReport& report,
                       std::vector<CheckedFinding>& findings) {
  ringmend::CheckedFile checked = read_for_check(file, files);
  // Moves out the findings alone; the other members of `checked` are still used below.
  findings = std::move(checked.findings);
  for (const std::string& line : checked.said) report.file_said(file, line);
  if (plan.verbosity != Verbosity::quiet) {
    for (const CheckedFinding& finding : findings) report.file_shown(file, finding_line(file.input, finding));
  }
  RunCounts counts;
  counts.nfromfile = checked.series;
  return FileOutcome{file, file_end_of(checked.end), {}, counts, {}, counted(findings)};
}

// The table of every finding, written whole or not at all through `outputs`.
bool write_table(const CheckPlan& check, const RunPlan& plan, const std::vector<std::vector<CheckedFinding>>& found,
                 WholeOutputs& outputs, RunReport& report) {
  if (check.table.empty()) return true;
  // Refused before anything is opened, since writing the table would replace a file this run
  // reads.
  if (check.table_over_input) {
    report.say(check.table,
               "it is also an input of this run (" + *check.table_over_input + "); " + check.table + " not written");
    return false;
  }
  std::string text = table_header();
  // Rows come in the order of the plan, whatever order the files were finished in. A file that was
  // refused has an empty slot and gives no row.
  for (const PlannedFile& file : plan.files)
    for (const CheckedFinding& finding : found[file.place]) text += table_row(file.input, finding);
  std::string error;
  const std::unique_ptr<WritableFile> table = outputs.open_for_writing(check.table, WriteStart::cut, error);
  // The first step that fails ends the chain, so `error` holds the text of that step.
  if (!table || !table->write(text, error) || !table->close(error)) {
    outputs.give_up();
    report.say(check.table, WholeOutputs::not_written({check.table, error}));
    return false;
  }
  const WholeOutputs::Outcome outcome = outputs.put_in_place();
  for (const WholeOutputs::NotWritten& output : outcome.not_written)
    report.say(check.table, WholeOutputs::not_written(output));
  return outcome.not_written.empty();
}

}  // namespace

int run_check_batch(const RunPlan& plan, FileSystem& files, FileTurns turns, RunReport& report) {
  // The table is written last; an interrupt before then says that it was not.
  WholeOutputs table_outputs(files, plan.check->table);
  if (!plan.check->table_over_input) table_outputs.expect({plan.check->table});
  std::vector<std::vector<CheckedFinding>> found(plan.files.size());
  // Holds char, not bool: std::vector<bool> packs its elements into shared bits, and threads
  // marking neighbouring files would race.
  std::vector<char> changed(plan.files.size(), 0);
  const bool all_read = run_each_file(plan, turns, report, [&](const PlannedFile& file, RunReport& file_report) {
    FileOutcome outcome = check_file(plan, file, files, file_report, found[file.place]);
    // check_file sets `check` whatever the end of the reading, so it can be read here without a
    // test.
    changed[file.place] = outcome.check->changes_reading;
    return outcome;
  });
  const bool none_changed = std::none_of(changed.begin(), changed.end(), [](char c) { return c != 0; });
  // Called on its own line so that the table is written even when a file failed or a finding
  // changes the reading; inside the `&&` below it would be skipped.
  const bool table_written = write_table(*plan.check, plan, found, table_outputs, report);
  return all_read && none_changed && table_written ? 0 : 1;
}

}  // namespace driver
