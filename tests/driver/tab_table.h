#pragma once
// A tab-separated file read back as R's read.delim reads one: a header line
// of names, then rows of as many cells, each cell as it stands.

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace driver_testing {

struct TabTable {
  std::vector<std::string> names;
  std::vector<std::vector<std::string>> rows;
};

// Every line ends in CR LF, as the program writes its text files, and holds
// as many cells as the header.
inline TabTable read_tab_table(const std::string& text) {
  TabTable table;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "a line without its CR LF";
    if (end == std::string::npos) break;
    std::vector<std::string> cells(1);
    for (const char c : text.substr(start, end - start)) {
      if (c == '\t') {
        cells.emplace_back();
      } else {
        EXPECT_NE(c, '\r') << "a line end inside a cell";
        cells.back() += c;
      }
    }
    if (table.names.empty()) {
      table.names = cells;
    } else {
      EXPECT_EQ(cells.size(), table.names.size()) << text.substr(start, end - start);
      table.rows.push_back(cells);
    }
    start = end + 2;
  }
  return table;
}

}  // namespace driver_testing
