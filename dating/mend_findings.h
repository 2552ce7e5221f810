#pragma once
// What the search for mends finds in a series: the mends it proposes, each
// with the years to look at on the wood, and the errors it locates near an
// end of the series without proposing a mend for them.

#include <cstdint>
#include <vector>

#include "dating/mend.h"
#include "dating/segment_check.h"

namespace dating {

// A year of the list of where to look, best first.
struct LookYear {
  int32_t year = 0;     // in the file's years
  double t = 0.0;       // of the series mended there, as written
  double master = 0.0;  // the master's value (its prewhitened index) in the year, 0 where it has none
  // The series' own rings there, each over its curve (1 a ring of the width
  // its years lead one to expect): the two a ring put in stands between,
  // the two a merge joins (narrow both, for a ring split in two).
  double earlier_ring = 0.0;
  double later_ring = 0.0;
};

struct FoundMend {
  Mend mend;                    // the most likely year, that of the file before any mend
  std::vector<LookYear> looks;  // at most five years, the first the mend's own: where to look on the wood
  // The run of years around it whose mends place it almost as well (see
  // mend_scoring.h), with none between that falls short: where it may lie.
  int32_t look_first = 0;
  int32_t look_last = 0;
  int32_t shift = 0;      // the mended series fits the master at its years moved by this
  double t_before = 0.0;  // of the series without this mend, the best of the positions tried
  double t_after = 0.0;   // of the series with it, as written: the t that decided the mend
  // Found together with the mend before it, the two of opposite kinds: the
  // rings between them stand a year off and neither mend alone raises t.
  // Their t before is that of the series without either, their t after with both.
  bool paired = false;
  // Fewer than min_part rings lie between the mend and an end of the series:
  // short segments there fit at lag 0 after it, and not a year either side.
  bool near_an_end = false;
  SegmentReport segments_after;  // of the series as written, at its mended years moved by shift
  // Segments flagged at lag -1 or +1 after the mends, farther than kFlagReach
  // years from this mend's year: they do not refuse it, and are said beside it.
  std::vector<Segment> flagged_apart;
};

// A flagged segment refuses a mend when it reaches within this many years of the mend's year.
inline constexpr int32_t kFlagReach = 50;

// The pith's end of a series (its first rings) and the bark's (its last).
enum class SeriesEnd { inner, outer };

// An error near an end that the search locates without proposing a mend:
// the rings between it and the end fit a year off against the rest, and
// short segments do not confirm where it lies, or it adds too little to t.
struct EndError {
  SeriesEnd end = SeriesEnd::outer;
  int32_t rings = 0;       // between the most likely year and the end
  int32_t late = 0;        // years those rings sit late against the rest of the series: 1, or -1 for early
  int32_t look_first = 0;  // where to look: from the earliest year listed to the series' last
  int32_t look_last = 0;   // year, or from its first year to the latest listed
  FoundMend likely;        // the mend that would right it, with its list of years and its t
};

struct MendSearch {
  std::vector<FoundMend> mends;      // in the order found; each later one on the series mended so far
  std::vector<EndError> end_errors;  // located near an end, not mended
  // The last year at which the mended series fits the master: its own last
  // year when its outer part fits where it stands. Without a mend, its own.
  int32_t last_year = 0;
};

}  // namespace dating
