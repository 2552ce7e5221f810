#pragma once
// A trrw on string channels: the input file's text on a run's input channel,
// the output collected from its output channel, the console in a transcript.

#include <array>
#include <string>

#include "decadal/trrw.h"
#include "ringmend/channel_numbers.h"
#include "support/memory_file_system.h"
#include "support/string_channel.h"
#include "support/string_terminal.h"

namespace decadal {

struct TrrwBench {
  // With a `read_error`, the input fails with that system text after its bytes.
  explicit TrrwBench(std::string input = {}, std::string read_error = {}) : channels(terminal, files), trrw(channels) {
    channels.attach(ringmend::kInputChannel,
                    std::make_unique<testing_support::StringChannel>(std::move(input), unused, std::move(read_error)));
    channels.attach(ringmend::kOutputChannel, testing_support::make_string_channel("", written));
  }

  SeriesSlot slot() { return {id, fyom, nval, values, depth, nread, extid}; }
  void read(std::string_view mode = "mr") { trrw.trrw(slot(), ringmend::kInputChannel, mode); }
  void write(std::string_view mode = "mw") { trrw.trrw(slot(), ringmend::kOutputChannel, mode); }
  std::string console() const { return terminal.transcript; }

  // The end marker that closes a measurement series written now, which
  // shows the unit the last measurement read recorded: 999 for hundredths,
  // -9999 for thousandths (also before any). The bench's own series and
  // output stay as they were.
  int32_t written_marker() {
    SeriesId probe_id = recordio::make_text<8>("PROBE");
    SeriesId probe_extid = probe_id;
    int32_t probe_fyom = 2000, probe_nval = 1, probe_nread = 0;
    std::array<float, 1> probe_values{1.0f};
    std::array<int32_t, 1> probe_depth{};
    const size_t before = written.size();
    trrw.trrw({probe_id, probe_fyom, probe_nval, probe_values, probe_depth, probe_nread, probe_extid},
              ringmend::kOutputChannel, "mw");
    const std::string line = written.substr(before);  // "PROBE   2000   100   999\r\n"
    written.resize(before);
    return std::stoi(line.substr(18, 6));
  }

  testing_support::StringTerminal terminal;
  testing_support::MemoryFileSystem files;
  std::string unused;
  std::string written;
  recordio::Channels channels;
  Trrw trrw;

  SeriesId id = recordio::make_text<8>("");
  SeriesId extid = recordio::make_text<8>("");
  int32_t fyom = 0;
  int32_t nval = 0;
  int32_t nread = 0;
  std::array<float, kValueCapacity> values{};
  std::array<int32_t, 50000> depth{};
};

inline std::string text_of(const SeriesId& id) { return std::string(id.data(), id.size()); }

}  // namespace decadal
