#pragma once
// What a statement on a channel or a text record comes to.

#include <string_view>

namespace recordio {

// The codes are those a caller may test: 0 completed, 1 failure, 2 end of file.
enum class Outcome : int { completed = 0, failure = 1, end_of_file = 2 };

// Failures of the channel layer itself, and failures the operating system
// reports (a file that cannot be opened, a write that does not go through).
enum class FailureKind { io, system };

struct Result {
  Outcome outcome = Outcome::completed;
  FailureKind kind = FailureKind::io;
  std::string_view message;  // static text, or text owned by the channel

  bool ok() const { return outcome == Outcome::completed; }
  static Result completed() { return {}; }
  static Result failure(std::string_view message, FailureKind kind = FailureKind::io) {
    return {Outcome::failure, kind, message};
  }
  static Result end_of_file() { return {Outcome::end_of_file, FailureKind::io, kMessageEndOfFile}; }

  static constexpr std::string_view kMessageEndOfFile = "Attempt to read past end of file";
};

inline constexpr std::string_view kIllegalCharacter = "Illegal character in numeric input";

}  // namespace recordio
