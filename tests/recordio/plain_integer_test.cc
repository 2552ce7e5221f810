// The integer fields read a word at a time against the character rule: every
// content the word reader takes must come out as the rule has it.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "recordio/integer_field.h"

namespace recordio {
namespace {

struct Reading {
  bool ok = false;
  int32_t value = 0;
  size_t next = 0;

  bool operator==(const Reading&) const = default;
};

Reading by_characters(std::string_view line, size_t pos, int32_t width) {
  Reading r;
  r.ok = read_integer_field_by_characters(line, pos, width, r.value);
  r.next = pos;
  return r;
}

// Empty when the word reader declines the field.
std::optional<Reading> by_words(std::string_view line, size_t pos, int32_t width) {
  Reading r;
  if (!read_plain_integer_field(line, pos, width, r.value)) return std::nullopt;
  r.ok = true;
  r.next = pos;
  return r;
}

// Blanks, an optional minus, digits: the contents the word reader is for.
bool is_plain(std::string_view field) {
  size_t k = field.find_first_not_of(' ');
  if (k == std::string_view::npos) return true;
  if (field[k] == '-') ++k;
  return field.substr(k).find_first_not_of("0123456789") == std::string_view::npos;
}

// Every content of `length` columns over `alphabet` in a field of `width`
// columns at column 13 of a line: once where the line ends with the content
// (the load that ends at the field, or the rule when the content is short),
// once with more columns after it (the load from the field on; a short
// content then ends in those columns). A plain field on the line must be
// taken by the word reader, every other one left to the rule; what the word
// reader takes must be what the rule gives.
void check_every_content(std::string_view alphabet, int32_t width, size_t length) {
  constexpr std::string_view kAhead = "ABCDEFG-1234";
  constexpr std::string_view kAfter = "9,-9 9+9";
  std::string buffer = std::string(kAhead) + std::string(length, alphabet[0]) + std::string(kAfter);
  const size_t pos = kAhead.size();
  std::vector<size_t> digit(length, 0);  // the content as a number in base alphabet.size()
  for (;;) {
    for (const size_t line_length : {pos + length, buffer.size()}) {
      const std::string_view line(buffer.data(), line_length);
      const std::string_view field = line.substr(pos, static_cast<size_t>(width));
      const bool whole = field.size() == static_cast<size_t>(width);
      const Reading rule = by_characters(line, pos, width);
      const std::optional<Reading> words = by_words(line, pos, width);
      ASSERT_EQ(words.has_value(), whole && is_plain(field)) << "'" << field << "' in " << width;
      if (words) {
        ASSERT_EQ(*words, rule) << "'" << field << "' in " << width;
      }
      size_t next = pos;
      Reading both;
      both.ok = read_integer_field(line, next, width, both.value);
      both.next = next;
      ASSERT_EQ(both, rule) << "'" << field << "' in " << width;
    }
    size_t k = length;
    while (k > 0 && ++digit[k - 1] == alphabet.size()) digit[--k] = 0;
    if (k == 0) return;
    for (size_t j = k - 1; j < length; ++j) buffer[pos + j] = alphabet[digit[j]];
  }
}

// Blank, tab (which the rule drops like a blank), signs, comma, period,
// exponent, digits.
constexpr std::string_view kSymbols = " \t-+,.E0123456789";

TEST(PlainIntegerField, AgreesWithTheRuleOnEveryShortField) {
  for (const int32_t width : {3, 4})
    for (size_t length = 0; length <= static_cast<size_t>(width); ++length)
      check_every_content(kSymbols, width, length);
}

TEST(PlainIntegerField, AgreesWithTheRuleOnEverySixColumnField) {
  for (size_t length = 0; length <= 6; ++length) check_every_content(kSymbols, 6, length);
}

// Fields of any width, anywhere on lines of any bytes (tabs, zero bytes, bytes
// with the high bit set), and fields that are nearly plain.
TEST(PlainIntegerField, AgreesWithTheRuleOnRandomLines) {
  std::mt19937 random(2024);
  constexpr std::string_view kNearlyPlain = "    --0123456789";
  for (int trial = 0; trial < 1000000; ++trial) {
    const size_t length = random() % 24;
    std::string line(length, ' ');
    const bool bytes = trial % 2 == 0;
    for (char& c : line) c = bytes ? static_cast<char>(random() % 256) : kNearlyPlain[random() % kNearlyPlain.size()];
    const size_t pos = random() % (length + 2);
    const int32_t width = static_cast<int32_t>(random() % 11) - 1;
    const Reading rule = by_characters(line, pos, width);
    if (const std::optional<Reading> words = by_words(line, pos, width)) {
      ASSERT_EQ(*words, rule) << "'" << line << "' at " << pos << " in " << width;
    }
  }
}

}  // namespace
}  // namespace recordio
