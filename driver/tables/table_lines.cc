#include "driver/tables/table_lines.h"

#include "driver/base/channel_numbers.h"
#include "driver/base/readable_input.h"
#include "driver/base/run_guard.h"
#include "recordio/channels.h"

namespace driver {

std::string numbered(int32_t line, std::string_view what) {
  return "line " + std::to_string(line) + ": " + std::string(what);
}

bool read_table_lines(const std::string& name, recordio::FileSystem& files, Messages& messages,
                      const TableLine& add_line) {
  FileConsole console(messages, name);
  recordio::Channels channels(console, files, recordio::FileNames::as_given);
  bool loaded = false;
  const auto ended = run_guarded(channels, [&] {
    if (const auto why = why_unreadable(files, name)) {
      console.say(*why);
      return;
    }
    channels.open(kTableChannel, name, recordio::OpenStatus::old_file);
    loaded = true;
    std::string_view line;
    for (int32_t number = 1;
         channels.read_line(kTableChannel, line, recordio::kEndBranch) == recordio::Outcome::completed; ++number) {
      if (const auto error = add_line(number, line)) {
        console.say(*error);
        loaded = false;
      }
    }
    channels.close(kTableChannel);
  });
  return !ended && loaded;
}

}  // namespace driver
