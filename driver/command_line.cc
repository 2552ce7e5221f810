/*
 * Turns the arguments into a CommandLine, carries it out and gives the exit status.
 * parse_command_line looks for help and version first, then walks the arguments once, collecting
 * file names itself and passing options to Parser, which writes them straight into the result. An
 * error does not throw: it changes the action to usage_error, and answer then never reaches
 * run_batch, whatever the options hold by that time. run_command_line has the last word on the
 * status, since standard output may have failed.
 */
#include "driver/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "driver/batch_messages.h"
#include "driver/batch_run.h"
#include "driver/version.h"

namespace driver {

namespace {

// Written by hand apart from the parser: an option added or renamed in Parser::take has to be
// changed here too.
constexpr std::string_view kHelp =
    R"(Usage: ringmend [OPTION]... --last-year YEAR FILE...
       ringmend [OPTION]... --shift N FILE...
       ringmend [OPTION]... --years TABLE FILE...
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
  -h, --help             show this help and stop
  -V, --version          show the version and stop

Messages and errors go to standard error as "ringmend: FILE: message"; a file
that fails does not stop the others. Exit status: 0 when every file was
written, 1 when a file or the table failed or a table identifier matched no
series, 2 for a wrong command line.

Example:
  ringmend --years dates.txt --report separate --plot site1.rwl site2.crn
)";

constexpr std::string_view kHelpHint = "Try 'ringmend --help' for more information.";

// Its methods return true for any option they know, even one with a bad value, which they report
// through fail; false is kept for an unknown name. Parsing therefore goes on after a bad value,
// and fail keeps the first error.
class Parser {
 public:
  explicit Parser(CommandLine& result) : result_(result), options_(result.options) {}

  // Takes one option with its value (empty when it takes none). False when
  // the name is no option.
  bool take(std::string_view name, const std::optional<std::string_view>& value) {
    if (name == "--last-year") return years(YearsFrom::last_year, name, value);
    if (name == "--shift") return years(YearsFrom::shift, name, value);
    if (name == "--years") return years(YearsFrom::table, name, value);
    if (name == "--kind") return kind(*value);
    if (name == "--report") return report(*value);
    if (name == "-r" || name == "--reverse") return set(options_.reverse);
    if (name == "--plot") return set(options_.plot);
    if (name == "-q" || name == "--quiet") return verbosity(Verbosity::quiet);
    if (name == "-v" || name == "--verbose") return verbosity(Verbosity::verbose);
    return false;
  }

  // Has to list every option for which take reads *value: parse_command_line makes sure of a value
  // for these names only, and reading an empty optional is undefined.
  static bool takes_value(std::string_view name) {
    return name == "--last-year" || name == "--shift" || name == "--years" || name == "--kind" || name == "--report";
  }

  void fail(std::string error) {
    if (result_.action == CommandLine::Action::usage_error) return;  // the first error is the one shown
    result_.action = CommandLine::Action::usage_error;
    result_.error = std::move(error);
  }

  bool years_given() const { return years_given_; }

 private:
  bool set(bool& flag) {
    flag = true;
    return true;
  }

  bool years(YearsFrom from, std::string_view name, const std::optional<std::string_view>& value) {
    // Repeating the same option is refused as well: "--shift 2 --shift 3" fails here.
    if (years_given_) fail("give only one of --last-year, --shift and --years");
    years_given_ = true;
    options_.years_from = from;
    if (from == YearsFrom::table) {
      // An empty name can come from "--years=".
      if (value->empty()) fail("--years needs the name of a table");
      options_.years_table = std::string(*value);
    } else if (!parse_year(*value, options_.years)) {
      fail(std::string(name) + " needs a whole number of years, not '" + std::string(*value) + "'");
    }
    return true;
  }

  bool kind(std::string_view value) {
    if (value == "rrw") {
      options_.kind = decadal::SeriesKind::measurement;
    } else if (value == "crn") {
      options_.kind = decadal::SeriesKind::chronology;
    } else {
      fail("--kind is rrw or crn, not '" + std::string(value) + "'");
    }
    return true;
  }

  bool report(std::string_view value) {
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
    // Saying the same thing twice is allowed, so "-q --quiet" passes and "-q -v" fails.
    if (options_.verbosity != Verbosity::normal && options_.verbosity != chosen) {
      fail("--quiet and --verbose exclude each other");
    }
    options_.verbosity = chosen;
    return true;
  }

  CommandLine& result_;
  BatchOptions& options_;
  bool years_given_ = false;
};

// Looks only before a "--", after which "-h" is a file name. It does not know which arguments are
// values, so "--years --help" shows the help rather than taking --help for a table.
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
  // Checking the digits apart from the sign is what refuses "+-5": with its plus removed above,
  // from_chars would read it as -5.
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), is_digit)) return false;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, year);
  // A number too large for 32 bits, such as 3000000000, ends here with an error, and `year` keeps
  // its old value.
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
    // A lone "-" and an empty argument are shorter than two characters and so count as file names,
    // as does everything after "--".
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
    // Split at the first "=", so "--years=a=b" names the table "a=b". Short options are not split:
    // "-r=1" stays whole and is unknown to take.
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
        // The next argument is taken whatever it looks like, which lets "--shift -5" pass its
        // negative number; the index moves on so that it is not read again as an option.
        value = arguments[++i];
      }
    } else if (value) {
      parser.fail(std::string(name) + " takes no value");
      continue;
    }
    // Names are compared whole, so short options cannot be joined: "-qr" is unknown.
    if (!parser.take(name, value)) parser.fail("unknown option '" + std::string(argument) + "'");
  }
  // Checked last, so that an earlier error is the one shown; when years and files are both
  // missing, the years are named.
  if (!parser.years_given()) parser.fail("one of --last-year, --shift and --years is needed");
  if (result.options.files.empty()) parser.fail("no input file");
  return result;
}

decadal::SeriesKind kind_for_name(std::string_view name) {
  constexpr std::string_view kChronologySuffix = ".crn";
  // Without this check the subtraction below would wrap round for a name shorter than the suffix.
  // A name that is just ".crn" passes and is a chronology; "SITE2.CRN" is one too, as only its
  // side is lowered.
  if (name.size() < kChronologySuffix.size()) return decadal::SeriesKind::measurement;
  const std::string_view end = name.substr(name.size() - kChronologySuffix.size());
  const bool chronology = std::equal(end.begin(), end.end(), kChronologySuffix.begin(), [](char a, char b) {
    // The cast is needed because std::tolower is undefined for a negative char, which a byte
    // beyond ASCII can be.
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
  return chronology ? decadal::SeriesKind::chronology : decadal::SeriesKind::measurement;
}

namespace {

int answer(const CommandLine& line, recordio::FileSystem& files, const StandardStreams& streams) {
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
  return run_batch(line.options, files, streams);
}

}  // namespace

int run_command_line(std::span<const std::string_view> arguments, recordio::FileSystem& files,
                     const StandardStreams& streams) {
  const int status = answer(parse_command_line(arguments), files, streams);
  // What could not be shown was not done, as far as the caller can tell.
  streams.out.flush();
  // Asked only after the flush, since text still held by the stream may fail no earlier than that.
  if (const auto failure = streams.out.failure()) {
    BatchMessages(streams.err).say("standard output", *failure);
    // Only a 0 is turned into 1; a status that already tells of a failure, such as 2 for a wrong
    // command line, is kept.
    return status == 0 ? 1 : status;
  }
  return status;
}

}  // namespace driver
