/*
 * Reads a file and gives what came of it as findings: the reader's own, and one more when the file
 * could not be read or was read without a series. Console lines that repeat a finding are dropped;
 * the rest go either into the message of the unreadable finding or into `said`, not both.
 */
#include "ringmend/file_check.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string_view>
#include <vector>

#include "recordio/trim.h"
#include "ringmend/file_reading.h"
#include "ringmend/findings.h"

namespace ringmend {

namespace {

// The lines that no finding carries already: the reader shows each message
// it tells as a finding.
std::vector<std::string> lines_not_found(const std::vector<std::string>& lines, const std::vector<Finding>& findings) {
  // A multiset, so that each finding cancels one line: a line shown twice with one finding is left
  // once. It holds views into the findings, which must stay unchanged meanwhile.
  std::multiset<std::string_view> told;
  for (const Finding& finding : findings) told.insert(recordio::trim_space(finding.message));
  std::vector<std::string> left;
  for (const std::string& line : lines) {
    if (const auto same = told.find(recordio::trim_space(line)); same != told.end()) {
      // Erased by iterator, which takes out one entry; erasing by value would take out every equal
      // one.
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

}  // namespace

CheckedFile check_through(recordio::FileSystem& files, const std::string& name, Kind kind) {
  FileReading read = read_through(files, name, kind);
  CheckedFile check{name, read.end, static_cast<int32_t>(read.series.size()), std::move(read.findings), {}};
  // Compared with check.findings because read.findings has been moved from by now.
  std::vector<std::string> left = lines_not_found(read.said, check.findings);
  // A reading that was stopped matches neither branch: it gets no finding here, and its lines stay
  // in `said`.
  if (read.end == ReadEnd::unreadable || read.end == ReadEnd::failed) {
    // Why it could not be read is the finding.
    check.findings.push_back(finding_of(check_finding::unreadable, 0, "", left.empty() ? "not read" : joined(left)));
    left.clear();
  } else if (read.end == ReadEnd::read && read.series.empty()) {
    check.findings.push_back(finding_of(check_finding::no_series, 0, "", "no series read"));
  }
  check.said = std::move(left);
  return check;
}

CheckedFile check_file(const std::string& path, std::optional<Kind> kind) {
  const std::unique_ptr<recordio::FileSystem> files = recordio::make_system_file_system();
  return check_through(*files, path, kind.value_or(kind_for_name(path)));
}

bool CheckedFile::changes_reading() const {
  return std::any_of(findings.begin(), findings.end(), [](const Finding& f) { return f.changes_reading; });
}

}  // namespace ringmend
