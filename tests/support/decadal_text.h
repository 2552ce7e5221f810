#pragma once
// Decadal files written by the tests from numbers: measurement series in
// thousandths with the -9999 marker, or in hundredths with the 999 marker (a
// value of 999 written as 1000, as the writer does), and chronologies with
// their index in thousandths and a sample count in every slot. Lines end in
// CR LF.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace testing_support {

inline int32_t decade_start(int32_t year) { return year - ((year % 10) + 10) % 10; }

// One series of ring widths in millimetres from `first_year`.
inline std::string measurement_text(const std::string& id, int32_t first_year, std::span<const double> widths,
                                    bool hundredths = false) {
  std::string text;
  char field[32];
  for (size_t i = 0; i <= widths.size(); ++i) {
    const int32_t year = first_year + static_cast<int32_t>(i);
    if (i == 0 || year % 10 == 0) {
      if (i != 0) text += "\r\n";
      std::snprintf(field, sizeof field, "%-8.8s%4d", id.c_str(), year);
      text += field;
    }
    long value = i < widths.size() ? std::lround(widths[i] * (hundredths ? 100.0 : 1000.0)) : hundredths ? 999 : -9999;
    if (value == 999 && i < widths.size()) value = 1000;  // 999 would end the series
    std::snprintf(field, sizeof field, "%6ld", value);
    text += field;
  }
  return text + "\r\n";
}

// One chronology, its index (1 for an average year) from `first_year`, every
// year of 10 samples.
inline std::string chronology_text(const std::string& id, int32_t first_year, std::span<const double> index) {
  std::string text;
  char field[32];
  const int32_t end = first_year + static_cast<int32_t>(index.size());
  for (int32_t decade = decade_start(first_year); decade <= end; decade += 10) {
    std::snprintf(field, sizeof field, "%-6.6s%4d", id.c_str(), decade);
    text += field;
    for (int32_t year = decade; year < decade + 10; ++year) {
      const bool inside = year >= first_year && year < end;
      const long value = inside ? std::lround(index[static_cast<size_t>(year - first_year)] * 1000.0) : 9990;
      std::snprintf(field, sizeof field, "%4ld%3d", value, inside ? 10 : 0);
      text += field;
    }
    text += "\r\n";
  }
  return text;
}

}  // namespace testing_support
