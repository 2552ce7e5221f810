// The columns of the dating report: numbers right-aligned under their heads,
// text left-aligned, "-" for what does not exist, and a cell too wide for
// its column kept whole.
#include "driver/outputs/report_columns.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace driver {
namespace {

TEST(ReportColumns, Numbers) {
  const std::vector<std::tuple<std::optional<double>, std::string>> decimals = {{0.615, "0.61"},   {0.616, "0.62"},
                                                                                {-1.005, "-1.00"}, {-0.004, "0.00"},
                                                                                {12.0, "12.00"},   {std::nullopt, "-"}};
  for (const auto& [value, text] : decimals) EXPECT_EQ(two_decimals(value), text);
  // r: 0.325 is not 0.33, which a flag "below 0.33" would contradict.
  const std::vector<std::tuple<std::optional<double>, std::string>> r_values = {
      {0.325, "0.325"}, {0.3249, "0.325"}, {-0.0004, "0.000"}, {1.0, "1.000"}, {std::nullopt, "-"}};
  for (const auto& [value, text] : r_values) EXPECT_EQ(three_decimals(value), text);
  EXPECT_EQ(two_decimals(std::numeric_limits<double>::max()).size(), 312u) << "every digit of the largest double";
  const std::vector<std::tuple<std::optional<int64_t>, std::string, std::string>> wholes = {{5, "5", "+5"},
                                                                                            {-37, "-37", "-37"},
                                                                                            {0, "0", "0"},
                                                                                            {INT32_MIN, "-2147483648",
                                                                                             "-2147483648"},
                                                                                            {std::nullopt, "-", "-"}};
  for (const auto& [value, plain, with_sign] : wholes) {
    EXPECT_EQ(whole(value), plain);
    EXPECT_EQ(signed_whole(value), with_sign);
  }
  EXPECT_EQ(where(false, 3), std::nullopt);
  EXPECT_EQ(where(true, 3), 3);
}

TEST(ReportColumns, CellsStandUnderTheirHeads) {
  const Columns columns{{"ID", 8, true}, {"First", 5}, {"r", 5}, {"Verdict", 0, true}};
  EXPECT_EQ(columns.head(), "ID        First      r  Verdict");
  EXPECT_EQ(columns.line({"EXS01A", "1853", "0.62", "dated"}), "EXS01A     1853   0.62  dated");
  EXPECT_EQ(columns.line({"A", "-", "-", "too short"}), "A             -      -  too short");
  // Too wide for their columns: nothing is lost, the rest moves on.
  EXPECT_EQ(columns.line({"ABCDEFGHIJ", "-2147483648", "123456.00", "x"}), "ABCDEFGHIJ  -2147483648  123456.00  x");
  // Cells left out are blank; no line ends in blanks.
  EXPECT_EQ(columns.line({"A", "1"}), "A             1");
}

}  // namespace
}  // namespace driver
