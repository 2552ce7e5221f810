#pragma once
// The two kinds of decadal series and the modes in which trrw reads and
// writes them: "mr" and "mw" for measurements, "ir" and "iw" for chronologies.

#include <cstdint>
#include <optional>
#include <string_view>

namespace decadal {

class SeriesKind {
 public:
  enum Value : uint8_t { measurement, chronology };

  constexpr SeriesKind(Value value) : value_(value) {}
  constexpr operator Value() const { return value_; }

  // The kind that an answer of the dialogue names: 1 measurements, 2
  // chronologies; any other answer names none.
  static constexpr std::optional<SeriesKind> from_answer(int32_t answer) {
    if (answer == 1) return SeriesKind(measurement);
    if (answer == 2) return SeriesKind(chronology);
    return std::nullopt;
  }

  constexpr std::string_view read_mode() const { return value_ == chronology ? "ir" : "mr"; }
  constexpr std::string_view write_mode() const { return value_ == chronology ? "iw" : "mw"; }

 private:
  Value value_;
};

}  // namespace decadal
