#pragma once
// What dating found for one series of a file: its place against the master
// and its segment check at its present years.

#include <cstdint>
#include <string>

#include "dating/placement.h"
#include "dating/segment_check.h"

namespace driver {

struct SeriesDating {
  std::string id;  // without blanks at either end
  int32_t first_year = 0;
  int32_t count = 0;
  dating::Placement placement;
  dating::SegmentReport segments;  // each segment without its list of lags
  bool mean_curve = false;         // the spline was not positive somewhere: the mean was the curve
  bool flat = false;               // its values do not vary
  bool left_out = false;           // a series of the master of its name was left out of the master

  int32_t last_year() const { return static_cast<int32_t>(int64_t{first_year} + count - 1); }
};

}  // namespace driver
