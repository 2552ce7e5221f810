// Writes a decadal measurement file of many series of realistic lengths, for
// timing whole runs: generate_rwl <file> [series] [seed]
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <file> [series] [seed]\n", argv[0]);
    return 2;
  }
  const long series = argc > 2 ? std::atol(argv[2]) : 50000;
  std::mt19937 random(argc > 3 ? static_cast<unsigned>(std::atol(argv[3])) : 1u);
  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr) {
    std::perror(argv[1]);
    return 1;
  }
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
  return std::fclose(out) == 0 ? 0 : 1;
}
