#pragma once
// A trrw on string channels: the input file's text on channel 13, the output
// collected from channel 15, the console in a transcript.

#include <array>
#include <string>

#include "decadal/trrw.h"
#include "support/memory_file_system.h"
#include "support/string_channel.h"
#include "support/string_terminal.h"

namespace decadal {

struct TrrwBench {
  // With a `read_error`, the input fails with that system text after its bytes.
  explicit TrrwBench(std::string input = {}, std::string read_error = {}) : channels(terminal, files), trrw(channels) {
    channels.attach(13,
                    std::make_unique<testing_support::StringChannel>(std::move(input), unused, std::move(read_error)));
    channels.attach(15, testing_support::make_string_channel("", written));
  }

  SeriesSlot slot() { return {id, fyom, nval, values, depth, nread, extid}; }
  void read(std::string_view mode = "mr") { trrw.trrw(slot(), 13, mode); }
  void write(std::string_view mode = "mw") { trrw.trrw(slot(), 15, mode); }
  std::string console() const { return terminal.transcript; }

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
