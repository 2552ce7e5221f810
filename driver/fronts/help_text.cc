/*
 * Builds the text of --help by walking the table of options for each section, so that an option's
 * names, value and help lines come from its row alone. Fixed text stands before and after the
 * sections, and the findings of a check close the page. help_text() puts the parts together,
 * lines_of() lays out one option in two columns and names_of() gives it the left one.
 */
#include "driver/fronts/help_text.h"

#include <array>
#include <string_view>

#include "driver/batch/check_findings.h"
#include "driver/fronts/option_table.h"
#include "driver/outputs/report_columns.h"

namespace driver {

namespace {

// Ends in a blank line, as each section does in help_text(), so that the first heading stands
// clear of it.
constexpr std::string_view kHead =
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

)";

constexpr std::string_view kTail =
    R"(Messages and errors go to standard error as "ringmend: FILE: message"; a file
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
constexpr std::string_view kKindsHead =
    "\nThe findings of --check: NAME (sort), what it is and what the reader does:\n";

// The order of the sections on the page. A section needs its place here as well as its case in
// heading(): the options of one missing from this list would not be shown.
constexpr std::array kSections = {HelpSection::new_years, HelpSection::dating, HelpSection::checking,
                                  HelpSection::general};

std::string_view heading(HelpSection section) {
  switch (section) {
    case HelpSection::new_years:
      return "The new years, one of:";
    case HelpSection::dating:
      return "Or dating, which re-dates nothing:";
    case HelpSection::checking:
      return "Or checking, which writes nothing of the files:";
    case HelpSection::general:
      return "Options:";
  }
  return {};  // not reached: the compiler names any section left out above
}

// An option's names and value: "  -r, --reverse", "      --kind rrw|crn".
std::string names_of(const Option& option) {
  // Six spaces are as wide as "  -r, ", so the long names line up whether or not an option has a
  // letter.
  std::string names = option.letter != 0 ? std::string("  -") + option.letter + ", " : std::string(6, ' ');
  names += option.name;
  // The value's name goes before the choices: --report has both and shows as "--report WHERE",
  // while --kind has choices alone and shows those.
  if (!option.value.empty()) {
    names.append(" ").append(option.value);
  } else if (!option.choices.empty()) {
    names.append(" ").append(option.choices.front());
    for (const std::string_view choice : option.choices.subspan(1)) names.append("|").append(choice);
  }
  return names;
}

// The option's lines: its names, then its help in a column of its own,
// beside the names when they leave room for it and under them otherwise.
std::string lines_of(const Option& option) {
  constexpr size_t kHelpColumn = 25;
  std::string help(option.help);
  if (option.shown_default) help += " (" + short_number(*option.shown_default) + ")";
  std::string lines = names_of(option);
  // At least two spaces must part names and help. "      --last-year YEAR" is 22 long and gets 3
  // spaces; "      --check-table TABLE" is 25 long, so its help starts on the next line.
  lines += lines.size() + 2 <= kHelpColumn ? std::string(kHelpColumn - lines.size(), ' ')
                                           : "\n" + std::string(kHelpColumn, ' ');
  for (const char c : help) {
    lines += c;
    // The rows hold their help without indent, so every line after the first gets its 25 spaces
    // here.
    if (c == '\n') lines += std::string(kHelpColumn, ' ');
  }
  return lines + "\n";
}

}  // namespace

std::string help_text() {
  std::string text(kHead);
  for (const HelpSection section : kSections) {
    text.append(heading(section)).append("\n");
    // The whole table is walked for each section, so a section's options keep the table's order
    // even where their rows stand apart.
    for (const Option& option : option_table()) {
      if (option.section == section) text += lines_of(option);
    }
    text += "\n";
  }
  return text.append(kTail).append(kKindsHead).append(kinds_help());
}

}  // namespace driver
