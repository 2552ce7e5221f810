#include "decadal/trrw.h"

namespace decadal {

Trrw::Trrw(recordio::Channels& channels) : channels_(channels) {}

void Trrw::trrw(SeriesSlot slot, int32_t channel, std::string_view mode) {
  const std::string_view m = mode.substr(0, 2);
  if (m == "mr") return read_series(slot, channel, false);
  if (m == "ir") return read_series(slot, channel, true);
  if (m == "mw") return write_measurement(slot, channel);
  if (m == "iw") return write_chronology(slot, channel);
  // A mode the procedure does not know reads nothing: the input simply ends.
  channels_.write(recordio::kConsole, recordio::layout(">> sbr trrw:  unknown mode, no series read"));
  slot.nval = kEndSignal;
  slot.nread = kEndSignal;
}

}  // namespace decadal
