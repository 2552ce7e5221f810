/*
 * Turns findings into text: a line for the console, a tab-separated row for the table, and the
 * list of kinds for the help. The functions keep no state and only build strings, leaving the
 * writing to their callers.
 */
#include "driver/batch/check_findings.h"

#include <array>
#include <vector>

#include "driver/outputs/tab_separated.h"

namespace driver {

std::string_view sort_word(decadal::FindingSort sort) {
  return ringmend::sort_word(sort == decadal::FindingSort::changes_reading);
}

std::string finding_line(std::string_view file, const CheckedFinding& finding) {
  std::string line(file);
  line += ":";
  if (finding.line != 0) line.append(std::to_string(finding.line)).append(":");
  line += " ";
  if (!finding.series.empty()) line.append("series ").append(finding.series).append(": ");
  return line.append(finding.name).append(": ").append(finding.message).append("\n");
}

namespace {

// Folds `text` into lines of at most `width` characters after `indent`.
std::string folded(std::string_view text, size_t indent, size_t width) {
  std::string out;
  size_t column = 0;
  while (!text.empty()) {
    const size_t end = text.find(' ');
    const std::string_view word = text.substr(0, end);
    // The 1 is the blank before the word. At width 70 and column 65, a word of 4 characters just
    // fits and one of 5 starts a new line. A word longer than the width is not cut.
    if (column != 0 && column + 1 + word.size() > width) {
      out.append("\n").append(indent, ' ');
      column = 0;
    } else if (column != 0) {
      out += ' ';
      ++column;
    }
    out.append(word);
    column += word.size();
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return out;
}

}  // namespace

// The columns must stay in the order in which table_row appends them.
std::string table_header() { return "file\tline\tseries\tname\tsort\tmessage\n"; }

std::string table_row(std::string_view file, const CheckedFinding& finding) {
  std::string row = tab_cell(file);
  // With no line number the cell is left empty but keeps its tab, so the later columns stay in
  // place.
  row.append("\t").append(finding.line != 0 ? std::to_string(finding.line) : std::string());
  row.append("\t").append(tab_cell(finding.series)).append("\t").append(finding.name);
  row.append("\t").append(finding.sort()).append("\t").append(tab_cell(finding.message));
  return row + "\n";
}

std::string kinds_help() {
  constexpr size_t kIndent = 8;
  constexpr size_t kWidth = 70;
  std::string help;
  for (const decadal::FindingKind* kind : check_finding_kinds()) {
    help.append("  ").append(kind->name).append(" (").append(sort_word(kind->sort)).append(")\n");
    // The first indent is written here because `folded` indents only the lines it breaks off.
    help.append(kIndent, ' ').append(folded(kind->meaning, kIndent, kWidth)).append("\n");
  }
  return help;
}

}  // namespace driver
