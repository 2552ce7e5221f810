#pragma once
// A way to run many pieces of one computation that do not depend on one
// another: each(k) for every k below count, each once, in any order and
// perhaps several at once. Dating holds no threads of its own (the page has
// one); whoever asks for a large computation hands in the way to run it.

#include <cstddef>
#include <functional>

namespace dating {

using EachIndex = std::function<void(size_t count, const std::function<void(size_t k)>& each)>;

// In turn, on the calling thread.
inline void each_in_turn(size_t count, const std::function<void(size_t k)>& each) {
  for (size_t k = 0; k < count; ++k) each(k);
}

}  // namespace dating
