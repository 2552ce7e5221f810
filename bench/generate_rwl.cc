// Writes a decadal file of many series of realistic lengths, for timing whole
// runs: generate_rwl <file> [series] [seed] [kind], kind "rwl" (measurements,
// the default) or "crn" (chronologies with sample counts).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

namespace {

// Measurement lines: identifier in 8 columns, year in 4, up to ten values of
// 6 columns to the end of the decade; 999 or -9999 ends a series.
void write_measurements(std::FILE* out, long series, std::mt19937& random) {
  std::fputs("Generated site   1 Benchmark measurements                          PCGL\r\n", out);
  std::fputs("Generated site   2 Somewhere          1200M  4500-10500  1400 2000\r\n", out);
  std::fputs("Generated site   3 Benchmark                                           \r\n", out);
  std::uniform_int_distribution<int> length(40, 600);
  std::uniform_int_distribution<int> start(1000, 2000);
  std::uniform_int_distribution<int> width(20, 4000);
  for (long s = 1; s <= series; ++s) {
    char id[16];
    std::snprintf(id, sizeof id, "G%06ld", s % 1000000);
    const bool thousandths = s % 3 == 0;
    const int n = length(random);
    int year = start(random);
    int placed = 0;
    std::string line;
    while (placed <= n) {
      char head[32];
      std::snprintf(head, sizeof head, "%-8s%4d", id, year);
      line = head;
      const int room = 10 - ((year % 10) + 10) % 10;
      for (int j = 0; j < room && placed <= n; ++j, ++placed) {
        char field[8];
        int value = width(random) / (thousandths ? 1 : 10);
        if (value == 999) value = 1000;  // a width must not read as the marker
        if (placed == n) value = thousandths ? -9999 : 999;
        std::snprintf(field, sizeof field, "%6d", value);
        line += field;
      }
      line += "\r\n";
      std::fputs(line.c_str(), out);
      year += room;
    }
  }
}

// Chronology lines: identifier in 6 columns, year in 4, ten slots of an index
// (4 columns) and a sample count (3 columns) covering the decade; slots
// before the first year and after the last hold the filler 9990 and 0, and a
// series ends at the first filler after its values.
void write_chronologies(std::FILE* out, long series, std::mt19937& random) {
  std::fputs("Generated chronology 1 Benchmark indices                            STD \r\n", out);
  std::fputs("Generated chronology 2 Somewhere          1200M  4500-10500  1400 2000\r\n", out);
  std::fputs("Generated chronology 3 Benchmark                                        \r\n", out);
  std::uniform_int_distribution<int> length(40, 600);
  std::uniform_int_distribution<int> start(1000, 2000);
  std::uniform_int_distribution<int> index(300, 1900);
  std::uniform_int_distribution<int> depth(1, 60);
  for (long s = 1; s <= series; ++s) {
    char id[16];
    std::snprintf(id, sizeof id, "C%05ld", s % 100000);
    const int n = length(random);
    const int first = start(random);
    int decade = first - ((first % 10) + 10) % 10;
    int placed = 0;
    bool ended = false;
    while (!ended) {
      char text[96];
      int at = std::snprintf(text, sizeof text, "%-6s%4d", id, decade);
      for (int j = 0; j < 10; ++j) {
        const int year = decade + j;
        int value = 9990;
        int count = 0;
        if (year >= first && placed < n) {
          value = index(random);
          count = depth(random);
          ++placed;
        } else if (placed == n) {
          ended = true;
        }
        at += std::snprintf(text + at, sizeof text - static_cast<size_t>(at), "%4d%3d", value, count);
      }
      std::fputs(text, out);
      std::fputs("\r\n", out);
      decade += 10;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <file> [series] [seed] [rwl|crn]\n", argv[0]);
    return 2;
  }
  const long series = argc > 2 ? std::atol(argv[2]) : 50000;
  std::mt19937 random(argc > 3 ? static_cast<unsigned>(std::atol(argv[3])) : 1u);
  const bool chronologies = argc > 4 && std::strcmp(argv[4], "crn") == 0;
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
  if (chronologies) write_chronologies(out, series, random);
  else write_measurements(out, series, random);
  return std::fclose(out) == 0 ? 0 : 1;
}
