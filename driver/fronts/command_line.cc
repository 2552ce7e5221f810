#include "driver/fronts/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "driver/base/batch_messages.h"
#include "driver/batch/batch_run.h"
#include "driver/batch/dating_batch.h"
#include "driver/version.h"

namespace driver {

namespace {

constexpr std::string_view kHelp =
    R"(Usage: ringmend [OPTION]... --last-year YEAR FILE...
       ringmend [OPTION]... --shift N FILE...
       ringmend [OPTION]... --years TABLE FILE...
       ringmend [OPTION]... --date-against MASTER FILE...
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

Or dating, which re-dates nothing:
      --date-against MASTER
                         date every series of each FILE against the master
                         chronology that MASTER holds or, from measurements,
                         gives; the years found go to FILE_dates.txt, a TABLE
                         for --years, and the report to FILE_dating.txt
      --master-kind rrw|crn
                         the kind of MASTER, as --kind gives that of FILE
      --min-overlap N    years in common with the master, at least (50)
      --min-t T          t at the best position, at least (3.5)
      --min-margin M     t at the best position over the second, at least (2)
      --min-z Z          t at the best position over the mean of the others,
                         in their standard deviations, at least (4.5)

Options:
      --kind rrw|crn     measurements or chronologies; without it a FILE whose
                         name ends in .crn (any case) holds chronologies
  -r, --reverse          reverse the order of the values of every series
      --report WHERE     end: the report at the end of FILE_inc.txt (default)
                         separate: the report in FILE_report.txt
                         none: no report
      --plot             draw the spans of the series in FILE_spans.svg
  -q, --quiet            nothing on standard output
  -v, --verbose          the two lines of every series, as the dialogue shows
                         (dating: the placement of every series)
  -h, --help             show this help and stop
  -V, --version          show the version and stop

Messages and errors go to standard error as "ringmend: FILE: message"; a file
that fails does not stop the others. Exit status: 0 when every file was
written, 1 when a file, the table or the master failed or a table identifier
matched no series, 2 for a wrong command line.

Examples:
  ringmend --years dates.txt --report separate --plot site1.rwl site2.crn
  ringmend --date-against region.crn site.rwl
  ringmend --years site.rwl_dates.txt site.rwl
)";

constexpr std::string_view kHelpHint = "Try 'ringmend --help' for more information.";

// Digits with at most one decimal point among or before them, nothing else,
// and a finite value.
bool parse_unsigned_real(std::string_view text, double& number) {
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  const size_t digits = static_cast<size_t>(std::count_if(text.begin(), text.end(), is_digit));
  const size_t points = static_cast<size_t>(std::count(text.begin(), text.end(), '.'));
  if (digits == 0 || points > 1 || digits + points != text.size()) return false;
  // strtod reads the point in the C locale, which the program never leaves.
  number = std::strtod(std::string(text).c_str(), nullptr);
  return std::isfinite(number);
}

class Parser {
 public:
  explicit Parser(CommandLine& result) : result_(result), options_(result.options) {}

  // Takes one option with its value (empty when it takes none). False when
  // the name is no option.
  bool take(std::string_view name, const std::optional<std::string_view>& value) {
    if (name == "--last-year") return years(YearsFrom::last_year, name, value);
    if (name == "--shift") return years(YearsFrom::shift, name, value);
    if (name == "--years") return years(YearsFrom::table, name, value);
    if (name == "--kind") return kind(name, *value, options_.kind);
    if (name == "--report") return report(*value);
    if (name == "-r" || name == "--reverse") return set(options_.reverse);
    if (name == "--plot") return set(options_.plot);
    if (name == "-q" || name == "--quiet") return verbosity(Verbosity::quiet);
    if (name == "-v" || name == "--verbose") return verbosity(Verbosity::verbose);
    return take_dating(name, value.value_or(std::string_view()));
  }

  static bool takes_value(std::string_view name) {
    constexpr std::string_view kWithValue[] = {"--last-year", "--shift",        "--years",       "--kind",
                                               "--report",    "--date-against", "--master-kind", "--min-overlap",
                                               "--min-t",     "--min-margin",   "--min-z"};
    return std::find(std::begin(kWithValue), std::end(kWithValue), name) != std::end(kWithValue);
  }

