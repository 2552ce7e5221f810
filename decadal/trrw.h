#pragma once
// trrw: reads and writes the series of a decadal file. "mr" and "ir" read a
// measurement or a chronology series from a channel, "mw" and "iw" write one.
// The end marker of the last measurement series read (999 for hundredths,
// -9999 for thousandths) is kept from call to call: it sets the unit in
// which measurement series are written.

#include <cstdint>
#include <string_view>

#include "decadal/decadal_lines.h"
#include "decadal/series_reader.h"
#include "decadal/series_slot.h"
#include "decadal/series_writer.h"
#include "recordio/channels.h"

namespace decadal {

class Trrw {
 public:
  explicit Trrw(recordio::Channels& channels) : channels_(channels) {}

  // Reads or writes the series of `slot` on `channel` as `mode` says (only
  // its first two characters count). Another mode reads nothing: the input
  // ends.
  void trrw(SeriesSlot slot, int32_t channel, std::string_view mode);

  // Whether the series read last had a line year out of sequence (the
  // console has been told): its rings may be misplaced, so it is no series
  // to date, nor one to build a master from.
  bool out_of_sequence() const { return reader_.out_of_sequence(); }
  // Whether tabs between its values moved them across the fixed fields (the
  // console has been told): no series to date either.
  bool tabs_move_values() const { return reader_.tabs_move_values(); }

  // The end marker of the last measurement series read, none before the
  // first: the unit of its values, and of those written.
  const RecordedEndMarker& end_marker() const { return end_marker_; }

  // Tells `listener` of every finding of the reading from now on; null, the
  // default, tells none.
  void listen(ReadListener* listener) { reader_.listen(listener); }

 private:
  recordio::Channels& channels_;
  RecordedEndMarker end_marker_;  // shared by the reader, which sets it, and the writer
  SeriesReader reader_{channels_, end_marker_};
  SeriesWriter writer_{channels_, end_marker_};
};

}  // namespace decadal
