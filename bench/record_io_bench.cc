// The cost of one decadal line through the field rules, both ways.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "recordio/layout.h"
#include "recordio/record_reader.h"
#include "recordio/record_writer.h"

namespace {

using namespace recordio;

const Layout kMeasurementIn = layout(text(8), col(9), integer(4), repeat(10, integer(6)), skip(1), text(8));
const Layout kMeasurementOut = layout(text(8), integer(4), repeat(10, integer(6)));
const Layout kChronologyIn = layout(text(8), col(7), integer(4), group(10, integer(4), integer(3)));
const Layout kChronologyOut = layout(text(6), integer(4), group(10, integer(4), integer(3)));

class NullSink : public LineSink {
 public:
  Result put_line(std::string_view text, bool) override {
    bytes += text.size();
    return Result::completed();
  }
  size_t bytes = 0;
};

// Decodes `line` again and again; the targets are taken as used each time.
void decode_repeatedly(benchmark::State& state, const Layout& layout, std::span<const Target> targets,
                       std::string_view line) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(decode_line(layout, targets, line));
    benchmark::ClobberMemory();
  }
}

void DecodeMeasurementLine(benchmark::State& state) {
  const std::string line = "G000001 1993   101  1102   103   104   105   106   107   108   109   110";
  std::array<char, 8> id, extid;
  int32_t year = 0;
  std::array<int32_t, 10> fields{};
  const Target targets[] = {id, year, Target::integers(fields), extid};
  decode_repeatedly(state, kMeasurementIn, targets, line);
}
BENCHMARK(DecodeMeasurementLine);

void EncodeMeasurementLine(benchmark::State& state) {
  const std::array<char, 8> id{'G', '0', '0', '0', '0', '0', '1', ' '};
  const std::array<int32_t, 10> fields{101, 1102, 103, 104, 105, 106, 107, 108, 109, 110};
  NullSink sink;
  const Value values[] = {id, int32_t{1993}, Value::integers(fields)};
  for (auto _ : state) benchmark::DoNotOptimize(encode(kMeasurementOut, values, sink));
}
BENCHMARK(EncodeMeasurementLine);

void DecodeChronologyLine(benchmark::State& state) {
  const std::string line = "C000011990 997 12 998 131000 141001 151002 161003 171004 181005 191006 201007 21";
  std::array<char, 8> id;
  int32_t year = 0;
  std::array<int32_t, 20> slots{};
  const Target targets[] = {id, year, Target::integers(slots)};
  decode_repeatedly(state, kChronologyIn, targets, line);
}
BENCHMARK(DecodeChronologyLine);

void EncodeChronologyLine(benchmark::State& state) {
  const std::array<char, 8> id{'C', '0', '0', '0', '0', '1', ' ', ' '};
  const std::array<int32_t, 20> slots{997, 12, 998, 13, 1000, 14, 1001, 15, 1002, 16,
                                      1003, 17, 1004, 18, 1005, 19, 1006, 20, 1007, 21};
  NullSink sink;
  const Value values[] = {id, int32_t{1990}, Value::integers(slots)};
  for (auto _ : state) benchmark::DoNotOptimize(encode(kChronologyOut, values, sink));
}
BENCHMARK(EncodeChronologyLine);

}  // namespace
