#include "dating/reference_master.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "dating/prepared_series.h"
#include "same_master.h"
#include "synthetic.h"

namespace {

using dating::Master;
using dating::Misreading;
using dating::ReferenceMaster;
using dating::SeriesAsRead;

constexpr double kRounding = 1e-9;

struct NamedWidths {
  std::string id;
  int32_t first_year = 0;
  std::vector<double> widths;
  Misreading misreading = Misreading::none;
};

// Trees of one climate under names, two of them sharing one; a tree of one
// width that never varies; and two whose values may be misread, whose widths,
// of another climate, would show in any master they entered.
std::vector<NamedWidths> collection() {
  const std::vector<double> climate = dating_testing::normals(41, 600);
  std::vector<NamedWidths> trees;
  const char* names[] = {"A", "B", "C", "B", "D", "E"};
  for (size_t k = 0; k < 6; ++k) {
    trees.push_back({names[k], 1400 + 40 * static_cast<int32_t>(k),
                     dating_testing::ring_widths(climate, 40 * k, 260, 700 + static_cast<uint32_t>(k))});
  }
  trees.push_back({"F", 1500, std::vector<double>(120, 1.25)});
  const std::vector<double> other_climate = dating_testing::normals(42, 200);
  trees.push_back({"T", 1450, dating_testing::ring_widths(other_climate, 0, 200, 801), Misreading::tabs});
  trees.push_back({"S", 1460, dating_testing::ring_widths(other_climate, 0, 200, 802), Misreading::out_of_sequence});
  return trees;
}

std::vector<SeriesAsRead> as_read(const std::vector<NamedWidths>& trees) {
  std::vector<SeriesAsRead> series;
  for (const NamedWidths& t : trees) series.push_back({t.id, t.first_year, t.widths, t.misreading});
  return series;
}

// The master of the trees read as meant but those named `left_out`, built anew.
Master master_of_others(const std::vector<NamedWidths>& trees, const std::string& left_out) {
  std::vector<dating::PreparedSeries> others;
  for (const NamedWidths& t : trees) {
    if (t.misreading == Misreading::none && t.id != left_out)
      others.push_back(dating::prepare_read_series(t.first_year, t.widths));
  }
  return dating::MeasurementMaster(others).master();
}

TEST(ReferenceMaster, ASeriesMeetsTheMasterWithoutEveryNamesake) {
  const std::vector<NamedWidths> trees = collection();
  const ReferenceMaster reference = ReferenceMaster::of_measurements(as_read(trees));
  EXPECT_EQ(reference.whole().values, master_of_others(trees, "").values);
  EXPECT_EQ(reference.left_out().flat, 1);
  EXPECT_EQ(reference.left_out().tabs, 1);
  EXPECT_EQ(reference.left_out().out_of_sequence, 1);
  for (const std::string id : {"A", "B", "E"}) {
    Master without;
    EXPECT_TRUE(reference.has_series(id));
    dating_testing::expect_same_master(reference.master_for(id, without), master_of_others(trees, id), kRounding, 0);
  }
  // A flat series has no say in the master, but it is one of its series.
  EXPECT_TRUE(reference.has_series("F"));
  for (const std::string id : {"T", "S", "nobody", ""}) {
    Master without;
    EXPECT_FALSE(reference.has_series(id)) << id;
    EXPECT_EQ(&reference.master_for(id, without), &reference.whole()) << id;
    EXPECT_TRUE(without.values.empty()) << id;
  }
}

TEST(ReferenceMaster, AChronologyNamesNoSeries) {
  const std::vector<double> index = dating_testing::ring_widths(dating_testing::normals(5, 300), 0, 300, 11);
  const ReferenceMaster reference = ReferenceMaster::of_chronology(1600, index);
  EXPECT_EQ(reference.whole().values, dating::chronology_master(1600, index).values);
  Master without;
  EXPECT_FALSE(reference.has_series(""));
  EXPECT_EQ(&reference.master_for("", without), &reference.whole());
}

// Series dated on several threads ask for their masters at once: each gets
// the one it would alone.
TEST(ReferenceMaster, SeriesOnSeveralThreadsEachGetTheirOwnMaster) {
  const std::vector<NamedWidths> trees = collection();
  const ReferenceMaster reference = ReferenceMaster::of_measurements(as_read(trees));
  const std::vector<std::string> ids = {"A", "B", "C", "D", "E", "nobody"};
  std::vector<std::vector<double>> alone;
  for (const std::string& id : ids) {
    Master without;
    alone.push_back(reference.master_for(id, without).values);
  }
  std::vector<int> wrong(ids.size(), 0);
  std::vector<std::thread> threads;
  for (size_t k = 0; k < ids.size(); ++k) {
    threads.emplace_back([&, k] {
      for (int round = 0; round < 20; ++round) {
        Master without;
        wrong[k] += reference.master_for(ids[k], without).values != alone[k];
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong, std::vector<int>(ids.size(), 0));
}

}  // namespace
