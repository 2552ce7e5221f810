#include "dating/mending_series.h"

#include <algorithm>


namespace dating {

MendingSeries::MendingSeries(int32_t first_year, std::span<const double> values) : first_year_(first_year) {
  rings_.reserve(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    rings_.push_back({values[i], static_cast<int32_t>(int64_t{first_year} + static_cast<int64_t>(i))});
  }
}

bool MendingSeries::can_mend(MendKind kind, size_t at, const std::optional<ValueLimits>& limits) const {
  if (at >= rings_.size() || rings_[at].mended) return false;
  if (kind == MendKind::insert) return true;
  if (at < 1 || rings_[at - 1].mended) return false;
  const double earlier = rings_[at - 1].value, later = rings_[at].value;
  return earlier > 0.0 && later > 0.0 && holds_merge(earlier, later, limits);
}

std::vector<double> MendingSeries::values() const {
  std::vector<double> v(rings_.size());
  std::transform(rings_.begin(), rings_.end(), v.begin(), [](const Ring& r) { return r.value; });
  return v;
}

std::optional<size_t> MendingSeries::ring_of(int32_t file_year) const {
  for (size_t i = 0; i < rings_.size(); ++i) {
    if (rings_[i].file_year == file_year && !rings_[i].made) return i;
  }
  return std::nullopt;
}

MendingSeries MendingSeries::mended(MendKind kind, size_t at) const {
  MendingSeries out;
  out.first_year_ = first_year_after(kind);
  std::vector<Ring> rings(rings_);
  rings[at].mended = true;
  const Ring inserted{0.0, rings_[at].file_year, true, true};
  out.rings_ = spliced(std::span<const Ring>(rings), kind, at, inserted,
                       [](const Ring& a, const Ring& b) { return Ring{a.value + b.value, b.file_year, true, true}; });
  return out;
}

}  // namespace dating
