#pragma once
// The write modes of trrw: "mw" writes a measurement series in the unit of the
// recorded end marker, "iw" a chronology with its sample counts, scaled down
// when its largest index would reach the filler.

#include <cstdint>

#include "decadal/decadal_lines.h"
#include "decadal/series_kind.h"
#include "decadal/series_slot.h"
#include "recordio/channels.h"

namespace decadal {

class SeriesWriter {
 public:
  // Measurement series are written in the unit of `end_marker`, as it stands
  // when they are written.
  SeriesWriter(recordio::Channels& channels, const RecordedEndMarker& end_marker)
      : channels_(channels), end_marker_(end_marker) {}

  // Writes the series of `slot` to `channel` as lines of `kind`; a series of
  // no values writes nothing. Changes nothing of the slot.
  void write(const SeriesSlot& slot, int32_t channel, SeriesKind kind);

 private:
  void write_measurement(const SeriesSlot& slot, int32_t channel);
  void write_chronology(const SeriesSlot& slot, int32_t channel);

  recordio::Channels& channels_;
  const RecordedEndMarker& end_marker_;
};

}  // namespace decadal
