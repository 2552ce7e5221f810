#include "driver/outputs/output_name.h"

#include "recordio/channels.h"
#include "recordio/trim.h"

namespace driver {

recordio::FixedText<40> output_name_for(const recordio::FixedText<40>& inname) {
  const std::string_view typed = recordio::view(inname);
  const size_t blank = typed.find(' ');
  const size_t length = blank == std::string_view::npos ? typed.size() : blank;
  return recordio::make_text<40>(std::string(typed.substr(0, length)) + std::string(kOutputSuffix));
}

OutputNames output_names_for(const std::string& input, bool separate_report, bool plot) {
  return {input + std::string(kOutputSuffix), separate_report ? input + "_report.txt" : std::string(),
          plot ? input + "_spans.svg" : std::string()};
}

std::vector<std::string> OutputNames::every_name() const {
  std::vector<std::string> names;
  for (const std::string* name : {&output, &report, &plot, &mends, &changes}) {
    if (!name->empty()) names.push_back(*name);
  }
  return names;
}

bool names_same_file(recordio::FileSystem& files, recordio::FileNames names, std::string_view inname,
                     std::string_view outname) {
  const bool trimmed = names == recordio::FileNames::trimmed;
  const std::string_view in = trimmed ? recordio::trim_blanks(inname) : inname;
  const std::string_view out = trimmed ? recordio::trim_blanks(outname) : outname;
  return in == out || files.same_file(std::string(in), std::string(out));
}

std::optional<std::string> output_over_input(recordio::FileSystem& files, recordio::FileNames names,
                                             std::string_view input, const OutputNames& outputs) {
  for (const std::string& name : outputs.every_name()) {
    if (names_same_file(files, names, input, name)) return name;
  }
  return std::nullopt;
}

}  // namespace driver
