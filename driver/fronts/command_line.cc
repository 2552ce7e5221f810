#include "driver/fronts/command_line.h"

#include <algorithm>
#include <optional>
#include <string>

#include "driver/fronts/option_reading.h"
#include "driver/fronts/option_table.h"

namespace driver {

namespace {

// The option that `option` answers by itself (help, the version), when it
// stands before any "--".
bool asks_for(std::span<const std::string_view> arguments, const Option& option) {
  const auto end = std::find(arguments.begin(), arguments.end(), "--");
  return std::any_of(arguments.begin(), end, [&](std::string_view a) { return find_option(a) == &option; });
}

std::optional<CommandLine::Action> answered_alone(std::span<const std::string_view> arguments) {
  for (const Option& option : option_table()) {
    if (option.answer != CommandLine::Action::run && asks_for(arguments, option)) return option.answer;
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
  OptionReading reading(result);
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
    const Option* const option = find_option(name);
    if (option && option->takes_value()) {
      if (!value) {
        if (i + 1 == arguments.size()) {
          reading.fail(std::string(name) + " needs a value");
          break;
        }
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
    if (option->take) option->take(reading, *option, value.value_or(std::string_view()));
    reading.mark_given(*option);
  }
  reading.finish();
  if (result.options.files.empty()) reading.fail("no input file");
  return result;
}

}  // namespace driver
