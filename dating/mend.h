#pragma once
// A mend of a series whose outer end is right but which holds one ring too
// few or too many inside. Years are those of the series as it stands before
// the mend; the last year stays.
//   insert YEAR  the ring of YEAR is missing: a ring of YEAR is put in, and
//                the rings of YEAR and before move one year earlier;
//   merge YEAR   the rings of YEAR - 1 and YEAR are one ring (a false ring
//                split it): they become one ring of YEAR, and the rings
//                before move one year later.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace dating {

enum class MendKind { insert, merge };

// The word of a mend in a table of mends, a change log and a plot: "insert"
// or "merge".
std::string_view mend_word(MendKind kind);
// The mend a word names, if it names one.
std::optional<MendKind> parse_mend_word(std::string_view word);

struct Mend {
  MendKind kind = MendKind::insert;
  int32_t year = 0;
};

// A sequence after one mend at index `at` (the ring of the mend's year): an
// insert puts `inserted` after v[at], a merge makes v[at - 1] and v[at] one
// element, merge(v[at - 1], v[at]), at 1 <= at. The caller keeps `at` inside.
template <typename T, typename Merge>
std::vector<T> spliced(std::span<const T> v, MendKind kind, size_t at, const T& inserted, Merge merge) {
  std::vector<T> out;
  out.reserve(v.size() + 1);
  if (kind == MendKind::insert) {
    out.insert(out.end(), v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at + 1));
    out.push_back(inserted);
  } else {
    out.insert(out.end(), v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at - 1));
    out.push_back(merge(v[at - 1], v[at]));
  }
  out.insert(out.end(), v.begin() + static_cast<std::ptrdiff_t>(at + 1), v.end());
  return out;
}

// The values after one mend at value index `at` (the ring of the mend's
// year): an insert puts `inserted` after values[at], a merge makes
// values[at - 1] and values[at] one value, their sum, at 1 <= at. The caller
// keeps `at` inside the values.
std::vector<double> mended_values(std::span<const double> values, MendKind kind, size_t at, double inserted = 0.0);

}  // namespace dating
