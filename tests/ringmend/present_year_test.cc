#include "ringmend/present_year.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace ringmend {
namespace {

TEST(PresentYear, TheYearOfSecondsSince1970InUtc) {
  struct Case {
    std::string seconds;
    std::optional<int32_t> year;
  };
  const Case cases[] = {
      {"0", 1970},
      {"31535999", 1970},  // the last second of 1970
      {"31536000", 1971},
      {"951825600", 2000},  // 29 February 2000
      {"1766102400", 2025},
      {"0001766102400", 2025},
      {"253402300799", 9999},  // the last second that a decadal year can hold
      // Anything else is no year: the clock gives it.
      {"253402300800", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"1e9", std::nullopt},
      {"1766102400.5", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("'" + c.seconds + "'");
    EXPECT_EQ(year_of_epoch(c.seconds), c.year);
  }
}

}  // namespace
}  // namespace ringmend
