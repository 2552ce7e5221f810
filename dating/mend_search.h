#pragma once
// The search of a series for the ring that is missing or false inside it.
//
// Every ring is tried as the place of a missing ring (insert) and of a false
// one (merge), and each mended series is scored against the master (which
// should be the master without the series) by the t of dating: spline,
// prewhitening, Pearson at the position. While searching the ring a mend
// makes, put in or merged, takes a neutral width (an index of 1, the value of
// its curve), so that only the alignment counts.
// The series is tried where it stands, and, when the caller gives one, at its
// best position, each also one year either side: a mend keeps the last year,
// so a series whose longer inner part fits elsewhere is mended where its
// outer part fits. A mend is proposed when it raises t above the best of the
// unmended series at those positions by min_gain: of the mends whose t stands
// near the best, the one whose t averaged with its neighbours' is highest,
// the most likely year. The search then goes on on the mended series, for a
// second error, one year either side of where the first was found. The mends
// proposed are those up to the last that leaves no segment flagged at lag -1
// or +1.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "dating/master.h"
#include "dating/mend.h"
#include "dating/placement.h"
#include "dating/segment_check.h"

namespace dating {

struct MendSettings {
  double min_gain = 1.5;    // t that the best mend must add
  double near_t = 1.0;      // the years whose t is within this of the best are where to look
  int32_t max_mends = 4;    // errors searched for in one series
  int32_t min_overlap = DatingSettings{}.min_overlap;  // years in common for a t, as dating's
  // Rings a mend must leave on either side of it, moved and kept: a shorter
  // part holds no segment to check its new years by, and the rings near the
  // ends of real series (the pith's, the bark's) fit less well anyway.
  int32_t min_part = 50;
  SegmentSettings segments;
};

struct FoundMend {
  Mend mend;               // the most likely year, that of the file before any mend
  int32_t look_first = 0;  // the run of years around it whose mend stands within near_t of it, in
  int32_t look_last = 0;   // the file's years: where to look on the wood
  int32_t shift = 0;       // the mended series fits the master at its years moved by this
  double t_before = 0.0;   // of the series before this mend, the best of the positions tried
  double t_search = 0.0;   // of the mended series with the ring the mend makes neutral
  double t_after = 0.0;    // of the mended series as the mend writes it (a ring put in of 0, a merged one the sum)
  SegmentReport segments_after;  // of the series as written, at its mended years moved by shift
};

struct MendSearch {
  std::vector<FoundMend> mends;  // in the order found; each later one on the series mended so far
  // The last year at which the mended series fits the master: its own last
  // year when its outer part fits where it stands. Without a mend, its own.
  int32_t last_year = 0;
};

// `values[i]` belongs to first_year + i, as dating reads them. `best_shift`
// is the series' best whole position (from place_series), when it has one.
MendSearch search_mends(int32_t first_year, std::span<const double> values, const Master& master,
                        std::optional<int32_t> best_shift = std::nullopt, const MendSettings& settings = {});

// The mends of a search alone, in the order found, as apply_mends takes them.
std::vector<Mend> mends_of(const MendSearch& search);

}  // namespace dating
