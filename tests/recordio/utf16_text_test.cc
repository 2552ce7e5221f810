// UTF-8 and UTF-16 for Windows names: every name there and back unchanged,
// and a text that is no UTF-8 known as such.
#include "recordio/utf16_text.h"

#include <gtest/gtest.h>

#include <string>

namespace recordio {
namespace {

TEST(Utf16Text, NamesGoThereAndBack) {
  struct Case {
    std::u16string units;
    std::string bytes;
  } cases[] = {
      {u"", ""},
      {u"plain.rwl ", "plain.rwl "},
      {u"łódź.rwl", "\xC5\x82\xC3\xB3\x64\xC5\xBA.rwl"},
      {u"δέντρο", "\xCE\xB4\xCE\xAD\xCE\xBD\xCF\x84\xCF\x81\xCE\xBF"},
      {u"€", "\xE2\x82\xAC"},
      {u"\U0001F333", "\xF0\x9F\x8C\xB3"},  // beyond 16 bits: a surrogate pair
      {u"\u007F\u0080\u07FF\u0800\uFFFF", "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF"},
      {std::u16string{char16_t(0xD800), u'x'}, "\xED\xA0\x80x"},  // a lone surrogate
      {std::u16string{u'x', char16_t(0xDFFF)}, "x\xED\xBF\xBF"},
      {std::u16string(1, u'\0'), std::string(1, '\0')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf8_from_utf16(c.units), c.bytes);
    EXPECT_EQ(utf16_from_utf8(c.bytes), c.units) << c.bytes;
  }
}

TEST(Utf16Text, TextThatIsNoUtf8) {
  for (const char* bytes : {
           "\x80",                      // a following byte alone
           "\xC5",                      // cut short
           "\xE2\x82",                  //
           "\xC5x",                     // a following byte missing
           "\xC0\xAF",                  // overlong
           "\xE0\x80\xAF",              //
           "\xF0\x80\x80\xAF",          //
           "\xF4\x90\x80\x80",          // beyond U+10FFFF
           "\xF8\x88\x80\x80\x80",      // no lead byte
           "\xFF",                      //
           "\xED\xA0\xBD\xED\xBC\xB3",  // a pair as two codes
           "\xB3\xF3\x64\x9F",          // Latin-2 text
       }) {
    EXPECT_EQ(utf16_from_utf8(bytes), std::nullopt) << bytes;
  }
}

}  // namespace
}  // namespace recordio
