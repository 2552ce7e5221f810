/*
 * Splits a text at its line feeds and writes each piece as one record on a channel.
 */
#include "driver/outputs/text_file.h"

namespace driver {

using namespace recordio;

void write_lines(Channels& channels, int32_t unit, std::string_view text) {
  static const Layout kTextLine = layout(recordio::text());
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find('\n', start);
    channels.write(unit, kTextLine, {text.substr(start, end - start)});
    // "a\nb" and "a\nb\n" both give two records; an empty text gives none, an inner blank line an
    // empty one.
    start = end == std::string_view::npos ? text.size() : end + 1;
  }
}

void write_text_file(Channels& channels, int32_t unit, std::string_view name, std::string_view text) {
  channels.open(unit, name, OpenStatus::unknown);
  write_lines(channels, unit, text);
  channels.close(unit);
}

}  // namespace driver
