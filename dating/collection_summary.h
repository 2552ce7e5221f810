#pragma once
// The summary of a collection checked against itself, the block a lab reads
// before the tables of each series: its size and span, how well its series
// agree (the series intercorrelation, dating's and the field's other, rbar
// and EPS), their mean sensitivity and memory, the rings of 0 and the
// outliers, and the master's own figures. Plain numbers; the report words
// them. Every series index in it is one into the series given.

#include <cstdint>
#include <span>
#include <vector>

#include "dating/correlation_choice.h"
#include "dating/expressed_signal.h"
#include "dating/master_statistics.h"
#include "dating/prepared_series.h"
#include "dating/rbar.h"
#include "dating/residual_outliers.h"
#include "dating/sample_depth.h"
#include "dating/series_statistics.h"
#include "dating/spread.h"
#include "dating/zero_rings.h"

namespace dating {

struct CollectionSummary {
  int32_t series = 0;
  int64_t rings = 0;       // widths, a ring of 0 among them
  int32_t first_year = 0;  // of the earliest width
  int32_t last_year = 0;   // of the latest
  double mean_length = 0.0;
  // Each series' residuals with the master of the others (dating's, by the
  // correlation chosen), and the spread of those r over the series.
  Intercorrelation intercorrelation;
  Spread intercorrelation_spread;
  Intercorrelation dplr_intercorrelation;  // dplr_intercorrelation.h: the field's other
  Spread dplr_intercorrelation_spread;
  Spread mean_sensitivity;             // sens1 of each series' widths, over the series
  Spread first_order_autocorrelation;  // of each series' widths
  Rbar rbar;                           // by the correlation chosen
  ExpressedSignal signal;              // EPS of rbar with the depth of series with a width
  SampleDepth with_width;              // the depth of the series with a width each year
  ZeroRings zero_rings;
  std::vector<ResidualOutlier> outliers;
  MasterStatistics master;  // its depth is that of the series in the master
};

// `read[k]` (as read_values gives them) and `prepared[k]` are of the same series.
// Its dearest parts (rbar and the field's intercorrelation) run on `each`.
CollectionSummary summarize_collection(std::span<const ReadValues> read, std::span<const PreparedSeries> prepared,
                                       Correlation how = Correlation::pearson, const EachIndex& each = each_in_turn);

}  // namespace dating
