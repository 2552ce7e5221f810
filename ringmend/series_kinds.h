#pragma once
// The library's kinds as the reader's and back.

#include "decadal/series_kind.h"
#include "ringmend/ringmend.h"

namespace ringmend {

inline decadal::SeriesKind series_kind(Kind kind) {
  return kind == Kind::chronology ? decadal::SeriesKind::chronology : decadal::SeriesKind::measurement;
}

inline Kind kind_of(decadal::SeriesKind kind) {
  return kind == decadal::SeriesKind::chronology ? Kind::chronology : Kind::measurement;
}

}  // namespace ringmend
