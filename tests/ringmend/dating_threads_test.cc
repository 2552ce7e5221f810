// Two datings at once against one master, on two threads: each gives what it
// gives alone. The file is dated against itself, so that every series meets
// the master without its namesake, which the master makes on demand.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "ringmend/program_run.h"
#include "ringmend/ringmend.h"

namespace ringmend {
namespace {

using ringmend_testing::example_file;

// The figures of a dating that a thread could spoil.
std::vector<double> figures(const Dating& d) {
  std::vector<double> all;
  for (const PlacementRow& p : d.placements) {
    all.insert(all.end(), {p.r_now.value_or(-9), p.r.value_or(-9), p.t.value_or(-9), p.z.value_or(-9)});
  }
  for (const SegmentRow& g : d.segments) all.push_back(g.r);
  for (const MendRow& m : d.mends) all.insert(all.end(), {m.t_before, m.t_after, double(m.mend.year)});
  all.push_back(d.summary->intercorrelation.value_or(-9));
  return all;
}

TEST(DatingThreads, TwoAtOnceGiveWhatEachGivesAlone) {
  const std::vector<Series> region = read_file(example_file("region.rwl").string()).series;
  const std::vector<Series> oak = read_file(example_file("oak.rwl").string()).series;
  std::vector<Series> both = region;
  both.insert(both.end(), oak.begin(), oak.end());
  const MasterBuild built = build_master(region, Kind::measurement, "region.rwl", 50);
  ASSERT_TRUE(built.master);
  DatingSettings settings;
  settings.summary = true;
  const std::vector<double> alone_region = figures(date_series(region, Kind::measurement, *built.master, settings));
  const std::vector<double> alone_both = figures(date_series(both, Kind::measurement, *built.master, settings));
  std::vector<double> first;
  std::vector<double> second;
  std::thread one([&] { first = figures(date_series(region, Kind::measurement, *built.master, settings)); });
  std::thread two([&] { second = figures(date_series(both, Kind::measurement, *built.master, settings)); });
  one.join();
  two.join();
  EXPECT_EQ(first, alone_region);
  EXPECT_EQ(second, alone_both);
}

}  // namespace
}  // namespace ringmend
