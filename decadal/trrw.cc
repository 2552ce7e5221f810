#include "decadal/trrw.h"

namespace decadal {

void Trrw::trrw(SeriesSlot slot, int32_t channel, std::string_view mode) {
  const std::string_view m = mode.substr(0, 2);
  for (const SeriesKind kind : {SeriesKind(SeriesKind::measurement), SeriesKind(SeriesKind::chronology)}) {
    if (m == kind.read_mode()) return reader_.read(slot, channel, kind);
    if (m == kind.write_mode()) return writer_.write(slot, channel, kind);
  }
  // A mode the procedure does not know reads nothing: the input simply ends.
  reader_.unknown_mode(channel);
  slot.nval = kEndSignal;
  slot.nread = kEndSignal;
}

}  // namespace decadal
