#pragma once
// What a way of mending made of the planted series, counted as the mend
// benches report it.

#include <cstdint>
#include <string>
#include <vector>

#include "dating/mend.h"
#include "mend_planting.h"

namespace mend_bench {

// A mend proposed, with the years it gives to look at, best first.
struct ProposedMend {
  dating::MendKind kind = dating::MendKind::insert;
  int32_t year = 0;
  std::vector<int32_t> looks;  // the list of where to look
  int32_t look_first = 0;      // the span of years to look at
  int32_t look_last = 0;
};

// An error said to be there without a mend: the years to look between.
struct SaidError {
  int32_t look_first = 0;
  int32_t look_last = 0;
};

struct Outcome {
  std::vector<ProposedMend> mends;
  std::vector<SaidError> said;
  int64_t last_year = 0;  // the series' line in the dates table
};

struct Tally {
  int clean = 0, false_alarms = 0, said_clean = 0, series = 0, moved = 0;
  // Each mend is one of the error nearest it; an error with no mend is missed, one with a mend of
  // the other kind or more than one is wrong, and one with a mend of its kind is found that far off.
  int errors = 0, exact = 0, within2 = 0, within10 = 0, missed = 0, wrong = 0, listed = 0, in_span = 0;
  int far = 0;        // mends more than 2 years from every error, or of the wrong kind
  int said = 0;       // errors without a mend but said, their year between the years given
  int ranks[6] = {};  // ranks[r]: errors whose true year is r-th in the list (ranks[0]: not in it)
  int64_t rings = 0, right_before = 0, right_after = 0;
};

void count(const PlantedSeries& planted, const Outcome& outcome, Tally& tally);

// The heading and the rows of a table of tallies, one row a way of mending.
std::string tally_heading();
std::string tally_row(const std::string& planting, const std::string& way, const Tally& tally);

}  // namespace mend_bench
