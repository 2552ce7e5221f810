/*
 * Keeps a series as rings that carry their year in the file, so a mend can be named by that year
 * however often places shift. A mend builds a new series and leaves the old one as it was;
 * mended() does not check `at`, so can_mend() or ring_of() must vouch for it first.
 */
#include "dating/mending_series.h"

#include <algorithm>

namespace dating {

MendingSeries::MendingSeries(int32_t first_year, std::span<const double> values, const std::optional<FileFields>& file)
    : first_year_(first_year), limits_(file) {
  rings_.reserve(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    const int32_t year = recordio::wrap_add(first_year, static_cast<int32_t>(i));
    // A ring whose field is not given is held as a mark: nothing is merged with it.
    const int64_t field = !file ? 0 : i < file->fields.size() ? file->fields[i] : -1;
    rings_.push_back({values[i], year, false, false, field});
  }
  // Each ring now holds its own field; the list would no longer match the rings once a mend moves
  // them.
  if (limits_) limits_->fields = {};
}

bool MendingSeries::can_mend(MendKind kind, size_t at) const {
  if (at >= rings_.size() || rings_[at].mended) return false;
  if (kind == MendKind::insert) return true;
  if (at < 1 || rings_[at - 1].mended) return false;
  const Ring& earlier = rings_[at - 1];
  const Ring& later = rings_[at];
  return earlier.value > 0.0 && later.value > 0.0 && (!limits_ || holds_merge(earlier.field, later.field, *limits_));
}

std::vector<double> MendingSeries::values() const {
  std::vector<double> v(rings_.size());
  std::transform(rings_.begin(), rings_.end(), v.begin(), [](const Ring& r) { return r.value; });
  return v;
}

// A ring put in shares its file year with the ring it follows, so made rings are passed over.
// After 1899 and 1900 are merged, neither year is found.
std::optional<size_t> MendingSeries::ring_of(int32_t file_year) const {
  for (size_t i = 0; i < rings_.size(); ++i) {
    if (rings_[i].file_year == file_year && !rings_[i].made) return i;
  }
  return std::nullopt;
}

// The last year stays fixed and the first moves: 50 rings from 1900 to 1949 become 51 from 1899
// after an insert, or 49 from 1901 after a merge.
MendingSeries MendingSeries::mended(MendKind kind, size_t at) const {
  MendingSeries out;
  out.first_year_ = first_year_after(kind);
  out.limits_ = limits_;
  std::vector<Ring> rings(rings_);
  rings[at].mended = true;
  const Ring inserted{0.0, rings_[at].file_year, true, true, 0};
  out.rings_ = spliced(std::span<const Ring>(rings), kind, at, inserted, [](const Ring& a, const Ring& b) {
    return Ring{a.value + b.value, b.file_year, true, true, a.field + b.field};
  });
  return out;
}

}  // namespace dating
