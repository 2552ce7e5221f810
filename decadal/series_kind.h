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

  // The answer of the dialogue that names the kind: 1 measurements, 2
  // chronologies.
  constexpr int32_t answer() const {
    switch (value_) {
      case measurement:
        return 1;
      case chronology:
        return 2;
    }
    return 0;  // not reached: the compiler names any kind left out above
  }

  // The kind that an answer of the dialogue names; any other answer names none.
  static constexpr std::optional<SeriesKind> from_answer(int32_t answer) {
    for (const Value kind : every()) {
      if (SeriesKind(kind).answer() == answer) return SeriesKind(kind);
    }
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
