// Identifiers become text that every XML reader takes.
#include "driver/outputs/xml_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace driver {
namespace {

struct Case {
  std::string in;
  std::string out;
};

TEST(XmlText, EscapesKeepsUtf8AndTakesOtherBytesAsLatin1) {
  const std::vector<Case> cases = {
      {"A&<\">", "A&amp;&lt;&quot;&gt;"},
      {"\xC3\xA9t", "\xC3\xA9t"},  // well-formed UTF-8 stays
      {"\xE2\x82\xAC \xF0\x9F\x8C\xB2", "\xE2\x82\xAC \xF0\x9F\x8C\xB2"},
      {"\xE9t\x01", "&#233;t?"},  // Latin-1; a control character
      {"a\tb\x7F", "a?b?"},
      {"x\xEF\xBF\xBFy\xEF\xBF\xBE", "x?y?"},  // U+FFFF and U+FFFE are no characters of XML
      {"\xED\xA0\x80", "&#237;&#160;&#128;"},  // a surrogate is no UTF-8
      {"\xF5\x80\x80\x80", "&#245;&#128;&#128;&#128;"},
      {"\xF4\x90\x80\x80", "&#244;&#144;&#128;&#128;"},  // beyond U+10FFFF
      {"\xC0\xAF", "&#192;&#175;"},                      // an overlong form
      {"\xE2\x82", "&#226;&#130;"},                      // cut short
  };
  for (const Case& c : cases) EXPECT_EQ(xml_text(c.in), c.out) << c.in;
}

// XML 1.0's characters, read from well-formed UTF-8 by a plain decoder.
bool only_xml_characters(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    // Goes through uint8_t because char may be signed, and a byte such as E9 would then compare as
    // negative.
    const auto b = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    uint32_t code = b(i);
    size_t length = 1;
    // The lead byte gives the length, and the mask keeps its share of the code: C3 A9 gives 3,
    // then 3 << 6 | 0x29 = 0xE9.
    if (code >= 0xF0) {
      length = 4, code &= 0x07;
    } else if (code >= 0xE0) {
      length = 3, code &= 0x0F;
    } else if (code >= 0xC0) {
      length = 2, code &= 0x1F;
    } else if (code >= 0x80) {
      // Bytes from 80 to BF only continue a character and cannot start one.
      return false;
    }
    // Must come before the loop, which reads the following bytes.
    if (i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((b(i + k) & 0xC0) != 0x80) return false;
      code = code << 6 | (b(i + k) & 0x3F);
    }
    const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
                         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
    if (!allowed) return false;
    i += length;
  }
  return true;
}

TEST(XmlText, EveryIdentifierGivesOnlyCharactersXmlAllows) {
  for (int a = 0; a < 256; ++a) {
    for (int b = 0; b < 256; ++b) {
      const std::string two = {static_cast<char>(a), static_cast<char>(b)};
      ASSERT_TRUE(only_xml_characters(xml_text(two))) << a << " " << b;
    }
  }
  // A fixed seed, so a failure comes back on the next run.
  std::mt19937 random(7);
  for (int n = 0; n < 200000; ++n) {
    std::string id(8, ' ');
    // About three bytes in four lie from 80 to FF, so that whole and broken sequences both turn up
    // often.
    for (char& c : id) c = static_cast<char>(random() % 64 < 48 ? 0x80 + random() % 128 : random() % 128);
    ASSERT_TRUE(only_xml_characters(xml_text(id)));
  }
}

}  // namespace
}  // namespace driver
