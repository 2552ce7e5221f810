#pragma once
// The options of a command line as they are read: what the table's options
// set, which of them were given, and the first usage error. Once every
// argument is read, the first option given that the run's mode does not take
// is refused, and the mode settles what no option said.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "decadal/series_kind.h"
#include "driver/fronts/option.h"
#include "driver/plan/batch_options.h"

namespace driver {

class OptionReading {
 public:
  // Of the options of `table` into `options`.
  OptionReading(std::span<const Option> table, BatchOptions& options);

  BatchOptions& options() { return options_; }
  DatingOptions& dating();
  CheckOptions& check();

  // The option has been taken: it counts as given from now on.
  void mark_given(const Option& option);
  bool given(const Option& option) const;

  // Keeps the first error: it is the one shown.
  void fail(std::string error);
  const std::optional<std::string>& error() const { return error_; }

  // The readings of a value that the options share; each says what is
  // wrong with the value, under the option's name.
  void years(YearsFrom from, const Option& option, std::string_view value);
  void once(const Option& option);
  void file_name(const Option& option, std::string_view what, std::string_view value, std::string& name);
  std::optional<size_t> choice(const Option& option, std::string_view value);
  std::optional<decadal::SeriesKind> kind(const Option& option, std::string_view value);
  bool whole_number(const Option& option, std::string_view value, int32_t least, std::string_view why_least,
                    int32_t& number);
  void real(const Option& option, std::string_view value, double& number);
  // A p of a one-tailed test: above 0 and below 0.5.
  void probability(const Option& option, std::string_view value, double& p);
  void verbosity(Verbosity chosen);
  void outer_year(bool known);  // --outer-year-known or --floating

  // After the last argument.
  void finish();

 private:
  Mode mode() const;
  bool chooser_given(Mode mode) const;
  std::vector<std::string_view> choosers_of(std::initializer_list<Mode> modes) const;
  std::string refusal(Mode mode, const Option& option) const;

  std::span<const Option> table_;
  BatchOptions& options_;
  std::optional<std::string> error_;
  std::vector<const Option*> given_;  // each once, in the order first given
};

// "a, b or c", with `last` before the last of `words`.
std::string listed(std::span<const std::string_view> words, std::string_view last);

}  // namespace driver
