/*
 * Splits a text at its line feeds and writes each piece as one line.
 */
#include "driver/spans_plot_file.h"

namespace driver {

using namespace recordio;

void write_spans_plot(Channels& channels, int32_t unit, std::string_view name, std::string_view svg) {
  static const Layout kTextLine = layout(text());
  channels.open(unit, name, OpenStatus::unknown);
  for (size_t start = 0; start < svg.size();) {
    const size_t end = svg.find('\n', start);
    // Without a final line feed, end is npos, and substr cuts the huge length down to what
    // remains.
    channels.write(unit, kTextLine, {svg.substr(start, end - start)});
    start = end == std::string_view::npos ? svg.size() : end + 1;
  }
  channels.close(unit);
}

}  // namespace driver
