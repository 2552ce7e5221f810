#include "driver/output_name.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "recordio/channels.h"

namespace driver {

std::string output_base(std::string_view typed) { return std::string(typed.substr(0, typed.find(' '))); }

recordio::FixedText<40> output_name_for(const recordio::FixedText<40>& inname) {
  return recordio::make_text<40>(output_base(recordio::view(inname)) + std::string(kOutputSuffix));
}

bool names_same_file(std::string_view inname, std::string_view outname) {
  const std::string_view in = recordio::trim_blanks(inname);
  const std::string_view out = recordio::trim_blanks(outname);
  if (in == out) return true;
  std::error_code error;
  return std::filesystem::equivalent(std::filesystem::path(std::string(in)), std::filesystem::path(std::string(out)),
                                     error) &&
         !error;
}

}  // namespace driver
