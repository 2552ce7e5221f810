/*
 * Turns the values of command-line options into BatchOptions and records the first usage error
 * instead of throwing. An option has to be taken first and marked given afterwards, because
 * years() and once() look for earlier options in given_. Reading can go on after an error, so the
 * options are fit for use only while error() is empty. finish() comes last: it needs all the
 * options given to work out the mode and refuse what that mode does not take.
 */
#include "driver/fronts/option_reading.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "dating/critical_r.h"
#include "ringmend/year_text.h"

namespace driver {

namespace {

// Digits with at most one decimal point among or before them, nothing else,
// and a finite value.
bool parse_unsigned_real(std::string_view text, double& number) {
  // Counting is enough to refuse signs, blanks and exponents: "3.5" has 2 digits and 1 point in 3
  // characters, while "1e5" has 2 digits in 3. Both ".5" and "5." pass.
  const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  const size_t digits = static_cast<size_t>(std::count_if(text.begin(), text.end(), is_digit));
  const size_t points = static_cast<size_t>(std::count(text.begin(), text.end(), '.'));
  if (digits == 0 || points > 1 || digits + points != text.size()) return false;
  // strtod reads the point in the C locale, which the program never leaves.
  number = std::strtod(std::string(text).c_str(), nullptr);
  // A very long row of digits overflows to infinity and is refused here, after `number` has been
  // set, so callers must go by the result.
  return std::isfinite(number);
}

}  // namespace

std::string listed(std::span<const std::string_view> words, std::string_view last) {
  std::string text;
  for (size_t k = 0; k < words.size(); ++k) {
    // A single word gets no separator, and two words get `last` alone.
    if (k > 0) text += k + 1 == words.size() ? last : ", ";
    text += words[k];
  }
  return text;
}

OptionReading::OptionReading(std::span<const Option> table, BatchOptions& options) : table_(table), options_(options) {}

// Made at the first call, before the run's mode is settled; finish() drops it again outside
// dating.
DatingOptions& OptionReading::dating() {
  if (!options().dating) options().dating.emplace();
  return *options().dating;
}

// The call itself leaves check options in place, which is all that taking --check does.
CheckOptions& OptionReading::check() {
  if (!options().check) options().check.emplace();
  return *options().check;
}

void OptionReading::mark_given(const Option& option) {
  if (!given(option)) given_.push_back(&option);
}

// Options are compared by address, not by name, so `option` must be a row of the table itself, not
// a copy, and the table must outlive this object.
bool OptionReading::given(const Option& option) const {
  return std::find(given_.begin(), given_.end(), &option) != given_.end();
}

void OptionReading::fail(std::string error) {
  if (!error_) error_ = std::move(error);
}

void OptionReading::years(YearsFrom from, const Option& option, std::string_view value) {
  // Also catches a repeat: in "--shift 1 --shift 2" the second finds the first already marked
  // given.
  if (chooser_given(Mode::redating)) fail("give only one of " + listed(choosers_of({Mode::redating}), " and "));
  options().years_from = from;
  if (from == YearsFrom::table) {
    file_name(option, "a table", value, options().years_table);
  } else if (!ringmend::parse_year(value, options().years)) {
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

// The result is a place in option.choices. Callers use it as an index into a list of the things
// named, so both must keep the same order.
std::optional<size_t> OptionReading::choice(const Option& option, std::string_view value) {
  const auto found = std::find(option.choices.begin(), option.choices.end(), value);
  if (found != option.choices.end()) return static_cast<size_t>(found - option.choices.begin());
  fail(std::string(option.name) + " is " + listed(option.choices, " or ") + ", not '" + std::string(value) + "'");
  return std::nullopt;
}

// Needs an option whose choices are kKindNames: those are made from SeriesKind::every(), so a name
// and its kind share an index.
std::optional<decadal::SeriesKind> OptionReading::kind(const Option& option, std::string_view value) {
  const auto chosen = choice(option, value);
  if (!chosen) return std::nullopt;
  return decadal::SeriesKind::every()[*chosen];
}

// `number` is fit for use only on true, as a value below `least` is already stored in it.
// `why_least` is added for a number too small, not for text that is no whole number.
bool OptionReading::whole_number(const Option& option, std::string_view value, int32_t least,
                                 std::string_view why_least, int32_t& number) {
  const std::string wanted = std::string(option.name) + " needs a whole number of " + std::to_string(least) +
                             " or more, not '" + std::string(value) + "'";
  if (!ringmend::parse_year(value, number)) {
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

void OptionReading::probability(const Option& option, std::string_view value, double& p) {
  // Read into a local, so `p` keeps its earlier value when the text or the range is refused.
  double number = 0.0;
  if (!parse_unsigned_real(value, number) || !dating::one_tailed_p(number)) {
    fail(std::string(option.name) + " needs a number above 0 and below 0.5, not '" + std::string(value) + "'");
    return;
  }
  p = number;
}

void OptionReading::verbosity(Verbosity chosen) {
  // Normal counts as nothing chosen yet, so the same option twice passes and only the opposite one
  // is an error.
  if (options().verbosity != Verbosity::normal && options().verbosity != chosen) {
    fail("--quiet and --verbose exclude each other");
  }
  options().verbosity = chosen;
}

void OptionReading::outer_year(bool known) {
  // Empty means that neither option was given, which differs from false. `said` refers to the
  // field itself, so the comparison must come before the store.
  const std::optional<bool>& said = dating().outer_year_known;
  if (said && *said != known) fail("--outer-year-known and --floating exclude each other");
  dating().outer_year_known = known;
}

// The order of the enum decides, not that of the arguments: --years with --mend gives mending
// either way round.
Mode OptionReading::mode() const {
  Mode highest = Mode::redating;
  for (const Option* option : given_) {
    if (option->chooses) highest = std::max(highest, *option->chooses);
  }
  return highest;
}

bool OptionReading::chooser_given(Mode mode) const {
  // An option that chooses no mode has an empty `chooses`, which equals no mode.
  return std::any_of(given_.begin(), given_.end(), [mode](const Option* option) { return option->chooses == mode; });
}

// The names follow the table, whatever the order of `modes`. refusal() takes the front one, so a
// mode it names needs a row that chooses it.
std::vector<std::string_view> OptionReading::choosers_of(std::initializer_list<Mode> modes) const {
  std::vector<std::string_view> names;
  for (const Option& option : table_) {
    if (option.chooses && std::find(modes.begin(), modes.end(), *option.chooses) != modes.end())
      names.push_back(option.name);
  }
  return names;
}

// Why the run, in `mode`, does not take `option`, said under the option that
// chooses the mode, the first of the table's. An option that only dating
// takes needs its master; a check excludes dating as a whole.
std::string OptionReading::refusal(Mode mode, const Option& option) const {
  const auto named = [this](Mode by) { return std::string(choosers_of({by}).front()); };
  const bool dating_only = option.modes == Modes{Mode::dating};
  if (dating_only && mode < Mode::dating) return std::string(option.name) + " needs " + named(Mode::dating);
  // A dating-only option gets this far only in a check: the lower modes returned above, and dating
  // takes it. The reason is added only when the refusing mode is the one the row names.
  std::string said = named(mode) + " excludes " + std::string(dating_only ? "dating" : option.name);
  if (option.refused_by == mode) said += ": " + std::string(option.why_refused);
  return said;
}

void OptionReading::finish() {
  const Mode run = mode();
  for (const Option* option : given_) {
    // fail() keeps the first error, so a bad value met during reading goes before a refusal, and a
    // refusal before the lack of new years below.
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
  // An option may have called dating() before the mode was known, so what it made is removed here.
  if (run != Mode::dating) options().dating.reset();
}

}  // namespace driver
