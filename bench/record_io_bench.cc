// The cost of one decadal line through the field rules, both ways. The lines
// hold values of as many digits as a real file's, varying from line to line
// as there, so that the branches that follow the digits are not learnt.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "recordio/layout.h"
#include "recordio/record_reader.h"
#include "recordio/record_writer.h"

namespace {

using namespace recordio;

// The built lines end at column 72 (8 + 4 + 60), so the closing text field lies beyond them.
const Layout kMeasurementIn = layout(text(8), col(9), integer(4), repeat(10, integer(6)), skip(1), text(8));
const Layout kMeasurementOut = layout(text(8), integer(4), repeat(10, integer(6)));
// The id is read as 8 characters, then col(7) goes back to the year in columns 7 to 10. From
// C000011990 the id takes in the first two digits of 1990.
const Layout kChronologyIn = layout(text(8), col(7), integer(4), group(10, integer(4), integer(3)));
const Layout kChronologyOut = layout(text(6), integer(4), group(10, integer(4), integer(3)));

constexpr size_t kLines = 1024;  // more than the branch predictor holds

// Counts the bytes and drops the text, so the encoding benchmarks time the formatting and not any
// output.
class NullSink : public LineSink {
 public:
  Result put_line(std::string_view text, bool) override {
    bytes += text.size();
    return Result::completed();
  }
  size_t bytes = 0;
};

// Ring widths in hundredths (2 to 400) or thousandths (20 to 4000), as the
// benchmark files have them; chronology indices and sample counts.
std::vector<int32_t> measurement_values(size_t count) {
  // The fixed seed gives the same values on each run, which keeps timings comparable.
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> width(20, 4000);
  std::vector<int32_t> values(count);
  // Goes by lines of ten: the first line of every three keeps 20 to 4000, and the other two are
  // divided down to 2 to 400. This ties the function to ten values a line.
  for (size_t k = 0; k < count; ++k) values[k] = width(random) / ((k / 10) % 3 == 0 ? 1 : 10);
  return values;
}

std::vector<int32_t> chronology_values(size_t count) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int32_t> index(300, 1900), depth(1, 60);
  std::vector<int32_t> values(count);
  // Even places hold an index and odd ones a count, the order in which the chronology layouts and
  // the format function take them.
  for (size_t k = 0; k < count; ++k) values[k] = k % 2 == 0 ? index(random) : depth(random);
  return values;
}

// Cuts the values into lines of per_line fields after a fixed head. The inner loop does not check
// the end, so the number of values must be a multiple of per_line, as both callers make it.
std::vector<std::string> lines_of(const std::vector<int32_t>& values, size_t per_line, const char* head,
                                  const char* (*format)(size_t)) {
  std::vector<std::string> lines;
  char field[16];
  for (size_t at = 0; at < values.size(); at += per_line) {
    std::string line = head;
    for (size_t k = 0; k < per_line; ++k) {
      std::snprintf(field, sizeof field, format(k), values[at + k]);
      line += field;
    }
    lines.push_back(line);
  }
  return lines;
}

// The lines are built before the loop and so stay out of the timing.
void DecodeMeasurementLine(benchmark::State& state) {
  const std::vector<std::string> lines =
      lines_of(measurement_values(10 * kLines), 10, "G000001 1993", [](size_t) { return "%6d"; });
  std::array<char, 8> id, extid;
  int32_t year = 0;
  std::array<int32_t, 10> fields{};
  const Target targets[] = {id, year, Target::integers(fields), extid};
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(decode_line(kMeasurementIn, targets, lines[k++ % kLines]));
    // Makes the compiler take the decoded fields as read, so that the stores into them are not
    // dropped.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(DecodeMeasurementLine);

void EncodeMeasurementLine(benchmark::State& state) {
  const std::array<char, 8> id{'G', '0', '0', '0', '0', '0', '1', ' '};
  const std::vector<int32_t> values = measurement_values(10 * kLines);
  NullSink sink;
  size_t k = 0;
  for (auto _ : state) {
    // Built inside the loop, so its small cost is timed too. The span only points into the values:
    // pass 3 takes 30 to 39.
    const Value line[] = {id, int32_t{1993}, Value::integers(std::span(values).subspan(10 * (k++ % kLines), 10))};
    benchmark::DoNotOptimize(encode(kMeasurementOut, line, sink));
  }
}
BENCHMARK(EncodeMeasurementLine);

void DecodeChronologyLine(benchmark::State& state) {
  const std::vector<std::string> lines =
      lines_of(chronology_values(20 * kLines), 20, "C000011990", [](size_t k) { return k % 2 == 0 ? "%4d" : "%3d"; });
  std::array<char, 8> id;
  int32_t year = 0;
  // Holds the ten pairs flat, index and count by turns.
  std::array<int32_t, 20> slots{};
  const Target targets[] = {id, year, Target::integers(slots)};
  size_t k = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(decode_line(kChronologyIn, targets, lines[k++ % kLines]));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(DecodeChronologyLine);

void EncodeChronologyLine(benchmark::State& state) {
  // The layout gives the id six columns; the last two characters are blanks.
  const std::array<char, 8> id{'C', '0', '0', '0', '0', '1', ' ', ' '};
  const std::vector<int32_t> values = chronology_values(20 * kLines);
  NullSink sink;
  size_t k = 0;
  for (auto _ : state) {
    const Value line[] = {id, int32_t{1990}, Value::integers(std::span(values).subspan(20 * (k++ % kLines), 20))};
    benchmark::DoNotOptimize(encode(kChronologyOut, line, sink));
  }
}
BENCHMARK(EncodeChronologyLine);

}  // namespace
