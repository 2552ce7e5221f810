/*
 * Gives each allowed mend a rough score without detrending the series again. The index and curve
 * are worked out once; a mend is then a view of that index with one ring made, its model comes
 * from sums taken once over the index, and its pairs with the master are joined from the residual
 * sums of two neighbouring shifts. Those are built when first asked for and kept for later mends.
 */
#include "dating/mend_screen.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "dating/autoregression.h"
#include "dating/correlation.h"
#include "dating/detrend.h"
#include "dating/index_sums.h"
#include "dating/mended_index.h"
#include "dating/residual_sums.h"

namespace dating {
namespace {

// The series as dating detrends it: its values, its index and its curve.
struct Base {
  std::vector<double> values, index, curve;
  bool flat = false;
};

// Also sets flat for values that are not finite or a curve of another length; index is then empty,
// so flat must be tested before index is read.
Base base_of(std::span<const double> values) {
  Base b;
  b.values.assign(values.begin(), values.end());
  b.flat = !std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
  if (b.flat) return b;
  DetrendCurve curve = detrend_curve(values);
  b.flat = curve.curve.size() != values.size();
  if (b.flat) return b;
  b.curve = std::move(curve.curve);
  b.index.resize(values.size());
  for (size_t i = 0; i < values.size(); ++i) b.index[i] = values[i] / b.curve[i];
  b.flat = without_variation(b.index);
  return b;
}

double made_index(const Base& b, MendKind kind, size_t at) {
  if (kind == MendKind::insert) return 0.0;
  const double curve = 0.5 * (b.curve[at - 1] + b.curve[at]);
  return curve > 0.0 ? (b.values[at - 1] + b.values[at]) / curve : 1.0;
}

std::optional<double> t_of(const PairSums& sums, int32_t min_overlap) {
  if (sums.n < std::max<int64_t>(min_overlap, 3)) return std::nullopt;
  const std::optional<double> r = pearson_r(sums);
  return r ? std::optional<double>(student_t(*r, sums.n)) : std::nullopt;
}

}  // namespace

std::vector<MendTrial> screen_mends(int32_t first_year, std::span<const double> values, std::span<const int32_t> shifts,
                                    const Master& master, int32_t min_overlap,
                                    const std::function<bool(MendKind, size_t)>& allowed, double least_t) {
  std::vector<MendTrial> trials;
  if (values.size() < 2 || master.present.size() != master.values.size()) return trials;
  const Base b = base_of(values);
  if (b.flat) return trials;
  // The running sums of every shift a year either side of those tried: the
  // rings before an insert at a shift move a year earlier, before a merge a
  // year later, where they are the rings of the shift a year off.
  std::map<int64_t, ResidualSums> sums;
  // A std::map keeps references to its entries valid while others are added, which the loop below
  // needs: it holds `before` while the next call may add an entry.
  const auto at_shift = [&](int64_t s) -> const ResidualSums& {
    const auto kept = sums.find(s);
    if (kept != sums.end()) return kept->second;
    return sums.try_emplace(s, b.index, first_year, static_cast<int32_t>(s), 0, master).first->second;
  };
  const IndexSums index_sums(b.index);
  for (size_t at = 1; at < values.size(); ++at) {
    for (const MendKind kind : {MendKind::insert, MendKind::merge}) {
      if (!allowed(kind, at)) continue;
      const MendedIndex mended{b.index, kind, at, made_index(b, kind, at)};
      const ArModel model = index_sums.mended_model(mended);
      for (const int32_t shift : shifts) {
        PairSums made;
        const ResidualSums& before = at_shift(int64_t{shift} + (kind == MendKind::insert ? -1 : 1));
        const PairSums all = mended_pairs(mended, model, before, at_shift(shift), made);
        const auto t = t_of(all, min_overlap);
        // Only t is tested, not placing, so least_t has to leave room for a placing that stands
        // higher: for a floor of 5, scored_mends passes 5 - 2 - 1 = 2.
        if (!t || *t < least_t) continue;
        const std::optional<double> placing = t_with_one_weighted(all, made, kMadeRingWeight);
        trials.push_back({kind, at, shift, *t, placing.value_or(*t)});
      }
    }
  }
  return trials;
}

}  // namespace dating
