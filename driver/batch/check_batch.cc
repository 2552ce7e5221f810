#include "driver/batch/check_batch.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "driver/batch/check_findings.h"
#include "driver/batch/check_reading.h"
#include "driver/batch/each_file.h"
#include "driver/outputs/whole_outputs.h"
#include "recordio/trim.h"

namespace driver {

using namespace recordio;

namespace {

// The lines that no finding carries already: the reader shows each message
// it tells as a finding.
std::vector<std::string> lines_not_found(const std::vector<std::string>& lines,
                                         const std::vector<CheckedFinding>& findings) {
  std::multiset<std::string_view> told;
  for (const CheckedFinding& finding : findings) told.insert(trim_space(finding.message));
  std::vector<std::string> left;
  for (const std::string& line : lines) {
    if (const auto same = told.find(trim_space(line)); same != told.end()) {
      told.erase(same);
    } else {
      left.push_back(line);
    }
  }
  return left;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text.append(text.empty() ? "" : "; ").append(line);
  return text;
}

CheckedFile counted(const std::vector<CheckedFinding>& findings) {
  CheckedFile check;
  for (const decadal::FindingKind* kind : check_finding_kinds()) {
    const auto count = static_cast<size_t>(std::count_if(findings.begin(), findings.end(),
                                                         [&](const CheckedFinding& f) { return f.kind == kind; }));
    if (count == 0) continue;
    const bool changes = kind->sort == decadal::FindingSort::changes_reading;
    check.counts.push_back({kind->name, changes, count});
    check.changes_reading = check.changes_reading || changes;
  }
  return check;
}

FileOutcome check_file(const RunPlan& plan, const PlannedFile& file, FileSystem& files, RunReport& report,
                       std::vector<CheckedFinding>& findings) {
  KeptFindings kept;
  const FileRead read = read_for_check(file, files, kept);
  findings = std::move(kept.kept);
  std::vector<std::string> left = lines_not_found(read.lines, findings);
  FileEnd end = FileEnd::written;
  if (read.ending.how == RunEnding::refused || read.ending.how == RunEnding::failed) {
    // Why it could not be read is the finding.
    findings.push_back({&check_finding::unreadable, 0, "", left.empty() ? "not read" : joined(left)});
    left.clear();
    end = read.ending.how == RunEnding::refused ? FileEnd::refused : FileEnd::failed;
  } else if (read.ending.how == RunEnding::stopped) {
    end = FileEnd::stopped;
  } else if (read.counts.nfromfile == 0) {
    findings.push_back({&check_finding::no_series, 0, "", "no series read"});
  }
  for (const std::string& line : left) report.file_said(file, line);
  if (plan.verbosity != Verbosity::quiet) {
    for (const CheckedFinding& finding : findings) report.file_shown(file, finding_line(file.input, finding));
  }
  return FileOutcome{file, end, {}, read.counts, {}, counted(findings)};
}

// The table of every finding, written whole or not at all through `outputs`.
bool write_table(const CheckPlan& check, const RunPlan& plan, const std::vector<std::vector<CheckedFinding>>& found,
                 WholeOutputs& outputs, RunReport& report) {
  if (check.table.empty()) return true;
  if (check.table_over_input) {
    report.say(check.table, "it is also an input of this run (" + *check.table_over_input + "); " + check.table +
                                " not written");
    return false;
  }
  std::string text = table_header();
  for (const PlannedFile& file : plan.files)
    for (const CheckedFinding& finding : found[file.place]) text += table_row(file.input, finding);
  std::string error;
  const std::unique_ptr<WritableFile> table = outputs.open_for_writing(check.table, WriteStart::cut, error);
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
  std::vector<char> changed(plan.files.size(), 0);
  const bool all_read = run_each_file(plan, turns, report, [&](const PlannedFile& file, RunReport& file_report) {
    FileOutcome outcome = check_file(plan, file, files, file_report, found[file.place]);
    changed[file.place] = outcome.check->changes_reading;
    return outcome;
  });
  const bool none_changed = std::none_of(changed.begin(), changed.end(), [](char c) { return c != 0; });
  const bool table_written = write_table(*plan.check, plan, found, table_outputs, report);
  return all_read && none_changed && table_written ? 0 : 1;
}

}  // namespace driver
