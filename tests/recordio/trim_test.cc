/*
 * Sends one table of texts through trim_trailing, trim_blanks and trim_space, so that each row
 * shows the three results side by side. The first takes blanks off the end, the second off both
 * ends, and the third also takes tabs, line ends, vertical tabs and form feeds.
 */
#include "recordio/trim.h"

#include <gtest/gtest.h>

namespace recordio {
namespace {

TEST(Trim, EachTakesOffWhatItNames) {
  struct Case {
    std::string_view text;
    std::string_view trailing;  // trim_trailing
    std::string_view blanks;    // trim_blanks
    std::string_view space;     // trim_space
  } cases[] = {
      {"", "", "", ""},
      {"    ", "", "", ""},
      {"OAK01   ", "OAK01", "OAK01", "OAK01"},
      {"  in.rwl  ", "  in.rwl", "in.rwl", "in.rwl"},
      {"A B  ", "A B", "A B", "A B"},
      {"\tx\t", "\tx\t", "\tx\t", "x"},
      // A system message ends with a line end, and sometimes a blank.
      {"Access is denied.\r\n", "Access is denied.\r\n", "Access is denied.\r\n", "Access is denied."},
      {"The system cannot find the file specified. \r\n ", "The system cannot find the file specified. \r\n",
       "The system cannot find the file specified. \r\n", "The system cannot find the file specified."},
      {"Permission denied", "Permission denied", "Permission denied", "Permission denied"},
      {" \r\n", " \r\n", "\r\n", ""},
      {"\v\f id 7 \f", "\v\f id 7 \f", "\v\f id 7 \f", "id 7"},
  };
  for (const Case& c : cases) {
    // The quotes in the message make leading and trailing blanks visible when a row fails.
    EXPECT_EQ(trim_trailing(c.text), c.trailing) << "'" << c.text << "'";
    EXPECT_EQ(trim_blanks(c.text), c.blanks) << "'" << c.text << "'";
    EXPECT_EQ(trim_space(c.text), c.space) << "'" << c.text << "'";
  }
}

}  // namespace
}  // namespace recordio
