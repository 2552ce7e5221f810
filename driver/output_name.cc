/*
 * Builds the dialogue's output name from the typed input name, and tells whether two names lead to
 * one file.
 */
#include "driver/output_name.h"

#include <string>

#include "recordio/channels.h"
#include "recordio/trim.h"

namespace driver {

recordio::FixedText<40> output_name_for(const recordio::FixedText<40>& inname) {
  const std::string_view typed = recordio::view(inname);
  // "oak.rwl" followed by blanks is cut at index 7 and gives "oak.rwl_inc.txt"; an all-blank name
  // gives the suffix alone.
  const size_t blank = typed.find(' ');
  const size_t length = blank == std::string_view::npos ? typed.size() : blank;
  return recordio::make_text<40>(std::string(typed.substr(0, length)) + std::string(kOutputSuffix));
}

bool names_same_file(recordio::FileSystem& files, std::string_view inname, std::string_view outname) {
  const std::string_view in = recordio::trim_blanks(inname);
  const std::string_view out = recordio::trim_blanks(outname);
  return in == out || files.same_file(std::string(in), std::string(out));
}

}  // namespace driver
