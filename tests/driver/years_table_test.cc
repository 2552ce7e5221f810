// The table of new last years: what a line may look like, and how series
// find their entry.
#include "driver/tables/years_table.h"

#include <gtest/gtest.h>

namespace driver {
namespace {

// Feeds lines to a table through add_line, which returns nothing or the text of an error, and then
// asks year_for for the year of a series. Looking a series up also marks its entry, so unmatched
// gives the entries that no series has asked for; it has to be called after the lookups.
TEST(YearsTable, LinesThatAreRead) {
  const std::vector<std::tuple<std::string_view, std::string_view, int32_t>> cases = {
      {"SER001 1990", "SER001", 1990},         {"SER001,1990", "SER001", 1990},     {"SER001 , -5", "SER001", -5},
      {"  SER001\t\t+1990  ", "SER001", 1990}, {"a commen 1850", "a commen", 1850}, {"X1, 2000\r", "X1", 2000},
  };
  for (const auto& [line, id, year] : cases) {
    YearsTable table;
    EXPECT_EQ(table.add_line(1, line), std::nullopt) << line;
    // The blanks added to the identifier stand for a padded field, and must not keep it from
    // matching.
    EXPECT_EQ(table.year_for(std::string(id) + "  "), year) << line;
  }
}

TEST(YearsTable, LinesThatAreSkipped) {
  YearsTable table;
  // The lone CR is what an empty line of a CR LF file leaves when it is split at LF.
  for (std::string_view line : {"", "   ", "# SER001 1990", "  # comment", "\r"}) {
    EXPECT_EQ(table.add_line(1, line), std::nullopt) << line;
  }
  EXPECT_TRUE(table.unmatched().empty());
}

TEST(YearsTable, LinesThatDoNotParseNameTheirNumber) {
  const std::vector<std::pair<std::string_view, std::string>> cases = {
      {"SER001", "line 7: expected an identifier and a year"},
      {"1990", "line 7: expected an identifier and a year"},
      {", 1990", "line 7: expected an identifier before the year"},
      {"SER001,", "line 7: expected a year after the identifier"},
      {"SER001 19.5", "line 7: not a year: 19.5"},
      {"SER001 99999999999", "line 7: not a year: 99999999999"},
  };
  for (const auto& [line, error] : cases) {
    YearsTable table;
    EXPECT_EQ(table.add_line(7, line), error) << line;
  }
  YearsTable table;
  EXPECT_EQ(table.add_line(2, "A 1"), std::nullopt);
  // The comma instead of the blank makes no difference: it is the same identifier, and the error
  // names both lines.
  EXPECT_EQ(table.add_line(9, "A,2"), "line 9: A is given already on line 2");
}

// Whether the table can name an identifier, held against what it reads of
// the line dating writes for it.
TEST(YearsTable, AnIdentifierItCanNameReadsBackAsItself) {
  const std::vector<std::pair<std::string_view, bool>> cases = {
      {"SER001", true}, {"A B", true},    {"A,B", true},   {"A 1999", true}, {"A\t", true},  {"\fA", true}, {"", false},
      {"\t", false},    {"#HASH", false}, {"\t#A", false}, {"A,", false},    {"A ,", false}, {",", false},
  };
  for (const auto& [id, can] : cases) {
    YearsTable table;
    // Pads the identifier to eight characters, then adds two blanks and the year. "A 1999" reads
    // back because only the last number is the year, but in "A," the comma is taken as the
    // separator and the entry becomes A.
    const std::string line = std::string(id) + std::string(id.size() < 8 ? 8 - id.size() : 0, ' ') + "  1850";
    // A line starting with # gives no error either, as it is skipped, so the lookup is needed too.
    const bool reads_back = !table.add_line(1, line) && table.year_for(id) == 1850;
    EXPECT_EQ(table_can_name(id), can) << id;
    EXPECT_EQ(reads_back, can) << id;
  }
}

TEST(YearsTable, SeriesAreComparedWithoutTheirBlanksAndMarkTheirEntry) {
  YearsTable table;
  ASSERT_EQ(table.add_line(1, "EXS01A 2015"), std::nullopt);
  ASSERT_EQ(table.add_line(2, "1.000 1900"), std::nullopt);
  ASSERT_EQ(table.add_line(3, "NOSUCH 1"), std::nullopt);
  EXPECT_EQ(table.year_for("EXS01A  "), 2015);
  EXPECT_EQ(table.year_for("   1.000"), 1900);
  EXPECT_EQ(table.year_for("exs01a  "), std::nullopt);  // case counts
  // The beginning of an identifier is no match for the whole.
  EXPECT_EQ(table.year_for("EXS01   "), std::nullopt);
  const auto left = table.unmatched();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0]->id, "NOSUCH");
  EXPECT_EQ(left[0]->line, 3);
}

}  // namespace
}  // namespace driver
