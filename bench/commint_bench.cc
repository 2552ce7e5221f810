// The whole common-interval report, from the store's tables to the seven
// lines: work records, their sort, the read-back and the search. Realistic
// collections, and a worst case with every first and last year distinct.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "recordio/channels.h"
#include "recordio/console.h"
#include "recordio/file_system.h"
#include "recordio/fixed_text.h"
#include "ringmend/channel_numbers.h"
#include "stats/commint.h"

namespace {

constexpr int32_t kCapacity = 50000;
constexpr int32_t kReportChannel = ringmend::kOutputChannel;  // the report at the end of the output

// A report channel that takes every line and keeps none.
class DiscardChannel : public recordio::Channel {
 public:
  recordio::Result put_line(std::string_view, bool) override { return recordio::Result::completed(); }
};

class SilentTerminal : public recordio::Terminal {
 public:
  void write(std::string_view) override {}
  bool read_line(std::string&) override { return false; }
};

struct Store {
  std::vector<int32_t> fyom = std::vector<int32_t>(kCapacity, 0);
  std::vector<int32_t> nval = std::vector<int32_t>(kCapacity, 0);
  std::vector<recordio::FixedText<8>> id = std::vector<recordio::FixedText<8>>(kCapacity);
  int32_t n = 0;

  void add(int32_t first, int32_t count) {
    const auto t = static_cast<size_t>(n++);
    fyom[t] = first;
    nval[t] = count;
    char name[16];
    std::snprintf(name, sizeof name, "S%d", static_cast<int>(t));
    id[t] = recordio::make_text<8>(name);
  }
};

// First years spread over 0..2900, 10 to 600 values each.
Store realistic(int32_t n) {
  std::mt19937_64 rng(12345 + static_cast<uint64_t>(n));
  std::uniform_int_distribution<int32_t> first_year(0, 2900);
  std::uniform_int_distribution<int32_t> length(10, 600);
  Store store;
  for (int32_t t = 0; t < n; ++t) store.add(first_year(rng), length(rng));
  return store;
}

// First years a permutation of 0..n-1, last years one of n..2n-1, paired at
// random: every first year and every last year distinct.
Store all_distinct(int32_t n) {
  std::mt19937_64 rng(99);
  std::vector<int32_t> firsts(static_cast<size_t>(n));
  std::vector<int32_t> lasts(static_cast<size_t>(n));
  std::iota(firsts.begin(), firsts.end(), 0);
  std::iota(lasts.begin(), lasts.end(), n);
  std::shuffle(firsts.begin(), firsts.end(), rng);
  std::shuffle(lasts.begin(), lasts.end(), rng);
  Store store;
  for (size_t t = 0; t < firsts.size(); ++t) store.add(firsts[t], lasts[t] - firsts[t] + 1);
  return store;
}

void run_report(benchmark::State& state, const Store& store) {
  SilentTerminal terminal;
  const auto files = recordio::make_system_file_system();
  recordio::Channels channels(terminal, *files);
  channels.attach(kReportChannel, std::make_unique<DiscardChannel>());
  for (auto _ : state) {
    stats::commint(channels, kCapacity, store.fyom, store.id, store.nval, store.n, kReportChannel);
  }
  state.counters["series"] = static_cast<double>(store.n);
}

void BM_CommintRealistic(benchmark::State& state) {
  run_report(state, realistic(static_cast<int32_t>(state.range(0))));
}
BENCHMARK(BM_CommintRealistic)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond);

void BM_CommintAllDistinct(benchmark::State& state) {
  run_report(state, all_distinct(static_cast<int32_t>(state.range(0))));
}
BENCHMARK(BM_CommintAllDistinct)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