  // What no option can say alone: dating excludes re-dating, and its own
  // options need it.
  void finish() {
    if (!master_given_) {
      if (!dating_only_.empty()) fail(dating_only_ + " needs --date-against");
      if (!years_given_) fail("one of --last-year, --shift, --years and --date-against is needed");
      return;
    }
    if (years_given_) fail("--date-against excludes " + years_option_);
    if (options_.reverse) fail("--date-against excludes --reverse");
    if (report_given_) fail("--date-against excludes --report");
    options_.dating = dating_;
  }

  void fail(std::string error) {
    if (result_.action == CommandLine::Action::usage_error) return;  // the first error is the one shown
    result_.action = CommandLine::Action::usage_error;
    result_.error = std::move(error);
  }

 private:
  bool set(bool& flag) {
    flag = true;
    return true;
  }

  bool years(YearsFrom from, std::string_view name, const std::optional<std::string_view>& value) {
    if (years_given_) fail("give only one of --last-year, --shift and --years");
    years_given_ = true;
    years_option_ = std::string(name);
    options_.years_from = from;
    if (from == YearsFrom::table) {
      if (value->empty()) fail("--years needs the name of a table");
      options_.years_table = std::string(*value);
    } else if (!parse_year(*value, options_.years)) {
      fail(std::string(name) + " needs a whole number of years, not '" + std::string(*value) + "'");
    }
    return true;
  }

  bool kind(std::string_view name, std::string_view value, std::optional<decadal::SeriesKind>& kind) {
    if (value == "rrw") {
      kind = decadal::SeriesKind::measurement;
    } else if (value == "crn") {
      kind = decadal::SeriesKind::chronology;
    } else {
      fail(std::string(name) + " is rrw or crn, not '" + std::string(value) + "'");
    }
    return true;
  }

  bool take_dating(std::string_view name, std::string_view value) {
    if (name == "--date-against") return master(value);
    dating::DatingSettings& settings = dating_.settings;
    double* const real_setting = name == "--min-t"        ? &settings.min_t
                                 : name == "--min-margin" ? &settings.min_margin
                                 : name == "--min-z"      ? &settings.min_z
                                                          : nullptr;
    if (name != "--master-kind" && name != "--min-overlap" && real_setting == nullptr) return false;
    if (dating_only_.empty()) dating_only_ = std::string(name);
    if (name == "--master-kind") return kind(name, value, dating_.master_kind);
    if (name == "--min-overlap") return overlap(value, settings.min_overlap);
    return real(name, value, *real_setting);
  }

  bool master(std::string_view value) {
    if (master_given_) fail("give only one --date-against");
    master_given_ = true;
    if (value.empty()) fail("--date-against needs the name of a master");
    dating_.master = std::string(value);
    return true;
  }

  bool overlap(std::string_view value, int32_t& years) {
    constexpr int32_t kLeastOverlap = 3;
    if (!parse_year(value, years) || years < kLeastOverlap) {
      fail("--min-overlap needs a whole number of 3 or more, not '" + std::string(value) + "'");
    }
    return true;
  }

  bool real(std::string_view name, std::string_view value, double& number) {
    if (!parse_unsigned_real(value, number)) {
      fail(std::string(name) + " needs a number of 0 or more, not '" + std::string(value) + "'");
    }
    return true;
  }

  bool report(std::string_view value) {
    report_given_ = true;
    if (value == "end") {
      options_.report = ReportPlace::end;
    } else if (value == "separate") {
      options_.report = ReportPlace::separate;
    } else if (value == "none") {
      options_.report = ReportPlace::none;
    } else {
      fail("--report is end, separate or none, not '" + std::string(value) + "'");
    }
    return true;
  }

  bool verbosity(Verbosity chosen) {
    if (options_.verbosity != Verbosity::normal && options_.verbosity != chosen) {
      fail("--quiet and --verbose exclude each other");
    }
    options_.verbosity = chosen;
    return true;
  }

