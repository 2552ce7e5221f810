#pragma once
// What a span plot draws of each series: its years before and after, the
// place proposed for it, and the marks of doubt on its bar.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dating/mend.h"

namespace driver {

// Years of a series whose agreement with the master is in doubt: the lag
// it fits best at (0 when none fits better than where it stands) and the r
// there.
struct FlaggedSegment {
  int32_t first = 0;
  int32_t last = 0;
  int32_t lag = 0;
  double r = 0.0;
};

// A ring missing at the year (insert), or a false ring at the year, to be
// made one with its neighbour (merge), with the years to look at on the
// wood, the most likely first.
struct ProposedMend {
  int32_t year = 0;
  dating::MendKind kind = dating::MendKind::insert;
  std::vector<int32_t> looks = {};
};

struct SeriesSpan {
  std::string id;  // as shown, without its trailing blanks
  int32_t count = 0;
  int32_t old_first = 0;
  int32_t first = 0;  // after re-dating; the last year is recordio::last_year_of(first, count)
  std::optional<int32_t> proposed_first = std::nullopt;  // after dating: where the series would move
  std::vector<FlaggedSegment> flagged = {};              // at the years of the bar
  std::vector<ProposedMend> mends = {};
};

struct PlotInterval {
  int32_t first = 0;
  int32_t last = 0;
  int32_t series = 0;
};

}  // namespace driver
