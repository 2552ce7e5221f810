#include "driver/fronts/option_reading.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

size_t place_of(const Option& option) { return static_cast<size_t>(&option - option_table().data()); }

// The names of the options that choose one of `modes`, in the table's order.
std::vector<std::string_view> choosers_of(std::initializer_list<Mode> modes) {
  std::vector<std::string_view> names;
  for (const Option& option : option_table()) {
    if (option.chooses && std::find(modes.begin(), modes.end(), *option.chooses) != modes.end())
      names.push_back(option.name);
  }
  return names;
}

// The option that names a mode in a refusal: the first that chooses it.
std::string_view mode_option(Mode mode) { return choosers_of({mode}).front(); }

// Why the run, in `mode`, does not take `option`. An option that only dating
// takes needs its master; a check excludes dating as a whole.
std::string refusal(Mode mode, const Option& option) {
  const bool dating_only = option.modes == Modes{Mode::dating};
  if (dating_only && mode < Mode::dating)
    return std::string(option.name) + " needs " + std::string(mode_option(Mode::dating));
  std::string said = std::string(mode_option(mode)) + " excludes " + std::string(dating_only ? "dating" : option.name);
  if (option.refused_by == mode) said += ": " + std::string(option.why_refused);
  return said;
}

}  // namespace

std::string listed(std::span<const std::string_view> words, std::string_view last) {
  std::string text;
  for (size_t k = 0; k < words.size(); ++k) {
    if (k > 0) text += k + 1 == words.size() ? last : ", ";
    text += words[k];
  }
  return text;
}

OptionReading::OptionReading(CommandLine& line) : line_(line), given_(option_table().size(), false) {}

DatingOptions& OptionReading::dating() {
  if (!options().dating) options().dating.emplace();
  return *options().dating;
}

CheckOptions& OptionReading::check() {
  if (!options().check) options().check.emplace();
  return *options().check;
}

void OptionReading::mark_given(const Option& option) {
  if (!given(option)) given_order_.push_back(&option);
  given_[place_of(option)] = true;
}

bool OptionReading::given(const Option& option) const { return given_[place_of(option)]; }

void OptionReading::fail(std::string error) {
  if (line_.action == CommandLine::Action::usage_error) return;
  line_.action = CommandLine::Action::usage_error;
  line_.error = std::move(error);
}

void OptionReading::years(YearsFrom from, const Option& option, std::string_view value) {
  if (chooser_given(Mode::redating)) fail("give only one of " + listed(choosers_of({Mode::redating}), " and "));
  options().years_from = from;
  if (from == YearsFrom::table) {
    file_name(option, "a table", value, options().years_table);
  } else if (!parse_year(value, options().years)) {
    fail(std::string(option.name) + " needs a whole number of years, not '" + std::string(value) + "'");
  }
}

void OptionReading::once(const Option& option) {
  if (given(option)) fail("give only one " + std::string(option.name));
}

void OptionReading::file_name(const Option& option, std::string_view what, std::string_view value, std::string& name) {
  if (value.empty()) fail(std::string(option.name) + " needs the name of " + std::string(what));
  name = std::string(value);
}

std::optional<size_t> OptionReading::choice(const Option& option, std::string_view value) {
  const auto found = std::find(option.choices.begin(), option.choices.end(), value);
  if (found != option.choices.end()) return static_cast<size_t>(found - option.choices.begin());
  fail(std::string(option.name) + " is " + listed(option.choices, " or ") + ", not '" + std::string(value) + "'");
  return std::nullopt;
}

std::optional<decadal::SeriesKind> OptionReading::kind(const Option& option, std::string_view value) {
  const auto chosen = choice(option, value);
  if (!chosen) return std::nullopt;
  return decadal::SeriesKind::every()[*chosen];
}

bool OptionReading::whole_number(const Option& option, std::string_view value, int32_t least,
                                 std::string_view why_least, int32_t& number) {
  const std::string wanted = std::string(option.name) + " needs a whole number of " + std::to_string(least) +
                             " or more, not '" + std::string(value) + "'";
  if (!parse_year(value, number)) {
    fail(wanted);
  } else if (number < least) {
    fail(wanted + std::string(why_least));
  } else {
    return true;
  }
  return false;
}

void OptionReading::real(const Option& option, std::string_view value, double& number) {
  if (!parse_unsigned_real(value, number)) {
    fail(std::string(option.name) + " needs a number of 0 or more, not '" + std::string(value) + "'");
  }
}

void OptionReading::verbosity(Verbosity chosen) {
  if (options().verbosity != Verbosity::normal && options().verbosity != chosen) {
    fail("--quiet and --verbose exclude each other");
  }
  options().verbosity = chosen;
}

Mode OptionReading::mode() const {
  Mode highest = Mode::redating;
  for (const Option& option : option_table()) {
    if (option.chooses && given(option)) highest = std::max(highest, *option.chooses);
  }
  return highest;
}

bool OptionReading::chooser_given(Mode mode) const {
  const auto chooses = [&](const Option& option) { return option.chooses == mode && given(option); };
  return std::any_of(option_table().begin(), option_table().end(), chooses);
}

void OptionReading::finish() {
  const Mode run = mode();
  for (const Option* option : given_order_) {
    if (!option->modes.has(run)) fail(refusal(run, *option));
  }
  if (run == Mode::redating && !chooser_given(Mode::redating)) {
    fail("one of " + listed(choosers_of({Mode::redating, Mode::dating}), " and ") + " is needed");
  }
  // Mends alone keep the years they leave: no shift.
  if (run == Mode::mending && !chooser_given(Mode::redating)) {
    options().years_from = YearsFrom::shift;
    options().years = 0;
  }
  if (run != Mode::dating) options().dating.reset();
}

}  // namespace driver
