// The reference for whole-run timings: a plain hand-written loop that reads
// a decadal file, takes every data line apart (identifier, year, ten fields),
// moves the year and writes the lines back, with no layouts at all.
//   plain_loop <in> <out> [rwl|crn]
// Measurement lines: id 8, year 4, ten values of 6 columns. Chronology lines:
// id 6, year 4, ten pairs of 4 and 3 columns. Other lines are copied.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// The field's value: blanks, an optional minus, digits. False otherwise.
bool parse(std::string_view line, size_t at, size_t width, int32_t& value) {
  int32_t v = 0;
  bool negative = false;
  for (size_t k = at; k < at + width; ++k) {
    const char c = k < line.size() ? line[k] : ' ';
    if (c == ' ') continue;
    if (c == '-') negative = true;
    else if (c >= '0' && c <= '9') v = v * 10 + (c - '0');
    else return false;
  }
  value = negative ? -v : v;
  return true;
}

void put(std::string& out, int32_t value, size_t width) {
  char digits[12];
  size_t n = 0;
  uint32_t m = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
  do {
    digits[n++] = static_cast<char>('0' + m % 10);
    m /= 10;
  } while (m != 0);
  if (value < 0) digits[n++] = '-';
  if (n > width) {
    out.append(width, '*');
    return;
  }
  out.append(width - n, ' ');
  while (n > 0) out.push_back(digits[--n]);
}

struct Shape {
  size_t id, year;
  size_t widths[2];  // the fields of a slot: one value, or an index and a count
  size_t per_slot;
};
constexpr Shape kMeasurement{8, 4, {6, 0}, 1};
constexpr Shape kChronology{6, 4, {4, 3}, 2};

void convert(std::string_view line, const Shape& shape, std::string& out) {
  int32_t year;
  int32_t fields[20];
  size_t at = shape.id;
  bool data = parse(line, at, shape.year, year);
  at += shape.year;
  for (size_t j = 0; data && j < 10 * shape.per_slot; ++j) {
    const size_t w = shape.widths[j % shape.per_slot];
    data = parse(line, at, w, fields[j]);
    at += w;
  }
  if (!data) {
    out.append(line);
  } else {
    for (size_t k = 0; k < shape.id; ++k) out.push_back(k < line.size() ? line[k] : ' ');
    put(out, year + 1, shape.year);
    for (size_t j = 0; j < 10 * shape.per_slot; ++j) put(out, fields[j], shape.widths[j % shape.per_slot]);
  }
  out.append("\r\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s <in> <out> [rwl|crn]\n", argv[0]);
    return 2;
  }
  const Shape& shape = argc > 3 && std::strcmp(argv[3], "crn") == 0 ? kChronology : kMeasurement;
  std::FILE* in = std::fopen(argv[1], "rb");
  std::FILE* out = std::fopen(argv[2], "wb");
  if (in == nullptr || out == nullptr) {
    std::perror("plain_loop");
    return 1;
  }
  std::string buffer(1 << 16, '\0');
  std::string carry;  // a line cut by the end of a read
  std::string written;
  size_t got;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) {
    std::string_view rest(buffer.data(), got);
    for (size_t end; (end = rest.find('\n')) != std::string_view::npos; rest.remove_prefix(end + 1)) {
      std::string_view line = rest.substr(0, end);
      if (!carry.empty()) {
        carry.append(line);
        line = carry;
      }
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      convert(line, shape, written);
      carry.clear();
    }
    carry.append(rest);
    if (written.size() >= (1 << 16)) {
      std::fwrite(written.data(), 1, written.size(), out);
      written.clear();
    }
  }
  if (!carry.empty()) convert(carry, shape, written);
  std::fwrite(written.data(), 1, written.size(), out);
  std::fclose(in);
  return std::fclose(out) == 0 ? 0 : 1;
}
