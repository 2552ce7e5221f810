// Series written as the program writes them, through its own writer, onto a
// file held in memory.
#include <algorithm>
#include <optional>
#include <vector>

#include "decadal/chronology_index.h"
#include "decadal/measurement_unit.h"
#include "decadal/series_writer.h"
#include "recordio/channels.h"
#include "recordio/run_guard.h"
#include "ringmend/channel_numbers.h"
#include "ringmend/console_lines.h"
#include "ringmend/memory_files.h"
#include "ringmend/ringmend.h"
#include "ringmend/series_kinds.h"
#include "ringmend/writable_years.h"

namespace ringmend {

using namespace recordio;

namespace {

// The name write_each opens the memory file by and write_series fetches its bytes by, so the two
// must agree.
constexpr std::string_view kWritten = "written";

// The year of the first value of measurement series `s` whose whole number
// its six columns cannot hold (which would be written as asterisks).
std::optional<int64_t> too_wide(const Series& s) {
  // The search stops at the first such value. The year is added up in 64 bits, so a first year
  // near the 32-bit limit cannot overflow; the thirteenth value from 1900 gives 1912.
  for (size_t k = 0; k < s.values.size(); ++k) {
    const int32_t field = decadal::written_whole(s.values[k], s.end_marker);
    if (field > decadal::kWidestMeasurementField || field < decadal::kMostNegativeMeasurementField) {
      return int64_t{s.first_year} + static_cast<int64_t>(k);
    }
  }
  return std::nullopt;
}

// Why `s` cannot be written; empty when it can.
std::string unwritable(const Series& s, Kind kind) {
  const size_t columns = kind == Kind::chronology ? 6 : 8;
  if (s.id.size() > columns) {
    return "the identifier " + s.id + " is wider than the " + std::to_string(columns) + " columns it has in a file";
  }
  // This comes before the number of values is narrowed to 32 bits, below and in write_each, so
  // those casts lose nothing.
  if (s.values.size() > static_cast<size_t>(decadal::kValueCapacity)) {
    return "series " + s.id + " has " + std::to_string(s.values.size()) + " values, over the " +
           std::to_string(decadal::kValueCapacity) + " that the reader of a file takes";
  }
  // Checked ahead of too_wide, which turns values into whole numbers by this marker.
  if (kind == Kind::measurement && s.end_marker != kHundredths && s.end_marker != kThousandths) {
    return "series " + s.id + " has the end marker " + std::to_string(s.end_marker) + ", neither 999 nor -9999";
  }
  // No counts at all is allowed: write_each then hands the writer zeros.
  if (kind == Kind::chronology && !s.counts.empty() && s.counts.size() != s.values.size()) {
    return "series " + s.id + " has " + std::to_string(s.counts.size()) + " sample counts for " +
           std::to_string(s.values.size()) + " values";
  }
  if (const auto year = kind == Kind::measurement ? too_wide(s) : std::nullopt) {
    return "the value of series " + s.id + " in " + std::to_string(*year) + " is wider than the six columns of a field";
  }
  const auto year = unwritable_year(s.first_year, static_cast<int32_t>(s.values.size()));
  return year ? unwritable_text(s.id, *year) : std::string();
}

void write_each(Channels& channels, std::span<const Series> series, Kind kind) {
  channels.open(kOutputChannel, kWritten, OpenStatus::unknown);
  // One writer serves the whole file, and the marker it was built with is set to each series' own
  // before its write, so series in both units can follow one another.
  decadal::RecordedEndMarker marker;
  decadal::SeriesWriter writer(channels, marker);
  std::vector<float> values;
  std::vector<int32_t> depth;
  for (const Series& s : series) {
    marker = s.end_marker;
    decadal::SeriesId id = make_text<8>(s.id);
    decadal::SeriesId extid = make_text<8>("");
    int32_t fyom = s.first_year;
    auto nval = static_cast<int32_t>(s.values.size());
    int32_t nread = 0;
    // The writer gets copies, so the caller's series stay as they are whatever it does with its
    // arguments.
    values.assign(s.values.begin(), s.values.end());
    // One zero a value, and one element even for a series without values.
    depth.assign(std::max<size_t>(s.values.size(), 1), 0);
    std::copy(s.counts.begin(), s.counts.end(), depth.begin());
    writer.write({id, fyom, nval, values, depth, nread, extid}, kOutputChannel, series_kind(kind));
  }
  channels.close(kOutputChannel);
}

}  // namespace

Written write_series(std::span<const Series> series, Kind kind) {
  Written written;
  // All series are checked before anything is written, so one that cannot be leaves no part of a
  // file behind.
  for (const Series& s : series) {
    written.problem = unwritable(s, kind);
    if (!written.problem.empty()) return written;
  }
  MemoryFiles files;
  HeldLines console;
  {
    // The channels are gone at the end of this block, before the bytes and the held lines are
    // taken; `files` and `console` are declared outside it to outlast them.
    Channels channels(console, files, FileNames::as_given);
    // A true result means the run ended early; bytes and said then stay empty.
    if (run_guarded(channels, [&] { write_each(channels, series, kind); })) {
      written.problem = "the series could not be written";
      return written;
    }
  }
  written.bytes = files.bytes(std::string(kWritten));
  written.said = console.take();
  return written;
}

std::vector<int32_t> written_fields(const Series& series, Kind kind) {
  std::vector<int32_t> fields;
  fields.reserve(series.values.size());
  for (const float v : series.values) {
    fields.push_back(kind == Kind::chronology ? decadal::index_field(v) : decadal::written_whole(v, series.end_marker));
  }
  return fields;
}

float read_value(int64_t field, Kind kind, int32_t end_marker) {
  if (kind == Kind::chronology) return decadal::index_value(field);
  return decadal::value_in_unit(field, end_marker);
}

}  // namespace ringmend
