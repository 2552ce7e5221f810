#pragma once
// The two kinds of decadal series and the modes in which trrw reads and
// writes them: "mr" and "mw" for measurements, "ir" and "iw" for chronologies.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace decadal {

class SeriesKind {
 public:
  enum Value : uint8_t { measurement, chronology };

  constexpr SeriesKind(Value value) : value_(value) {}
  constexpr operator Value() const { return value_; }

  static constexpr std::array<Value, 2> every() { return {measurement, chronology}; }

  // The kind that an answer of the dialogue names: 1 measurements, 2
  // chronologies; any other answer names none.
  static constexpr std::optional<SeriesKind> from_answer(int32_t answer) {
    if (answer == 1) return SeriesKind(measurement);
    if (answer == 2) return SeriesKind(chronology);
    return std::nullopt;
  }

  // The kind's name where a command line or the page gives it.
  constexpr std::string_view name() const {
    switch (value_) {
      case measurement:
        return "rrw";
      case chronology:
        return "crn";
    }
    return {};  // not reached: the compiler names any kind left out above
  }

  constexpr std::string_view read_mode() const { return value_ == chronology ? "ir" : "mr"; }
  constexpr std::string_view write_mode() const { return value_ == chronology ? "iw" : "mw"; }

 private:
  Value value_;
};

}  // namespace decadal
