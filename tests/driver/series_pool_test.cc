// The series of one file dated on several threads give what one thread
// gives: the pool hands the results back in the order the series came, with
// the first exception in that order, and whole runs of dating on threads
// write every file byte for byte as in turn.
#include "driver/against_master/series_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "dating/region.h"
#include "dating/region_file.h"
#include "driver/batch/console_report.h"
#include "driver/batch/each_file.h"
#include "driver/fronts/batch_command.h"
#include "driver/region_run.h"
#include "support/decadal_text.h"
#include "support/memory_file_system.h"
#include "support/string_streams.h"

namespace driver {
namespace {

HeldSeries held(int k) { return {"S" + std::to_string(k), 1000 + k, {}, dating::Misreading::none, true}; }

// A dating that takes longer for some series than for others, so that they
// end out of order on threads.
dating::SeriesDating slowly(const HeldSeries& s) {
  const int k = s.first_year - 1000;
  std::this_thread::sleep_for(std::chrono::microseconds((k * 37) % 11 * 100));
  if (k == 13 || k == 29) throw std::runtime_error("series " + std::to_string(k));
  dating::SeriesDating d;
  d.id = s.id;
  d.first_year = s.first_year;
  return d;
}

TEST(SeriesPool, GivesTheSeriesBackInTheOrderTheyCameAndTellsItsProgress) {
  for (const unsigned threads : {1u, 3u, 8u}) {
    SCOPED_TRACE(threads);
    SeriesPool pool(threads, [](const HeldSeries& s) {
      const int k = s.first_year - 1000;
      return k == 13 || k == 29 ? dating::SeriesDating{} : slowly(s);
    });
    for (int k = 0; k < 40; ++k) pool.add(held(k));
    std::vector<size_t> told;
    const std::vector<dating::SeriesDating> dated = pool.finish([&](size_t n) { told.push_back(n); });
    ASSERT_EQ(dated.size(), 40u);
    for (int k = 0; k < 40; ++k) {
      const std::string id = k == 13 || k == 29 ? "" : "S" + std::to_string(k);
      EXPECT_EQ(dated[static_cast<size_t>(k)].id, id);
    }
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back(), 40u);
    for (size_t i = 1; i < told.size(); ++i) EXPECT_GE(told[i], told[i - 1]);
  }
}

TEST(SeriesPool, TheFirstExceptionInTheOrderOfTheSeriesComesOut) {
  for (const unsigned threads : {1u, 8u}) {
    SCOPED_TRACE(threads);
    try {
      SeriesPool pool(threads, [](const HeldSeries& s) {
        // Series 29 fails at once, 13 late: on threads 29 fails first.
        if (s.first_year - 1000 == 13) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return slowly(s);
      });
      for (int k = 0; k < 40; ++k) pool.add(held(k));
      pool.finish({});
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), "series 13");
    }
  }
}

TEST(SeriesPool, EachIndexIsTakenOnceOnAnyNumberOfThreads) {
  for (const unsigned threads : {1u, 4u, 16u}) {
    std::vector<std::atomic<int>> calls(1000);
    each_on_threads(calls.size(), threads, [&](size_t k) { ++calls[k]; });
    for (const std::atomic<int>& c : calls) EXPECT_EQ(c.load(), 1) << threads;
  }
  const auto seventh_fails = [](size_t k) {
    if (k == 7) throw std::runtime_error("seven");
  };
  EXPECT_THROW(each_on_threads(50, 4, seventh_fails), std::runtime_error);
}

// The region's trees and, beside them, trees with a ring lost or split at
// years inside and near either end, in whole thousandths.
std::string many_series() {
  std::string text = dating_testing::region_trees_file();
  for (uint32_t seed = 60; seed < 84; ++seed) {
    std::vector<double> w = driver_testing::in_thousandths(dating_testing::tree_widths(1100, 300, seed));
    const auto at = static_cast<size_t>(25 + (seed * 53) % 250);
    int32_t first = 1100;
    if (seed % 3 == 0) {
      w.erase(w.begin() + static_cast<std::ptrdiff_t>(at));
      ++first;
    } else if (seed % 3 == 1) {
      const double part = std::floor(w[at] * 400.0) / 1000.0;
      w[at] -= part;
      w.insert(w.begin() + static_cast<std::ptrdiff_t>(at), part);
      --first;
    }
    text += testing_support::measurement_text("T" + std::to_string(seed), first, w);
  }
  return text;
}

// One file's series on eight threads write every file of the run, and show
// every line, as one thread does: dated against itself and another master.
TEST(ThreadedDating, TheSeriesOfAFileOnThreadsWriteWhatOneThreadWrites) {
  const std::vector<std::vector<std::string>> works = {
      {"--date-against", "many.rwl", "--plot", "-v", "many.rwl"},
      {"--date-against", "trees.rwl", "--plot", "--floating", "many.rwl"},
  };
  for (const std::vector<std::string>& work : works) {
    SCOPED_TRACE(work[1]);
    std::vector<std::string> written;
    for (const char* jobs : {"1", "8"}) {
      testing_support::MemoryFileSystem files;
      files.add_file("many.rwl", many_series());
      files.add_file("trees.rwl", dating_testing::region_trees_file());
      std::vector<std::string_view> arguments{"--jobs", jobs};
      arguments.insert(arguments.end(), work.begin(), work.end());
      testing_support::StringStreams streams;
      ConsoleReport report(streams.streams());
      ASSERT_EQ(run_command_line(arguments, files, streams.streams(), report, FileTurns::on_threads), 0);
      std::string all = streams.out.text() + streams.err.text();
      for (const char* output : {"_dates.txt", "_dating.txt", "_mends.txt", "_spans.svg"}) {
        all += files.contents("many.rwl" + std::string(output));
      }
      written.push_back(all);
    }
    EXPECT_NE(written[0].find("to mend"), std::string::npos);
    EXPECT_EQ(written[1], written[0]);
  }
}

}  // namespace
}  // namespace driver
