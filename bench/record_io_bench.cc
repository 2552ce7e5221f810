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

class NullSink : public LineSink {
 public:
  Result put_line(std::string_view text, bool) override {
    bytes += text.size();
    return Result::completed();
  }
  size_t bytes = 0;
};

void DecodeMeasurementLine(benchmark::State& state) {
  const std::string line = "G000001 1993   101  1102   103   104   105   106   107   108   109   110";
  std::array<char, 8> id, extid;
  int32_t year = 0;
  std::array<int32_t, 10> fields{};
  const Target targets[] = {id, year, Target::integers(fields), extid};
  for (auto _ : state) {
    benchmark::DoNotOptimize(decode_line(kMeasurementIn, targets, line));
    benchmark::DoNotOptimize(fields);
  }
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

}  // namespace
