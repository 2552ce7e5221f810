/*
 * Goes over the arguments twice to fill a CommandLine. The first pass looks only for an option
 * that is answered by itself; finding one ends the parse, so mistakes elsewhere on the line go
 * unreported. The second walks from left to right, sorts files from options and lets each option's
 * take function write through the reading into result.options. Problems are handed to the reading
 * and become a usage error only at the end.
 */
#include "driver/fronts/command_line.h"

#include <algorithm>
#include <optional>
#include <string>

#include "driver/fronts/option_reading.h"
#include "driver/fronts/option_table.h"

namespace driver {

namespace {

// True when `option` stands before any "--".
bool asks_for(std::span<const std::string_view> arguments, const Option& option) {
  const auto end = std::find(arguments.begin(), arguments.end(), "--");
  // Options are compared by address, so `option` must be an element of the table that find_option
  // searches. Values are looked at too: in `--min-t --help` the second word still asks for help.
  return std::any_of(arguments.begin(), end, [&](std::string_view a) { return find_option(a) == &option; });
}

CommandLine::Action action_of(Answer answer) {
  switch (answer) {
    case Answer::help:
      return CommandLine::Action::help;
    case Answer::version:
      return CommandLine::Action::version;
    case Answer::none:
      break;
  }
  return CommandLine::Action::run;
}

// What an option that is answered by itself asks for, the first of the
// table's that is given.
std::optional<CommandLine::Action> answered_alone(std::span<const std::string_view> arguments) {
  for (const Option& option : option_table()) {
    if (option.answer != Answer::none && asks_for(arguments, option)) return action_of(option.answer);
  }
  return std::nullopt;
}

}  // namespace

CommandLine parse_command_line(std::span<const std::string_view> arguments) {
  CommandLine result;
  if (const auto answer = answered_alone(arguments)) {
    result.action = *answer;
    return result;
  }
  OptionReading reading(option_table(), result.options);
  bool options_ended = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // An empty argument and a lone "-" count as files, and so does everything after the first
    // "--", a second "--" included.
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
    // `--min-t=4.5` is split at the first "=" into `--min-t` and `4.5`. `--min-t=` gives an empty
    // value, which still counts as one, so the next argument is not taken for it.
    if (argument.starts_with("--") && equals != std::string_view::npos) {
      name = argument.substr(0, equals);
      value = argument.substr(equals + 1);
    }
    const Option* const option = find_option(name);
    if (option && option->takes_value()) {
      if (!value) {
        if (i + 1 == arguments.size()) {
          reading.fail(std::string(name) + " needs a value");
          break;
        }
        // The next argument is the value whatever it begins with; moving i on keeps it from being
        // read again as an option or a file.
        value = arguments[++i];
      }
    } else if (value) {
      reading.fail(std::string(name) + " takes no value");
      continue;
    }
    if (!option) {
      reading.fail("unknown option '" + std::string(argument) + "'");
      continue;
    }
    // A row may come without a take function; it is then only marked as given.
    if (option->take) option->take(reading, *option, value.value_or(std::string_view()));
    reading.mark_given(*option);
  }
  reading.finish();
  if (result.options.files.empty()) reading.fail("no input file");
  if (reading.error()) {
    result.action = CommandLine::Action::usage_error;
    result.error = *reading.error();
  }
  return result;
}

}  // namespace driver
