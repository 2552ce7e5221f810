#pragma once
// The memory of one run, by what it holds: the series tables, one slot per
// series of the file, with the value buffers of the series being processed;
// and the counters of the series loop. It is allocated once, at full
// capacity, and never grows; a caller that makes many runs may lend one set
// of tables to all of them. The settings of a run are in run_settings.h,
// and what the run changes while it reads in run_state.h.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "decadal/series_slot.h"
#include "recordio/fixed_text.h"
#include "recordio/trim.h"

namespace driver {

using decadal::SeriesId;

inline constexpr int32_t kSeriesCapacity = 50000;                   // "records in a single file"
inline constexpr int32_t kValueCapacity = decadal::kValueCapacity;  // "record length"

struct SeriesTables {
  // Slots are numbered from 1; slot 0 is unused. Slot kSeriesCapacity + 1 is
  // a spare: the end-of-input call of a full file needs it, and every series
  // past the capacity passes through it in turn.
  static constexpr size_t kSlots = kSeriesCapacity + 2;
  static int32_t slot_for(int32_t t) { return t < 1 ? 1 : t > kSeriesCapacity ? kSeriesCapacity + 1 : t; }

  // A slot is made (blank identifiers, years and count 0) when slot() first
  // hands it out, with every slot before it: a run touches the memory of the
  // slots it reaches, not that of the whole capacity. The work sees only
  // slots handed out.
  std::array<SeriesId, kSlots> id;     // series identifier
  std::array<SeriesId, kSlots> extid;  // extended identifier ("Ext.ID"), blank when the file gives none
  std::array<int32_t, kSlots> fyom;    // first year of measure
  std::array<int32_t, kSlots> lyom;    // last year of measure
  std::array<int32_t, kSlots> nval;    // number of values

  std::array<float, kValueCapacity> values{};  // the values of the series being processed
  std::array<int32_t, kSeriesCapacity> depth;  // their sample counts (chronologies); see clear_depth
  std::array<float, kValueCapacity> revbuf{};  // scratch of the reversal

  SeriesTables() { clear_depth(); }

  // Puts the tables back as they were made, whatever a run did with them
  // (it read `series_read` series): the slots are made anew as they are
  // handed out again, so this costs only the value buffers.
  void restore([[maybe_unused]] int32_t series_read) {
    made_ = 0;
    values.fill(0.0f);
    clear_depth();
    revbuf.fill(0.0f);
  }

  // What the reader and the writer work on for slot t; `nread` is the
  // reader's series counter.
  decadal::SeriesSlot slot(int32_t t, int32_t& nread) {
    make_through(static_cast<size_t>(std::clamp(t, int32_t{0}, static_cast<int32_t>(kSlots - 1))));
    return {id[t], fyom[t], nval[t], values, depth, nread, extid[t]};
  }

  size_t slots_made() const { return made_; }

 private:
  void make_through(size_t t) {
    if (t < made_) return;
    clear_slots(made_, t + 1 - made_);
    made_ = t + 1;
  }

  void clear_slots(size_t from, size_t count) {
    const auto at = [from](auto& table) { return table.begin() + static_cast<std::ptrdiff_t>(from); };
    std::fill_n(at(id), count, recordio::make_text<8>(""));
    std::fill_n(at(extid), count, recordio::make_text<8>(""));
    std::fill_n(at(fyom), count, 0);
    std::fill_n(at(lyom), count, 0);
    std::fill_n(at(nval), count, 0);
  }

  // A series holds at most kValueCapacity values, so no count lies further.
  void clear_depth() { std::fill_n(depth.begin(), kValueCapacity, 0); }

  size_t made_ = 0;  // the slots before it are made
};

// The tables are too large for a stack.
inline std::unique_ptr<SeriesTables> make_series_tables() { return std::make_unique<SeriesTables>(); }

// Series t as it is taken: its identifier without blanks at either end,
// and the values the tables hold of it, which are there only while it is.
inline std::string_view taken_id(const SeriesTables& tables, int32_t t) {
  return recordio::trim_blanks(recordio::view(tables.id[t]));
}
inline std::span<const float> taken_values(const SeriesTables& tables, int32_t t) {
  const int32_t stored = std::clamp(tables.nval[t], int32_t{0}, kValueCapacity);
  return {tables.values.data(), static_cast<size_t>(stored)};
}

struct RunCounts {
  int32_t nread = 0;      // the reader's series counter: 0 or less once the input has ended
  int32_t nfromfile = 0;  // series read from the input file
  int32_t ntotal = 0;     // series read in the run; the next one goes to slot ntotal + 1
};

// A run reads exactly one input file.
inline constexpr int32_t kFilesPerRun = 1;

}  // namespace driver
