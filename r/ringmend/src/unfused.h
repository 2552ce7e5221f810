// Single precision is part of Ringmend's results: every float step is
// rounded on its own, so no multiply-add may be fused into one. The pragma
// that says so to the compiler stands first in every file compiled here,
// before any code, in place of a compiler flag.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#elif defined(__GNUC__)
#pragma GCC optimize("fp-contract=off")
#endif
