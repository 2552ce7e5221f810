#include "decadal/datar.h"

namespace decadal {

// Placeholder until data blocks are read: the channel simply has no block.
void Datar::datar(std::span<char>, int32_t& nval, std::span<float>, int32_t&, int32_t, int32_t) { nval = -999; }

}  // namespace decadal
