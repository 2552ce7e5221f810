#pragma once
// The work record of the common-interval report (an entry of sqc, its work
// table): one 40-character text per series, laid out so that the order of the
// texts is the order in which the report takes the series, and read back for
// the years the search needs.
//
//   columns  1-5   last year
//            6-10  9000 minus the first year
//           11-15  value count
//           16-20  first year
//           21-25  number of series in the report
//           28-35  identifier
//
// A number that does not fit its 5 columns is written as five asterisks, and
// a year written so does not read back.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "recordio/fixed_text.h"

namespace stats {

inline constexpr size_t kWorkRecordLength = 40;
using WorkRecord = recordio::FixedText<kWorkRecordLength>;

// Fills `record` with the fields of one series; `last_year` is its first year
// plus its count minus 1, as the caller already has it.
void write_work_record(WorkRecord& record, int32_t last_year, int32_t first_year, int32_t count,
                       int32_t series_in_report, const recordio::FixedText<8>& id);

// Reads the last year (columns 1-5) and the first year (columns 16-20) back.
// False when either field does not read as an integer.
bool read_work_record(const WorkRecord& record, int32_t& last_year, int32_t& first_year);

// The report's order: descending by the texts, compared column by column as
// unsigned bytes. For years from 0 to 9000 this is the latest last year first,
// then the earliest first year; outside that range the text order rules.
inline bool ranks_before(const WorkRecord& a, const WorkRecord& b) {
  return std::memcmp(a.data(), b.data(), kWorkRecordLength) > 0;
}

}  // namespace stats
