/*
 * Compares the mends proposed for a planted series with the errors planted in it, and adds the
 * result to a running tally that is printed as a table row. count is called once a series: clean
 * ones are checked for false alarms only, while for the others owners ties each mend to an error,
 * count_error judges the errors, and the ring ids give the rings right before and after mending.
 * The fields of the tally only grow, so one tally serves one row.
 */
#include "mend_tally.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace mend_bench {
namespace {

constexpr int32_t kNear = 10;  // within 10 years

// A percentage, with 0 for an empty whole, as in a row where no error was planted.
double share(int64_t part, int64_t whole) {
  return whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0;
}

int32_t distance(int32_t a, int32_t b) { return std::abs(a - b); }

// The error each mend belongs to: the nearest.
std::vector<int> owners(const PlantedSeries& planted, const Outcome& outcome) {
  std::vector<int> owner;
  for (const ProposedMend& m : outcome.mends) {
    int best = 0;
    for (size_t e = 1; e < planted.errors.size(); ++e) {
      if (distance(m.year, planted.errors[e].year) < distance(m.year, planted.errors[static_cast<size_t>(best)].year)) {
        best = static_cast<int>(e);
      }
    }
    owner.push_back(best);
  }
  return owner;
}

void count_error(const PlantedError& error, const Outcome& outcome, const std::vector<int>& owner, int e,
                 Tally& tally) {
  ++tally.errors;
  std::vector<const ProposedMend*> its;
  for (size_t m = 0; m < outcome.mends.size(); ++m) {
    if (owner[m] == e) its.push_back(&outcome.mends[m]);
  }
  if (its.empty()) {
    ++tally.missed;
    // Counted within missed, not beside it: the error was pointed at but not mended.
    tally.said += std::any_of(outcome.said.begin(), outcome.said.end(), [&](const SaidError& s) {
      return s.look_first <= error.year && error.year <= s.look_last;
    });
    return;
  }
  // Two mends for one error are wrong even if one of them is exact.
  if (its.size() > 1 || its[0]->kind != error.kind) {
    ++tally.wrong;
    return;
  }
  const ProposedMend& m = *its[0];
  const int32_t d = distance(m.year, error.year);
  // These counts nest: 1 year off adds to within2 and within10, and 12 years off adds to none of
  // them, nor to missed or wrong.
  tally.exact += d == 0;
  tally.within2 += d <= 2;
  tally.within10 += d <= kNear;
  tally.in_span += m.look_first <= error.year && error.year <= m.look_last;
  const auto listed = std::find(m.looks.begin(), m.looks.end(), error.year);
  // The rank counts from 1, leaving 0 for a year not listed. Fifth and later places share the last
  // slot.
  const auto rank = listed == m.looks.end() ? 0 : listed - m.looks.begin() + 1;
  tally.listed += rank > 0;
  ++tally.ranks[std::min<std::ptrdiff_t>(rank, 5)];
}

}  // namespace

void count(const PlantedSeries& planted, const Outcome& outcome, Tally& tally) {
  ++tally.series;
  // Counted for clean series as well, since a series can be misdated without any mend.
  tally.moved += outcome.last_year != planted.true_last;
  if (planted.errors.empty()) {
    ++tally.clean;
    tally.false_alarms += !outcome.mends.empty();
    tally.said_clean += !outcome.said.empty();
    return;
  }
  const std::vector<int> owner = owners(planted, outcome);
  for (size_t e = 0; e < planted.errors.size(); ++e)
    count_error(planted.errors[e], outcome, owner, static_cast<int>(e), tally);
  for (size_t m = 0; m < outcome.mends.size(); ++m) {
    const ProposedMend& mend = outcome.mends[m];
    const PlantedError& its = planted.errors[static_cast<size_t>(owner[m])];
    // Judged by mend, not by error: one of the right kind 3 years off is far and yet within 10,
    // and one in the right year but of the wrong kind is far too.
    const bool near = its.kind == mend.kind && distance(mend.year, its.year) <= 2;
    tally.far += !near;
  }
  std::vector<dating::Mend> mends;
  for (const ProposedMend& m : outcome.mends) mends.push_back({m.kind, m.year});
  // Clean series have returned by now, so the shares of right rings cover only series with errors.
  tally.rings += static_cast<int64_t>(planted.ids.size());
  tally.right_before += right_rings(planted.ids, planted.true_last, planted.true_first);
  // Uses the last year the outcome gives, so good mends on a moved series still lose their rings.
  tally.right_after +=
      right_rings(mended_ids(planted.ids, planted.first_year, mends), outcome.last_year, planted.true_first);
}

std::string tally_heading() {
  return "| planting | way | errors (clean) | exact | within 2 | within 10 | missed (said) | wrong | far | moved | "
         "false alarms (said) | rings right before, after | true year listed (ranks 1-5) | in span |\n"
         "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
}

std::string tally_row(const std::string& planting, const std::string& way, const Tally& t) {
  char row[512];
  // The arguments follow the column order of tally_heading, and a change to one needs the other.
  // ranks[0] is not printed.
  std::snprintf(row, sizeof row,
                "| %s | %s | %d (%d) | %.0f%% | %.0f%% | %.0f%% | %d (%d) | %d | %d | %d | %d (%d) | %.1f%%, %.1f%% | "
                "%.0f%% (%d %d %d %d %d) | %.0f%% |\n",
                planting.c_str(), way.c_str(), t.errors, t.clean, share(t.exact, t.errors), share(t.within2, t.errors),
                share(t.within10, t.errors), t.missed, t.said, t.wrong, t.far, t.moved, t.false_alarms, t.said_clean,
                share(t.right_before, t.rings), share(t.right_after, t.rings), share(t.listed, t.errors), t.ranks[1],
                t.ranks[2], t.ranks[3], t.ranks[4], t.ranks[5], share(t.in_span, t.errors));
  return row;
}

}  // namespace mend_bench
