/*
 * Checks how prepared series combine into a master, by the biweight of each year's residuals, with
 * years no series covers marked absent. The tests go from residuals set by hand, through leaving
 * one series out, to the helpers that read a master and the master made from a single chronology.
 */
#include "dating/master.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "dating/biweight.h"
#include "same_master.h"
#include "synthetic.h"

namespace {

using dating::Master;
using dating::MeasurementMaster;
using dating::PreparedSeries;

// Residuals given directly, so the master can be checked year by year.
PreparedSeries residuals_at(int32_t first_year, std::vector<double> residuals) {
  PreparedSeries s;
  s.first_year = first_year;
  // Counted before the residuals are moved out, which leaves nothing here to count.
  s.count = static_cast<int32_t>(residuals.size());
  s.residuals = std::move(residuals);
  return s;
}

TEST(MeasurementMaster, BiweightOfEachYearWithGapsBetweenSeries) {
  std::vector<PreparedSeries> series = {
      residuals_at(1900, {1.0, 2.0, 3.0}),
      residuals_at(1901, {4.0, 5.0}),
      residuals_at(1906, {7.0}),
      residuals_at(1850, {9.0, 9.0}),
  };
  series[3].flat = true;  // takes no part
  const MeasurementMaster master(series);
  const Master& m = master.master();
  EXPECT_EQ(m.first_year, 1900);
  // 1901 is the middle of 2 and 4, 1902 of 3 and 5; 1903 to 1905 have no series and hold 0, which
  // only present tells from a real 0.
  EXPECT_EQ(m.values, (std::vector<double>{1.0, 3.0, 4.0, 0.0, 0.0, 0.0, 7.0}));
  EXPECT_EQ(m.present, (std::vector<uint8_t>{1, 1, 1, 0, 0, 0, 1}));
}

TEST(MeasurementMaster, WithoutOneSeriesIsTheMasterOfTheOthers) {
  const std::vector<PreparedSeries> series = dating_testing::prepared_trees(1, 8, 30, 150, 1500);
  const MeasurementMaster all(series);
  for (size_t k : {size_t{0}, size_t{3}, size_t{7}}) {
    std::vector<PreparedSeries> others = series;
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(k));
    const Master expected = MeasurementMaster(others).master();
    const Master without = all.without(k);
    // The span stays that of all the series, whichever is left out; the master of the others may
    // start later or end sooner.
    ASSERT_EQ(without.first_year, all.master().first_year);
    ASSERT_EQ(without.values.size(), all.master().values.size());
    dating_testing::expect_same_master(without, expected, 0.0, k);
  }
  // An index one past the last series leaves nothing out.
  EXPECT_EQ(all.without(series.size()).values, all.master().values);
}

// Only the years with values count, and a gap's value is no value.
TEST(Master, YearsWithValuesAndWhetherTheyVary) {
  struct Case {
    std::vector<double> values;
    std::vector<uint8_t> present;
    int32_t years_with_values;
    bool varies;
  };
  // A 0.0 with present 0 must not count: 2.0, 0.0, 2.0 has two years with values and does not
  // vary.
  const Case cases[] = {
      {{}, {}, 0, false},
      {{2.0}, {1}, 1, false},
      {{2.0, 0.0, 2.0}, {1, 0, 1}, 2, false},
      {{2.0, 0.0, 2.5}, {1, 0, 1}, 2, true},
      {{0.0, 2.0, 0.0}, {0, 1, 0}, 1, false},
      {{-1.0, 1.0}, {1, 1}, 2, true},
  };
  for (const Case& c : cases) {
    const Master m{1900, c.values, c.present};
    EXPECT_EQ(dating::years_with_values(m), c.years_with_values) << c.values.size();
    EXPECT_EQ(dating::varies(m), c.varies) << c.values.size();
  }
}

TEST(ChronologyMaster, IsTheIndexPreparedAsASeries) {
  const std::vector<double> index = dating_testing::ring_widths(dating_testing::normals(2, 300), 0, 300, 9);
  const PreparedSeries prepared = dating::prepare_series(1700, index);
  const Master m = dating::chronology_master(1700, index);
  // The master starts later than the index by the order of the preparation, and has no gaps after
  // that.
  EXPECT_EQ(m.first_year, 1700 + prepared.order);
  EXPECT_EQ(m.values, prepared.residuals);
  EXPECT_EQ(m.present, std::vector<uint8_t>(prepared.residuals.size(), 1));
}

}  // namespace
