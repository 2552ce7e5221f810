/*
 * Lays the values of a slot out as decadal lines, one decade to a line. Both kinds are walked
 * alike: the first line starts at the first year's place in its decade, later ones at a year
 * ending in 0, and the line on which the values run out closes the series. Values that end exactly
 * with a decade therefore get one more line, holding the end alone. The unit of measurements comes
 * from the marker the reader sets, so the last measurement series read before a write decides it.
 */
#include "decadal/series_writer.h"

#include <array>

#include "decadal/chronology_index.h"
#include "decadal/measurement_unit.h"
#include "recordio/year_arithmetic.h"

namespace decadal {
namespace {

const recordio::Layout kScalingMessage = [] {
  using namespace recordio;
  return layout(">> sbr trrw: series ", text(8), " max value", fixed(12, 3), " multiplied by", fixed(10, 6));
}();

}  // namespace

void SeriesWriter::write(const SeriesSlot& slot, int32_t channel, SeriesKind kind) {
  if (kind == SeriesKind::chronology) write_chronology(slot, channel);
  else write_measurement(slot, channel);
}

void SeriesWriter::write_measurement(const SeriesSlot& slot, int32_t channel) {
  // The end signal -999 is below 1 as well, so a slot left by the end of the input writes nothing.
  if (slot.nval < 1) return;
  const int32_t marker = written_end_marker(end_marker_);
  std::array<int32_t, kFieldsPerLine> fields;
  int32_t year = slot.fyom;
  // From 1987 the first line takes 10 - 7 = 3 values, and the next line is dated 1990.
  int32_t k = kFieldsPerLine - decade_position(slot.fyom);
  int32_t i = 0;
  for (;;) {
    for (int32_t j = 0; j < k; ++j) {
      if (++i > slot.nval) {
        fields[j] = marker;
        write_measurement_line(channels_, channel, slot.id, year, std::span(fields).first(j + 1));
        return;
      }
      fields[j] = written_whole(slot.values[i - 1], marker);
    }
    write_measurement_line(channels_, channel, slot.id, year, std::span(fields).first(k));
    year = recordio::wrap_add(year, k);
    k = kFieldsPerLine;
  }
}

void SeriesWriter::write_chronology(const SeriesSlot& slot, int32_t channel) {
  if (slot.nval < 1) return;
  float maximum = slot.values[0];
  for (int32_t i = 1; i < slot.nval; ++i)
    if (slot.values[i] > maximum) maximum = slot.values[i];
  // Keeps every index at 9989 or less, below the filler.
  float factor = 1.0f;
  while (factor * maximum > 9.98949f) factor *= 0.1f;
  if (factor != 1.0f) channels_.write(recordio::kConsole, kScalingMessage, {slot.id, maximum, factor});

  // The first count speaks for the whole series: when it is not positive, every index gets a count
  // of 1.
  const bool counts_given = slot.depth[0] > 0;
  std::array<int32_t, 2 * kFieldsPerLine> slots;
  int32_t year = slot.fyom;
  int32_t s = decade_position(slot.fyom);
  int32_t i = 0;
  for (;;) {
    for (int32_t j = 0; j < kFieldsPerLine; ++j) {
      slots[2 * j] = kChronologyFiller;
      slots[2 * j + 1] = 0;
    }
    for (int32_t j = s; j < kFieldsPerLine; ++j) {
      if (++i > slot.nval) {
        write_chronology_line(channels_, channel, slot.id, year, slots);
        return;
      }
      slots[2 * j] = index_field(slot.values[i - 1], factor);
      slots[2 * j + 1] = counts_given ? slot.depth[i - 1] : 1;
    }
    write_chronology_line(channels_, channel, slot.id, year, slots);
    year = recordio::wrap_add(recordio::wrap_sub(year, s), 10);
    s = 0;
  }
}

}  // namespace decadal
