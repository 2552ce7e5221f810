/*
 * Copies one line into memory the caller owns, and from then on refuses any other.
 */
#include "recordio/text_record.h"

#include <algorithm>

namespace recordio {

Result TextRecord::put_line(std::string_view line, bool /*end_line*/) {
  if (written_) return Result::failure(kPastEndOfRecord);
  // Set before the length check, so a line refused as too long still uses up the record.
  written_ = true;
  if (line.size() > text_.size()) return Result::failure(kRecordTooLong);
  std::copy(line.begin(), line.end(), text_.begin());
  std::fill(text_.begin() + static_cast<std::ptrdiff_t>(line.size()), text_.end(), ' ');
  return Result::completed();
}

}  // namespace recordio
