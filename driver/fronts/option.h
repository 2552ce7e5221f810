#pragma once
// What a row of the table of options holds: an option's names, the value it
// takes, the modes of a run that take it, its lines in --help and what it
// sets.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

namespace driver {

class OptionReading;

// The modes of a run, lowest first. The options that choose a mode put the
// run in the highest of those given; without one it re-dates.
enum class Mode : uint8_t { redating, mending, dating, check };

class Modes {
 public:
  constexpr Modes() = default;
  constexpr Modes(std::initializer_list<Mode> modes) {
    for (const Mode mode : modes) bits_ = static_cast<uint8_t>(bits_ | bit(mode));
  }
  constexpr bool has(Mode mode) const { return (bits_ & bit(mode)) != 0; }
  constexpr bool operator==(const Modes&) const = default;

 private:
  static constexpr uint8_t bit(Mode mode) { return static_cast<uint8_t>(1u << static_cast<unsigned>(mode)); }
  uint8_t bits_ = 0;
};

inline constexpr Modes kEveryMode{Mode::redating, Mode::mending, Mode::dating, Mode::check};

// What an option asks for by itself, wherever it stands before any "--":
// help and the version are answered before any option is read.
enum class Answer : uint8_t { none, help, version };

// The parts of --help, in their order.
enum class HelpSection : uint8_t { new_years, dating, checking, general };

struct Option {
  std::string_view name;  // the long name, "--last-year"
  char letter = 0;        // of the short name, 'r' for "-r"; none when 0
  // The value's name in --help ("YEAR"); empty for an option that takes no
  // value, or whose value is one of `choices`, then named by them.
  std::string_view value = {};
  std::span<const std::string_view> choices = {};
  // What the page calls it, which stays when the option is spelled otherwise.
  std::string_view id = {};
  HelpSection section = HelpSection::general;
  Modes modes;                                 // that take it
  std::optional<Mode> chooses = std::nullopt;  // the mode it puts the run in
  // A mode that does not take the option and says why, and what it says
  // after its refusal ("--mend excludes --reverse: ...").
  std::optional<Mode> refused_by = std::nullopt;
  std::string_view why_refused = {};
  std::string_view help = {};  // its lines in --help, with "\n" between them
  // A default that --help shows after its lines, "(3.5)".
  std::optional<double> shown_default = std::nullopt;
  Answer answer = Answer::none;
  // What it sets, from its value (empty when it takes none).
  void (*take)(OptionReading& reading, const Option& option, std::string_view value) = nullptr;

  bool takes_value() const { return !value.empty() || !choices.empty(); }
};

}  // namespace driver
