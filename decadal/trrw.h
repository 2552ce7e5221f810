#pragma once
// trrw: reads and writes the series of a decadal file. "mr" and "ir" read a
// measurement or a chronology series from a channel, "mw" and "iw" write one.
// The end marker of the last measurement series read (999 for hundredths,
// -9999 for thousandths) is kept from call to call: it sets the unit in
// which measurement series are written.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "decadal/series_slot.h"
#include "recordio/channels.h"

namespace decadal {

class Trrw {
 public:
  explicit Trrw(recordio::Channels& channels);

  void trrw(SeriesSlot slot, int32_t channel, std::string_view mode);

  std::optional<int32_t> recorded_end_marker() const { return end_marker_; }

 private:
  // How one pass of a read call ended: with a series or the end signal, or
  // with a data block that had to be dropped, after which the call begins
  // again with the next line.
  enum class Pass { returned, block_dropped };

  void read_series(SeriesSlot slot, int32_t channel, bool chronology);
  Pass read_pass(SeriesSlot slot, int32_t channel, bool chronology, bool store_counts);
  Pass hand_over_to_datar(SeriesSlot slot, int32_t channel, std::string_view line);
  void write_measurement(const SeriesSlot& slot, int32_t channel);
  void write_chronology(const SeriesSlot& slot, int32_t channel);

  recordio::Channels& channels_;
  std::optional<int32_t> end_marker_;
  std::array<char, 80> line_buffer_;  // the line handed to datar
};

}  // namespace decadal
