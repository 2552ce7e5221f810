/*
 * Holds the options as rows of constant data, joined into one array at compile time and searched
 * by name. A row says which modes take the option and, where it sets something, carries a small
 * function that hands the value to OptionReading, which stores it or records an error.
 * OptionReading knows a row by its address, so both functions at the end give access to the array
 * itself, not to copies. The order of the rows counts too: --help and the messages that list
 * options follow it.
 */
#include "driver/fronts/option_table.h"

#include <algorithm>
#include <array>

#include "driver/fronts/dating_options.h"
#include "driver/fronts/option_reading.h"
#include "driver/fronts/option_words.h"

namespace driver {

namespace {

constexpr Modes kRedatingModes{Mode::redating, Mode::mending};               // with mends or without
constexpr Modes kWritingModes{Mode::redating, Mode::mending, Mode::dating};  // all but a check

using Reading = OptionReading;
using Value = std::string_view;

// The rows of `parts`, one after another.
template <size_t... N>
constexpr std::array<Option, (N + ...)> joined(const Option (&... parts)[N]) {
  std::array<Option, (N + ...)> rows{};
  // Where the next part begins. The four rows of new years go in at 0, those of dating at 4, and
  // the other rows after them.
  size_t k = 0;
  ((std::copy(std::begin(parts), std::end(parts), rows.begin() + k), k += N), ...);
  return rows;
}

// A row must name its fields in the order in which Option declares them, as C++ requires of
// designated initializers. Fields left out keep their defaults, so a row without .letter has no
// short name. The three rows that choose re-dating share years(), which accepts one of them, once.
constexpr Option kNewYearsRows[] = {
    {.name = "--last-year",
     .value = "YEAR",
     .id = "lastYear",
     .section = HelpSection::new_years,
     .modes = kRedatingModes,
     .chooses = Mode::redating,
     .help = "every series ends in YEAR",
     .take = [](Reading& r, const Option& o, Value v) { r.years(YearsFrom::last_year, o, v); }},
    {.name = "--shift",
     .value = "N",
     .id = "shift",
     .section = HelpSection::new_years,
     .modes = kRedatingModes,
     .chooses = Mode::redating,
     .help = "every series moves by N years (N may be negative)",
     .take = [](Reading& r, const Option& o, Value v) { r.years(YearsFrom::shift, o, v); }},
    {.name = "--years",
     .value = "TABLE",
     .id = "years",
     .section = HelpSection::new_years,
     .modes = kRedatingModes,
     .chooses = Mode::redating,
     .help = "each series ends in the year that TABLE gives it:\n"
             "lines \"identifier year\", blanks or a comma between,\n"
             "blank lines and lines beginning with # skipped;\n"
             "a series that TABLE does not name keeps its years",
     .take = [](Reading& r, const Option& o, Value v) { r.years(YearsFrom::table, o, v); }},
    {.name = "--mend",
     .value = "MENDS",
     .id = "mend",
     .section = HelpSection::new_years,
     .modes = {Mode::mending},
     .chooses = Mode::mending,
     .help = "first mend every measurement series that MENDS\n"
             "names: lines \"identifier insert YEAR\" (the ring of\n"
             "YEAR is missing: a ring of width 0 is put in, the\n"
             "rings of YEAR and before move a year earlier) or\n"
             "\"identifier merge YEAR\" (the rings of YEAR - 1 and\n"
             "YEAR are one ring of YEAR), YEAR as the file stands;\n"
             "alone it keeps every last year",
     .take =
         [](Reading& r, const Option& o, Value v) {
           // file_name() does not look for a repeat as years() does; without this a second --mend
           // would silently replace the first table's name.
           r.once(o);
           r.file_name(o, "a table", v, r.options().mends_table);
         }},
};

// Rows without .section appear under the general options. --check-table chooses the check mode and
// makes the check options itself, so it works without --check. --help and --version have no .take,
// so they must be answered before a row's function is called.
constexpr Option kOtherRows[] = {
    {.name = "--check",
     .id = "check",
     .section = HelpSection::checking,
     .modes = {Mode::check},
     .chooses = Mode::check,
     .help = "read every FILE as re-dating reads it and show each\n"
             "finding of the reading, a line each, as\n"
             "\"FILE:LINE: series ID: NAME: message\", then a line\n"
             "for every FILE with its series and findings by NAME",
     .take = [](Reading& r, const Option&, Value) { r.check(); }},
    {.name = "--check-table",
     .value = "TABLE",
     .id = "checkTable",
     .section = HelpSection::checking,
     .modes = {Mode::check},
     .chooses = Mode::check,
     .help = "the findings also to TABLE, tab-separated, with the\n"
             "header file, line, series, name, sort, message\n"
             "(gives --check)",
     .take = [](Reading& r, const Option& o, Value v) { r.file_name(o, "a table", v, r.check().table); }},
    {.name = "--jobs",
     .value = "N",
     .id = "jobs",
     .modes = kEveryMode,
     .help = "take the files on N threads (default: one a core);\n"
             "what is shown keeps the order of the files, each\n"
             "file's lines together, as with --jobs 1",
     .take =
         [](Reading& r, const Option& o, Value v) {
           // Read into a local, so that jobs keeps its value when the number is refused. The cast
           // to unsigned then only meets 1 or more: "-1" is turned away and cannot wrap to a huge
           // count.
           int32_t count = 0;
           if (r.whole_number(o, v, 1, "", count)) r.options().jobs = static_cast<unsigned>(count);
         }},
    {.name = "--kind",
     .choices = kKindNames,
     .id = "kind",
     .modes = kEveryMode,
     .help = "measurements or chronologies; without it a FILE whose\n"
             "name ends in .crn (any case) holds chronologies",
     .take =
         [](Reading& r, const Option& o, Value v) {
           // Empty for a word outside kKindNames; the error is recorded by then and the setting
           // stays as it was.
           if (const auto kind = r.kind(o, v)) r.options().kind = *kind;
         }},
    {.name = "--reverse",
     .letter = 'r',
     .id = "reverse",
     .modes = {Mode::redating},
     .refused_by = Mode::mending,
     .why_refused = "the years of its table are those of the file",
     .help = "reverse the order of the values of every series",
     .take = [](Reading& r, const Option&, Value) { r.options().reverse = true; }},
    {.name = "--report",
     .value = "WHERE",
     .choices = kReportWords,
     .id = "report",
     .modes = kRedatingModes,
     .help = "end: the report at the end of FILE_inc.txt (default)\n"
             "separate: the report in FILE_report.txt\n"
             "none: no report",
     .take =
         [](Reading& r, const Option& o, Value v) {
           // kReportWords is made from kReportPlaces, so a word and its place share an index:
           // "separate" is 1 in both. WHERE is what --help shows, while the word typed is checked
           // against the choices.
           if (const auto place = r.choice(o, v)) r.options().report = kReportPlaces[*place];
         }},
    {.name = "--plot",
     .id = "plot",
     .modes = kWritingModes,
     .help = "draw the spans of the series in FILE_spans.svg",
     .take = [](Reading& r, const Option&, Value) { r.options().plot = true; }},
    {.name = "--log",
     .id = "log",
     .modes = kRedatingModes,
     .refused_by = Mode::dating,
     .why_refused = "dating changes no series",
     .help = "a record of every change of years in FILE_changes.tsv",
     .take = [](Reading& r, const Option&, Value) { r.options().log = true; }},
    {.name = "--quiet",
     .letter = 'q',
     .id = "quiet",
     .modes = kEveryMode,
     .help = "nothing on standard output",
     .take = [](Reading& r, const Option&, Value) { r.verbosity(Verbosity::quiet); }},
    {.name = "--verbose",
     .letter = 'v',
     .id = "verbose",
     .modes = kWritingModes,
     .help = "the two lines of every series, as the dialogue shows\n"
             "(dating: the placement of every series)",
     .take = [](Reading& r, const Option&, Value) { r.verbosity(Verbosity::verbose); }},
    {.name = "--help",
     .letter = 'h',
     .id = "help",
     .modes = kEveryMode,
     .help = "show this help and stop",
     .answer = Answer::help},
    {.name = "--version",
     .letter = 'V',
     .id = "version",
     .modes = kEveryMode,
     .help = "show the version and stop",
     .answer = Answer::version},
};

// The order of the parts decides how options are listed, as in "--last-year, --shift and --years",
// and which row stands for a mode in a refusal. The array lasts as long as the program, so
// pointers to its rows can be kept.
constexpr auto kOptions = joined(kNewYearsRows, dating_rows::kRows, kOtherRows);

}  // namespace

std::span<const Option> option_table() { return kOptions; }

// A name must match whole and in case: "-v" is --verbose and "-V" is --version, but "-rq" and
// "--shift=3" match nothing. The result is then null, which the caller must test for.
const Option* find_option(std::string_view name) {
  const auto named = [name](const Option& option) {
    // The letter is tested against 0 first, since a row without one would otherwise match a dash
    // followed by a zero character.
    return option.name == name ||
           (option.letter != 0 && name.size() == 2 && name[0] == '-' && name[1] == option.letter);
  };
  // The first match wins, so a letter shared by two rows would reach only the earlier one; letters
  // must differ across all the parts.
  const auto found = std::find_if(kOptions.begin(), kOptions.end(), named);
  return found == kOptions.end() ? nullptr : &*found;
}

}  // namespace driver
