// Fuzz entry for data blocks: the whole input is an input file read block by
// block, as the decadal reader hands its channel over, until the input ends.
#include <algorithm>  // before the string channel, which uses it
#include <array>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "decadal/datar.h"
#include "recordio/channels.h"
#include "ringmend/channel_numbers.h"
#include "support/memory_file_system.h"
#include "support/string_channel.h"
#include "support/string_terminal.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr float kUntouched = -12345.0f;
  constexpr int32_t kChannel = ringmend::kInputChannel;
  testing_support::StringTerminal terminal;
  testing_support::MemoryFileSystem files;
  std::string written;
  std::array<float, 5001> values;  // 5000 for the series and one guard
  values.fill(kUntouched);
  try {
    recordio::Channels channels(terminal, files);
    channels.attach(kChannel,
                    testing_support::make_string_channel(std::string(reinterpret_cast<const char*>(data), size),
                                                         written));
    std::array<char, 80> line;
    line.fill(' ');
    // Every call takes at least one line, so the loop ends with the input;
    // the bound only guards against a reader that stops taking lines.
    for (size_t calls = 0; calls <= size + 1; ++calls) {
      int32_t nval = 0;
      int32_t fyom = 0;
      decadal::datar(channels, line, nval, std::span<float>(values).first(5000), fyom, kChannel, 80);
      if (nval > 5000) std::abort();  // such a block ends the run instead
      if (nval == -999) break;
    }
  } catch (const recordio::RunEnd& end) {
    if (end.status != 0) std::abort();  // only the stop for an oversized block may end it
  }
  if (values[5000] != kUntouched) std::abort();
  return 0;
}
