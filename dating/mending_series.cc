/*
 * Builds the series a mend would leave and scores it against a master. Each ring carries a written
 * value, which the mend puts out, and a searched one, which feeds the score. can_mend has to come
 * first, since mended reads the ring unchecked; mended_t then prepares and scores a mended copy,
 * leaving its source unchanged.
 */
#include "dating/mending_series.h"

#include <algorithm>
#include <cmath>

#include "dating/position_score.h"
#include "dating/spline.h"

namespace dating {

double neutral_width(std::span<const double> with_zero, size_t at) {
  const std::vector<double> others = smoothing_spline(with_zero);
  // The curve is linear in the widths, so with this ring at 0 it holds only the others' share. A
  // share of 0.9 and an own weight of 0.1 give 0.9 / 0.9 = 1.0, and the curve is then 0.9 + 0.1 *
  // 1.0 = 1.0 too.
  const double width = others[at] / (1.0 - own_weight(with_zero.size(), at));
  if (width > 0.0 && std::isfinite(width)) return width;
  double sum = 0.0;
  for (double v : with_zero) sum += v;
  return with_zero.size() > 1 ? sum / static_cast<double>(with_zero.size() - 1) : 1.0;
}

MendingSeries::MendingSeries(int32_t first_year, std::span<const double> values) : first_year_(first_year) {
  rings_.reserve(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    rings_.push_back({values[i], values[i], static_cast<int32_t>(int64_t{first_year} + static_cast<int64_t>(i)), false});
  }
}

bool MendingSeries::can_mend(MendKind kind, size_t at) const {
  if (at >= rings_.size() || rings_[at].mended) return false;
  if (kind == MendKind::insert) return true;
  return at >= 1 && !rings_[at - 1].mended && rings_[at - 1].written > 0.0 && rings_[at].written > 0.0;
}

std::vector<double> MendingSeries::searched() const {
  std::vector<double> v(rings_.size());
  std::transform(rings_.begin(), rings_.end(), v.begin(), [](const Ring& r) { return r.searched; });
  return v;
}

std::vector<double> MendingSeries::written() const {
  std::vector<double> v(rings_.size());
  std::transform(rings_.begin(), rings_.end(), v.begin(), [](const Ring& r) { return r.written; });
  return v;
}

// The last year stays and the first moves: five rings from 1900 become six from 1899 by an insert,
// or four from 1901 by a merge.
MendingSeries MendingSeries::mended(MendKind kind, size_t at) const {
  MendingSeries out;
  out.first_year_ = first_year_after(kind);
  const Ring moved{rings_[at].written, rings_[at].searched, rings_[at].file_year, true};
  std::vector<Ring> rings(rings_);
  rings[at] = moved;
  const Ring inserted{0.0, 0.0, rings_[at].file_year, true};
  out.rings_ = spliced(std::span<const Ring>(rings), kind, at, inserted, [](const Ring& a, const Ring& b) {
    return Ring{a.written + b.written, 0.0, b.file_year, true};
  });
  // The ring the mend makes, put in or merged, is the one at `made`.
  const size_t made = kind == MendKind::insert ? at + 1 : at - 1;
  // neutral_width needs a 0 at the ring it fills, and the new ring still holds one here.
  out.rings_[made].searched = neutral_width(out.searched(), made);
  return out;
}

std::optional<double> mended_t(const MendingSeries& series, MendKind kind, size_t at, int32_t shift,
                               const Master& master, int32_t min_overlap) {
  const MendingSeries after = series.mended(kind, at);
  const std::optional<PositionScore> score =
      score_at(prepare_series(after.first_year(), after.searched()), shift, master, min_overlap);
  return score ? std::optional<double>(score->t) : std::nullopt;
}

}  // namespace dating