  CommandLine& result_;
  BatchOptions& options_;
  bool years_given_ = false;
  std::string years_option_;  // the one given
  bool report_given_ = false;
  bool master_given_ = false;
  DatingOptions dating_;
  std::string dating_only_;  // the first option given that only dating takes
};

bool asks_for(std::span<const std::string_view> arguments, std::string_view short_name, std::string_view long_name) {
  const auto end = std::find(arguments.begin(), arguments.end(), "--");
  return std::any_of(arguments.begin(), end, [&](std::string_view a) { return a == short_name || a == long_name; });
}

}  // namespace

bool parse_year(std::string_view text, int32_t& year) {
  // An optional sign, then digits and nothing else.
  const bool signed_text = !text.empty() && (text.front() == '+' || text.front() == '-');
  const std::string_view digits = signed_text ? text.substr(1) : text;
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);  // which from_chars does not take
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), is_digit)) return false;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, year);
  return error == std::errc() && stop == end;
}

CommandLine parse_command_line(std::span<const std::string_view> arguments) {
  CommandLine result;
  if (asks_for(arguments, "-h", "--help")) {
    result.action = CommandLine::Action::help;
    return result;
  }
  if (asks_for(arguments, "-V", "--version")) {
    result.action = CommandLine::Action::version;
    return result;
  }
  Parser parser(result);
  bool options_ended = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (options_ended || argument.size() < 2 || argument.front() != '-') {
      result.options.files.emplace_back(argument);
      continue;
    }
    if (argument == "--") {
      options_ended = true;
      continue;
    }
    // A long option may carry its value after "=".
    std::string_view name = argument;
    std::optional<std::string_view> value;
    const size_t equals = argument.find('=');
    if (argument.starts_with("--") && equals != std::string_view::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
    }
    if (Parser::takes_value(name)) {
      if (!value) {
        if (i + 1 == arguments.size()) {
          parser.fail(std::string(name) + " needs a value");
          break;
        }
        value = arguments[++i];
      }
    } else if (value) {
      parser.fail(std::string(name) + " takes no value");
      continue;
    }
    if (!parser.take(name, value)) parser.fail("unknown option '" + std::string(argument) + "'");
  }
  parser.finish();
  if (result.options.files.empty()) parser.fail("no input file");
  return result;
}

decadal::SeriesKind kind_for_name(std::string_view name) {
  constexpr std::string_view kChronologySuffix = ".crn";
  if (name.size() < kChronologySuffix.size()) return decadal::SeriesKind::measurement;
  const std::string_view end = name.substr(name.size() - kChronologySuffix.size());
  const bool chronology = std::equal(end.begin(), end.end(), kChronologySuffix.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
  return chronology ? decadal::SeriesKind::chronology : decadal::SeriesKind::measurement;
}

namespace {

int answer(const CommandLine& line, recordio::FileSystem& files, const StandardStreams& streams,
           const DatedFileListener& dated) {
  switch (line.action) {
    case CommandLine::Action::help:
      streams.out.write(kHelp);
      return 0;
    case CommandLine::Action::version:
      streams.out.write("ringmend " + std::string(kVersion) + "\n");
      return 0;
    case CommandLine::Action::usage_error:
      BatchMessages(streams.err).say(line.error + "\n" + std::string(kHelpHint));
      return 2;
    case CommandLine::Action::run:
      break;
  }
  return line.options.dating ? run_dating_batch(line.options, files, streams, dated)
                             : run_batch(line.options, files, streams);
}

}  // namespace

int run_command_line(std::span<const std::string_view> arguments, recordio::FileSystem& files,
                     const StandardStreams& streams, const DatedFileListener& dated) {
  const int status = answer(parse_command_line(arguments), files, streams, dated);
  // What could not be shown was not done, as far as the caller can tell.
  streams.out.flush();
  if (const auto failure = streams.out.failure()) {
    BatchMessages(streams.err).say("standard output", *failure);
    return status == 0 ? 1 : status;
  }
  return status;
}

}  // namespace driver
