/*
 * Reads a table through a guarded run and hands its lines, numbered from 1, to add_line, which
 * returns an error text or nothing. What goes wrong is collected as held lines and handed back in
 * `said`.
 */
#include "ringmend/table_lines.h"

#include "recordio/channels.h"
#include "recordio/run_guard.h"
#include "ringmend/channel_numbers.h"
#include "ringmend/console_lines.h"
#include "ringmend/readable_input.h"

namespace ringmend {

TableReading read_table_lines(recordio::FileSystem& files, const std::string& name, const TableLine& add_line) {
  TableReading reading;
  HeldLines console;
  {
    recordio::Channels channels(console, files, recordio::FileNames::as_given);
    const auto ended = recordio::run_guarded(channels, [&] {
      if (const auto why = why_unreadable(files, name)) {
        console.say(*why);
        return;
      }
      channels.open(kTableChannel, name, recordio::OpenStatus::old_file);
      reading.loaded = true;
      std::string_view line;
      for (int32_t number = 1;
           channels.read_line(kTableChannel, line, recordio::kEndBranch) == recordio::Outcome::completed; ++number) {
        // A bad line spoils the load but not the loop, so later bad lines are named too.
        if (const auto error = add_line(number, line)) {
          console.say(*error);
          reading.loaded = false;
        }
      }
      channels.close(kTableChannel);
    });
    // An early end also undoes `loaded`, which was set at the opening.
    if (ended) reading.loaded = false;
  }
  reading.said = console.take();
  return reading;
}

}  // namespace ringmend
