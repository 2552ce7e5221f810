#include "stats/work_record.h"

#include <cassert>
#include <span>

#include "recordio/layout.h"
#include "recordio/record_reader.h"
#include "recordio/record_writer.h"
#include "recordio/text_record.h"
#include "recordio/year_arithmetic.h"

namespace stats {

using namespace recordio;

namespace {

// Spans exactly the record's 40 columns; the trailing skip leaves blanks.
const Layout kWorkRecordOut =
    layout(integer(5), integer(5), integer(5), integer(5), integer(5), skip(2), text(8), skip(5));

// The last year twice (once for the list of distinct last years, once for the
// table of last years, as the report reads it), then the first year.
const Layout kWorkRecordIn = layout(integer(5), col(1), integer(5), col(16), integer(5));

}  // namespace

void write_work_record(WorkRecord& record, int32_t last_year, int32_t first_year, int32_t count,
                       int32_t series_in_report, const FixedText<8>& id) {
  TextRecord sink{std::span<char>(record)};
  [[maybe_unused]] const Result written = encode(kWorkRecordOut,
                                                 {Value(last_year), Value(wrap_sub(9000, first_year)), Value(count),
                                                  Value(first_year), Value(series_in_report), Value(id)},
                                                 sink);
  // Every field has its fixed width, so the one line always fits the record.
  assert(written.ok());
}

bool read_work_record(const WorkRecord& record, int32_t& last_year, int32_t& first_year) {
  int32_t last_seen = 0;
  int32_t last = 0;
  int32_t first = 0;
  // The record is one line and the layout never asks for a second, so only a
  // field that does not convert can stop the read.
  if (!decode_line(kWorkRecordIn, {last_seen, last, first}, view(record)).ok()) return false;
  last_year = last;
  first_year = first;
  return true;
}

}  // namespace stats
