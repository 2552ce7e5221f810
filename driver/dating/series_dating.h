#pragma once
// What dating found for one series of a file: its place against the master
// and its segment check at its present years.

#include "dating/placement.h"
#include "dating/segment_check.h"
#include "driver/run/file_series.h"

namespace driver {

struct SeriesDating : SeriesExtent {
  dating::Placement placement;
  dating::SegmentReport segments;  // each segment without its list of lags
  bool mean_curve = false;         // the spline was not positive somewhere: the mean was the curve
  bool flat = false;               // its values do not vary
  bool left_out = false;           // a series of the master of its name was left out of the master
};

}  // namespace driver
