/*
 * Reads a file of series into a FileReading: the series, the findings, the lines shown and how the
 * reading ended. read_file and read_bytes differ in where the bytes come from and both go through
 * read_through, which turns away an unreadable file before opening a channel and runs the loop
 * over the series under a guard. What was gathered before a stop or failure stays in the result.
 */
#include "ringmend/file_reading.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "decadal/measurement_unit.h"
#include "recordio/channels.h"
#include "recordio/run_guard.h"
#include "recordio/trim.h"
#include "recordio/year_arithmetic.h"
#include "ringmend/channel_numbers.h"
#include "ringmend/console_lines.h"
#include "ringmend/findings.h"
#include "ringmend/memory_files.h"
#include "ringmend/readable_input.h"
#include "ringmend/series_kinds.h"

namespace ringmend {

using namespace recordio;

namespace {

// Tells the findings both to the reading and to a listener lent.
class BothListeners : public decadal::ReadListener {
 public:
  // `lent` may be null, `kept` is required. Neither is owned, so both must outlive the reading.
  BothListeners(decadal::ReadListener& kept, decadal::ReadListener* lent) : kept_(kept), lent_(lent) {}
  void found(const decadal::Finding& finding) override {
    kept_.found(finding);
    if (lent_ != nullptr) lent_->found(finding);
  }

 private:
  decadal::ReadListener& kept_;
  decadal::ReadListener* lent_;
};

// The buffers of the series being read. Like the program's store, the value
// buffers are shared by every series: a series keeps what it was given.
struct Buffers {
  // Both buffers start as zeros and are allocated once for a whole reading, not once a series.
  std::vector<float> values = std::vector<float>(decadal::kValueCapacity);
  std::vector<int32_t> depth = std::vector<int32_t>(decadal::kValueCapacity);
};

Series kept_series(const decadal::Trrw& trrw, Kind kind, const decadal::SeriesId& id, int32_t fyom, int32_t nval,
                   const Buffers& buffers) {
  // Held between 0 and the capacity so that the copies stay inside the buffers: an nval of -3
  // keeps no values.
  const auto n = static_cast<size_t>(std::clamp(nval, int32_t{0}, decadal::kValueCapacity));
  Series s;
  s.id = std::string(trimmed(id));
  s.first_year = fyom;
  s.values.assign(buffers.values.begin(), buffers.values.begin() + static_cast<std::ptrdiff_t>(n));
  // The writer writes the counts read when the first is given, else 1 for each.
  if (kind == Kind::chronology) {
    s.counts.assign(n, 1);
    // The first count decides for the whole series: 0, 5, 6 becomes 1, 1, 1, while 4, 0, 6 is kept
    // as it is, the 0 included.
    if (n > 0 && buffers.depth[0] > 0) std::copy_n(buffers.depth.begin(), n, s.counts.begin());
  }
  s.end_marker = decadal::written_end_marker(trrw.end_marker());
  s.misreading = misreading_of(trrw);
  return s;
}

void read_every_series(Channels& channels, const std::string& name, Kind kind, decadal::ReadListener& listener,
                       std::vector<Series>& series) {
  channels.open(kInputChannel, name, OpenStatus::old_file);
  decadal::Trrw trrw(channels);
  trrw.listen(&listener);
  const std::unique_ptr<Buffers> buffers = std::make_unique<Buffers>();
  const std::string_view mode = series_kind(kind).read_mode();
  // Declared outside the loop, so each call gets the number the call before left; the identifiers,
  // first year and length start afresh.
  int32_t nread = 0;
  for (;;) {
    decadal::SeriesId id = make_text<8>("");
    decadal::SeriesId extid = make_text<8>("");
    int32_t fyom = 0;
    int32_t nval = 0;
    trrw.trrw({id, fyom, nval, buffers->values, buffers->depth, nread, extid}, kInputChannel, mode);
    // Tested before anything is kept, so the call that ends the loop adds no series.
    if (nread <= 0) break;
    series.push_back(kept_series(trrw, kind, id, fyom, nval, *buffers));
  }
  channels.close(kInputChannel);
}

}  // namespace

Misreading misreading_of(const decadal::Trrw& trrw) {
  // Tabs go first: a series that is also out of sequence is reported as having tabs.
  if (trrw.tabs_move_values()) return Misreading::tabs;
  return trrw.out_of_sequence() ? Misreading::out_of_sequence : Misreading::none;
}

FileReading read_through(FileSystem& files, const std::string& name, Kind kind, decadal::ReadListener* listener) {
  FileReading reading;
  reading.name = name;
  reading.kind = kind;
  // Returns with the reason as the only line said; the listener hears nothing.
  if (const auto why = why_unreadable(files, name)) {
    reading.end = ReadEnd::unreadable;
    reading.said.push_back(*why);
    return reading;
  }
  KeptFindings kept;
  BothListeners both(kept, listener);
  // The console and the listeners are declared outside the block because the channels and the
  // reader inside refer to them, and their contents are collected once the block has ended.
  HeldLines console;
  {
    Channels channels(console, files, FileNames::as_given);
    const auto ended = run_guarded(channels, [&] { read_every_series(channels, name, kind, both, reading.series); });
    // Without a value from the guard the reading ran to its end, and `end` keeps its initial
    // value. A 0 is a stop, any other number a failure.
    if (ended) reading.end = *ended == 0 ? ReadEnd::stopped : ReadEnd::failed;
  }  // every file the reading left open is closed
  reading.findings = std::move(kept.kept);
  reading.said = console.take();
  return reading;
}

FileReading read_file(const std::string& path, std::optional<Kind> kind) {
  const std::unique_ptr<FileSystem> files = make_system_file_system();
  // A kind given by the caller wins over the one the name suggests.
  return read_through(*files, path, kind.value_or(kind_for_name(path)));
}

FileReading read_bytes(std::string_view bytes, Kind kind, const std::string& name) {
  // Holds the bytes under the same name that the reading then asks for.
  MemoryFiles files;
  files.add(name, bytes);
  return read_through(files, name, kind);
}

std::vector<std::string> said_of(const FileReading& read, std::string_view no_series) {
  std::vector<std::string> said = read.said;
  // Added only after a reading that ran to its end; one that ended otherwise gives just the lines
  // it has.
  if (read.end == ReadEnd::read && read.series.empty()) said.emplace_back(no_series);
  return said;
}

// An empty text means that there is no problem to tell.
std::string FileReading::problem() const {
  switch (end) {
    case ReadEnd::read:
      return series.empty() ? "no series read" : "";
    case ReadEnd::unreadable:
    case ReadEnd::stopped:
      return said.empty() ? "not read" : said.back();
    case ReadEnd::failed:
      break;
  }
  // The failure report: its heading, the system's message, the operation.
  std::vector<std::string_view> report;
  for (const std::string& line : said) {
    if (line.rfind("? ", 0) == 0) report.push_back(std::string_view(line).substr(2));
  }
  // The second marked line is the one wanted: "? heading", "? message", "? operation" gives
  // "message". With fewer than two there is none to give.
  return report.size() >= 2 ? std::string(report[1]) : "not read";
}

// A first year of 1900 with 3 values gives 1902; with no values it gives 1899, the year before the
// first.
int32_t Series::last_year() const { return recordio::last_year_of(first_year, static_cast<int32_t>(values.size())); }

}  // namespace ringmend
