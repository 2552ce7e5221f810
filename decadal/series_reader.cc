// The read modes of trrw: one series of a measurement ("mr") or chronology
// ("ir") file per call.
#include <algorithm>
#include <string>

#include "decadal/datar.h"
#include "decadal/decadal_lines.h"
#include "decadal/trrw.h"
#include "recordio/record_reader.h"
#include "recordio/year_arithmetic.h"

namespace decadal {
namespace {

using recordio::Outcome;

constexpr int32_t kMaxTextLines = 25;

// A line of blanks and control characters (an old editor's end-of-file mark,
// say) carries nothing: it would open a series of zeros dated year 0.
bool carries_nothing(std::string_view line) {
  return std::all_of(line.begin(), line.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

bool first_six_are_stars(const SeriesId& id) { return std::string_view(id.data(), 6) == "******"; }

}  // namespace

void Trrw::read_series(SeriesSlot slot, int32_t channel, bool chronology) {
  recordio::assign_text(slot.extid, "");
  const bool store_counts = chronology && !first_six_are_stars(slot.id);
  slot.nread = recordio::wrap_add(std::max(slot.nread, 0), 1);
  while (read_pass(slot, channel, chronology, store_counts) == Pass::block_dropped) {
  }
}

Trrw::Pass Trrw::read_pass(SeriesSlot slot, int32_t channel, bool chronology, bool store_counts) {
  slot.nval = 0;
  int32_t text_lines = 0;
  int32_t data_lines = 0;

  DecadalLine fields;
  for (;;) {
    std::string_view line;
    // Only the true end of the file ends the input: a read error of the
    // system ends the run with the failure report.
    if (channels_.read_line(channel, line, recordio::kEndBranch) != Outcome::completed) break;
    line = line.substr(0, kLineWidth);

    if (slot.nval == 0 && line.size() == kLineWidth && line[kLineWidth - 1] == '#')
      return hand_over_to_datar(slot, channel, line);
    if (carries_nothing(line)) continue;

    const bool converted = chronology ? decode_chronology_line(line, fields)
                                      : decode_measurement_line(line, fields, slot.extid);
    if (!converted) {
      if (++text_lines > kMaxTextLines) channels_.stop("sbr trrw:  over 25 text lines");
      continue;
    }
    if (++data_lines == 1) {
      slot.id = fields.id;
      slot.fyom = fields.year;
    }
    const int32_t d = decade_position(fields.year);
    const int32_t first = data_lines > 1 ? 0 : chronology ? d : 0;
    const int32_t last = data_lines > 1 || chronology ? kFieldsPerLine : kFieldsPerLine - d;
    for (int32_t j = first; j < last; ++j) {
      const int32_t field = chronology ? fields.index(j) : fields.value(j);
      if (chronology ? field >= kChronologyEnd : field == kMarkerHundredths) {
        if (!chronology) end_marker_ = kMarkerHundredths;
        return Pass::returned;
      }
      if (!chronology && field == kMarkerThousandths) {
        end_marker_ = kMarkerThousandths;
        for (int32_t i = 0; i < slot.nval; ++i) slot.values[i] *= 0.1f;
        return Pass::returned;
      }
      if (slot.nval >= kValueCapacity) {
        channels_.stop("sbr trrw:  over 5000 values in series " + std::string(recordio::trim_trailing(recordio::view(slot.id))));
      }
      slot.values[slot.nval] = static_cast<float>(field) * (chronology ? 0.001f : 0.01f);
      if (chronology && store_counts) slot.depth[slot.nval] = fields.count(j);
      ++slot.nval;
    }
  }
  // The input has ended; a series begun but not closed by a marker is lost
  // with it, and the user is told.
  if (data_lines > 0 && !recordio::trim_trailing(recordio::view(slot.id)).empty()) {
    channels_.write(recordio::kConsole, kNoEndMarkerMessage, {recordio::trim_trailing(recordio::view(slot.id))});
  }
  slot.nval = kEndSignal;
  slot.nread = kEndSignal;
  return Pass::returned;
}

// The line with "#" in column 80 opens a data block: datar reads it again and
// the rest of the block. A block whose values did not all come is dropped
// whole rather than written with values that are not its own.
Trrw::Pass Trrw::hand_over_to_datar(SeriesSlot slot, int32_t channel, std::string_view line) {
  channels_.step_back(channel);
  std::copy(line.begin(), line.end(), line_buffer_.begin());
  std::fill(line_buffer_.begin() + static_cast<std::ptrdiff_t>(line.size()), line_buffer_.end(), ' ');
  int32_t count = 0;
  int32_t first_year = slot.fyom;
  const BlockRead block = datar(channels_, line_buffer_, count, slot.values, first_year, channel, kLineWidth);
  const std::string_view block_id(line_buffer_.data(), slot.id.size());
  switch (block) {
    case BlockRead::broken:
      channels_.write(recordio::kConsole, kDroppedBlockMessage, {recordio::trim_trailing(block_id)});
      return Pass::block_dropped;
    case BlockRead::no_header:
      slot.nval = kEndSignal;
      slot.nread = kEndSignal;
      break;
    case BlockRead::complete:
      // Any count, -999 too, is the block's own: only the end of the file
      // ends the input.
      slot.nval = count;
      slot.fyom = first_year;
      break;
  }
  std::copy(block_id.begin(), block_id.end(), slot.id.begin());
  return Pass::returned;
}

}  // namespace decadal
