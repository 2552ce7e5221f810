#pragma once
// The memory of one run: per-series tables with one slot per series of the
// file, the value buffers of the series being processed, and the run's
// answers and counts. It is allocated once, at full capacity, and never grows.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "decadal/series_slot.h"
#include "recordio/fixed_text.h"

namespace driver {

using decadal::SeriesId;

inline constexpr int32_t kSeriesCapacity = 50000;
inline constexpr int32_t kValueCapacity = decadal::kValueCapacity;

struct SeriesStore {
  // Slots are numbered from 1; slot 0 is unused. Slot kSeriesCapacity + 1 is
  // a spare: the end-of-input call of a full file needs it, and every series
  // past the capacity passes through it in turn.
  static constexpr size_t kSlots = kSeriesCapacity + 2;
  static int32_t slot_for(int32_t t) { return t < 1 ? 1 : t > kSeriesCapacity ? kSeriesCapacity + 1 : t; }

  std::array<SeriesId, kSlots> id;
  std::array<SeriesId, kSlots> extid;
  std::array<int32_t, kSlots> fyom{};
  std::array<int32_t, kSlots> lyom{};
  std::array<int32_t, kSlots> nval{};

  std::array<float, kValueCapacity> values{};
  std::array<int32_t, kSeriesCapacity> depth{};  // sample counts, beside values
  std::array<float, kValueCapacity> revbuf{};

  int32_t nread = 0;
  float mean = 0.0f;

  recordio::FixedText<40> inname;
  recordio::FixedText<40> outname;
  int32_t kind = 0;
  recordio::FixedText<2> rmode = recordio::make_text<2>("");
  bool autolyom = false;
  int32_t newlyom = 0;
  bool reverse = false;
  int32_t nfromfile = 0;
  int32_t ntotal = 0;
  int32_t nfiles = 0;

  SeriesStore() {
    id.fill(recordio::make_text<8>(""));
    extid.fill(recordio::make_text<8>(""));
    inname = recordio::make_text<40>("");
    outname = recordio::make_text<40>("");
  }

  // What the reader and the writer work on for slot t.
  decadal::SeriesSlot slot(int32_t t) {
    return {id[t], fyom[t], nval[t], values, depth, nread, extid[t]};
  }
};

inline std::unique_ptr<SeriesStore> make_series_store() { return std::make_unique<SeriesStore>(); }

}  // namespace driver
