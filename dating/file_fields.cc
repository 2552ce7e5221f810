/*
 * Decides whether a file can write a ring width, checking a sum against the end marker before the
 * widest field.
 */
#include "dating/file_fields.h"

namespace dating {

HeldSum held_sum(int64_t sum, const FileFields& file) {
  if (sum == file.end_marker) return HeldSum::end_marker;
  if (sum > file.widest) return HeldSum::too_wide;
  return HeldSum::held;
}

bool holds_merge(int64_t earlier, int64_t later, const FileFields& file) {
  // Subtracting from widest, not adding, keeps the check from overflowing: with widest 999 and
  // earlier 600, a later of 400 exceeds 399.
  if (earlier < 0 || later < 0 || earlier > file.widest || later > file.widest - earlier) return false;
  return held_sum(earlier + later, file) == HeldSum::held;
}

}  // namespace dating
