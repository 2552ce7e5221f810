/*
 * Runs the ringmend table reader, then passes on each problem it gathered, in order, under the
 * table's name.
 */
#include "driver/tables/table_lines.h"

namespace driver {

bool read_table_lines(const std::string& name, recordio::FileSystem& files, Messages& messages,
                      const TableLine& add_line) {
  const ringmend::TableReading reading = ringmend::read_table_lines(files, name, add_line);
  for (const std::string& line : reading.said) messages.say(name, line);
  return reading.loaded;
}

}  // namespace driver
