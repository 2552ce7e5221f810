#pragma once
// Trees of the region as a file holds them, with a ring lost or split in
// two, and the search for mends run on them as dating runs it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "dating/mend_search.h"
#include "dating/placement.h"
#include "dating/prepared_series.h"
#include "region.h"

namespace dating_testing {

// A tree of the region as a file holds it: its rings, and the year of its first.
struct Tree {
  int32_t first_year = 0;
  std::vector<double> widths;
  int32_t last_year() const { return first_year + static_cast<int32_t>(widths.size()) - 1; }
};

inline Tree grown(int32_t first_year, size_t years, uint32_t seed) {
  return {first_year, tree_widths(first_year, years, seed)};
}

// Dated by its outermost ring once the ring of `year` is lost (an insert there mends it).
inline Tree losing(Tree tree, int32_t year) {
  tree.widths.erase(tree.widths.begin() + (year - tree.first_year));
  ++tree.first_year;
  return tree;
}

// The same with the ring of `year` measured as two (a merge there mends it).
inline Tree splitting(Tree tree, int32_t year) {
  const auto at = static_cast<size_t>(year - tree.first_year);
  const double whole = tree.widths[at];
  tree.widths[at] = 0.4 * whole;
  tree.widths.insert(tree.widths.begin() + static_cast<std::ptrdiff_t>(at) + 1, 0.6 * whole);
  --tree.first_year;
  return tree;
}

// Dated as dating would, then searched from its best position.
inline dating::MendSearch searched(const Tree& tree) {
  const dating::Placement p =
      dating::place_series(dating::prepare_series(tree.first_year, tree.widths), region_master());
  return dating::search_mends(tree.first_year, tree.widths, region_master(),
                              p.has_best ? std::optional<int32_t>(p.shift) : std::nullopt);
}

}  // namespace dating_testing
