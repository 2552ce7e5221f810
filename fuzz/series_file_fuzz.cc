// Fuzz entry for whole input files: every series is read in the mode the first
// byte picks and written back, as a run does, until the input ends or a limit
// stops the run. The second bit of the first byte lends the reader a listener,
// which checks that every finding stands on a line of the input.
#include <algorithm>  // before the string channel, which uses it
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "decadal/read_findings.h"
#include "decadal/series_kind.h"
#include "decadal/trrw.h"
#include "recordio/channels.h"
#include "ringmend/channel_numbers.h"
#include "support/memory_file_system.h"
#include "support/string_channel.h"
#include "support/string_terminal.h"

namespace {

class LineCheck : public decadal::ReadListener {
 public:
  explicit LineCheck(uint64_t lines) : lines_(lines) {}
  void found(const decadal::Finding& finding) override {
    if (finding.line > lines_ || finding.kind.name.empty()) std::abort();
  }

 private:
  uint64_t lines_;  // at most: every line feed and carriage return ends one
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const decadal::SeriesKind kind = (data[0] & 1) != 0 ? decadal::SeriesKind::chronology
                                                      : decadal::SeriesKind::measurement;
  testing_support::StringTerminal terminal;
  testing_support::MemoryFileSystem files;
  std::string unused;
  std::string written;
  std::array<float, decadal::kValueCapacity + 1> values;  // one guard past the buffer
  std::array<int32_t, 50000> depth{};
  values.fill(-12345.0f);
  try {
    recordio::Channels channels(terminal, files);
    channels.attach(ringmend::kInputChannel,
                    testing_support::make_string_channel(std::string(reinterpret_cast<const char*>(data) + 1, size - 1),
                                                         unused));
    channels.attach(ringmend::kOutputChannel, testing_support::make_string_channel("", written));
    decadal::Trrw trrw(channels);
    LineCheck check(1 + static_cast<uint64_t>(
                            std::count_if(data + 1, data + size, [](uint8_t c) { return c == '\n' || c == '\r'; })));
    if ((data[0] & 2) != 0) trrw.listen(&check);
    decadal::SeriesId id = recordio::make_text<8>("");
    decadal::SeriesId extid = id;
    int32_t fyom = 0, nval = 0, nread = 0;
    const decadal::SeriesSlot slot{id,    fyom,  nval, std::span(values).first(decadal::kValueCapacity),
                                   depth, nread, extid};
    // Every read takes at least one line, so the input runs out.
    for (size_t calls = 0; calls <= size + 1; ++calls) {
      trrw.trrw(slot, ringmend::kInputChannel, kind.read_mode());
      if (nread <= 0) break;
      if (nval > decadal::kValueCapacity) std::abort();
      trrw.trrw(slot, ringmend::kOutputChannel, kind.write_mode());
    }
  } catch (const recordio::RunEnd& end) {
    if (end.status != 0) std::abort();  // only the limits may stop it
  }
  if (values[decadal::kValueCapacity] != -12345.0f) std::abort();
  return 0;
}
