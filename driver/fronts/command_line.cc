#include "driver/fronts/command_line.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "driver/base/year_text.h"

namespace driver {

namespace {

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
    if (name == "--mend") return mend(*value);
    if (name == "--log") return set(options_.log);
    if (name == "-v" || name == "--verbose") return verbosity(Verbosity::verbose);
    if (take_batch(name, value.value_or(std::string_view()))) return true;
    return take_dating(name, value.value_or(std::string_view()));
  }

  static bool takes_value(std::string_view name) {
    constexpr std::string_view kWithValue[] = {"--last-year", "--shift",        "--years",       "--kind",
                                               "--report",    "--date-against", "--master-kind", "--min-overlap",
                                               "--min-t",     "--min-margin",   "--min-z",       "--min-gain",
                                               "--mend"};
    constexpr std::string_view kBatchWithValue[] = {"--check-table", "--jobs"};
    return std::find(std::begin(kWithValue), std::end(kWithValue), name) != std::end(kWithValue) ||
           std::find(std::begin(kBatchWithValue), std::end(kBatchWithValue), name) != std::end(kBatchWithValue);
  }

  // What no option can say alone: dating excludes re-dating, and its own
  // options need it.
  void finish() {
    if (options_.check) return finish_check();
    finish_mending();
    if (!master_given_) {
      if (!dating_only_.empty()) fail(dating_only_ + " needs --date-against");
      if (!years_given_ && !mend_given_) fail("one of --last-year, --shift, --years and --date-against is needed");
      return;
    }
    if (years_given_) fail("--date-against excludes " + years_option_);
    if (options_.reverse) fail("--date-against excludes --reverse");
    if (report_given_) fail("--date-against excludes --report");
    if (options_.log) fail("--date-against excludes --log: dating changes no series");
    options_.dating = dating_;
  }

  void fail(std::string error) {
    if (result_.action == CommandLine::Action::usage_error) return;  // the first error is the one shown
    result_.action = CommandLine::Action::usage_error;
    result_.error = std::move(error);
  }

 private:
  // The options of every batch run, and those of checking.
  bool take_batch(std::string_view name, std::string_view value) {
    if (name == "--jobs") return jobs(value);
    if (name != "--check" && name != "--check-table") return false;
    if (!options_.check) options_.check.emplace();
    if (name == "--check-table") {
      if (value.empty()) fail("--check-table needs the name of a table");
      options_.check->table = std::string(value);
    }
    return true;
  }

  bool jobs(std::string_view value) {
    int32_t count = 0;
    if (!parse_year(value, count) || count < 1) {
      fail("--jobs needs a whole number of 1 or more, not '" + std::string(value) + "'");
    } else {
      options_.jobs = static_cast<unsigned>(count);
    }
    return true;
  }

  // Checking reads the files and writes none of their outputs.
  void finish_check() {
    if (years_given_) fail("--check excludes " + years_option_);
    if (master_given_ || !dating_only_.empty()) fail("--check excludes dating");
    if (options_.reverse) fail("--check excludes --reverse");
    if (report_given_) fail("--check excludes --report");
    if (options_.plot) fail("--check excludes --plot");
    if (options_.verbosity == Verbosity::verbose) fail("--check excludes --verbose");
    if (mend_given_) fail("--check excludes --mend");
    if (options_.log) fail("--check excludes --log");
  }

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

  // Mending: a table of mends applied before any new years, which without
  // --last-year, --shift or --years are the years the mends leave.
  bool mend(std::string_view value) { return file_once("--mend", "a table", value, mend_given_, options_.mends_table); }

  void finish_mending() {
    if (!mend_given_) return;
    if (master_given_) fail("--date-against excludes --mend");
    if (options_.reverse) fail("--mend excludes --reverse: the years of its table are those of the file");
    if (!years_given_) {
      options_.years_from = YearsFrom::shift;
      options_.years = 0;
    }
  }

  bool kind(std::string_view name, std::string_view value, std::optional<decadal::SeriesKind>& kind) {
    const auto every = decadal::SeriesKind::every();
    const auto named = [&](decadal::SeriesKind k) { return k.name() == value; };
    if (const auto found = std::find_if(every.begin(), every.end(), named); found != every.end()) {
      kind = *found;
    } else {
      fail(std::string(name) + " is " + std::string(decadal::SeriesKind(every[0]).name()) + " or " +
           std::string(decadal::SeriesKind(every[1]).name()) + ", not '" + std::string(value) + "'");
    }
    return true;
  }

  bool take_dating(std::string_view name, std::string_view value) {
    if (name == "--date-against") return master(value);
    dating::DatingSettings& settings = dating_.settings;
    double* const real_setting = name == "--min-t"        ? &settings.min_t
                                 : name == "--min-margin" ? &settings.min_margin
                                 : name == "--min-z"      ? &settings.min_z
                                 : name == "--min-gain"   ? &dating_.min_gain
                                                          : nullptr;
    if (name != "--master-kind" && name != "--min-overlap" && real_setting == nullptr) return false;
    if (dating_only_.empty()) dating_only_ = std::string(name);
    if (name == "--master-kind") return kind(name, value, dating_.master_kind);
    if (name == "--min-overlap") return overlap(value, settings.min_overlap);
    return real(name, value, *real_setting);
  }

  bool master(std::string_view value) {
    return file_once("--date-against", "a master", value, master_given_, dating_.master);
  }

  // An option that names one file, given once.
  bool file_once(std::string_view option, std::string_view what, std::string_view value, bool& given,
                 std::string& name) {
    if (given) fail("give only one " + std::string(option));
    given = true;
    if (value.empty()) fail(std::string(option) + " needs the name of " + std::string(what));
    name = std::string(value);
    return true;
  }

  bool overlap(std::string_view value, int32_t& years) {
    const std::string wanted = "--min-overlap needs a whole number of " + std::to_string(dating::kLeastOverlap) +
                               " or more, not '" + std::string(value) + "'";
    if (!parse_year(value, years)) {
      fail(wanted);
    } else if (years < dating::kLeastOverlap) {
      // Over a handful of years r is large by chance, and its t means nothing.
      fail(wanted + ": over fewer years in common a high t comes by chance");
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
  bool mend_given_ = false;
  DatingOptions dating_;
  std::string dating_only_;  // the first option given that only dating takes
};

bool asks_for(std::span<const std::string_view> arguments, std::string_view short_name, std::string_view long_name) {
  const auto end = std::find(arguments.begin(), arguments.end(), "--");
  return std::any_of(arguments.begin(), end, [&](std::string_view a) { return a == short_name || a == long_name; });
}

}  // namespace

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

}  // namespace driver
