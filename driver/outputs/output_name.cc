/*
 * Builds the names of a run's output files by putting suffixes after the input's name, and finds
 * whether one of them would write over that input. For the command line, output_names_for fills an
 * OutputNames in which an empty string stands for a file that is not written, and
 * output_over_input compares the names left with the input, one by one. The dialogue's name is
 * built apart from these, as fixed text.
 */
#include "driver/outputs/output_name.h"

#include <algorithm>

#include "recordio/channels.h"
#include "recordio/trim.h"

namespace driver {

recordio::FixedText<40> output_name_for(const recordio::FixedText<40>& inname) {
  const std::string_view typed = recordio::view(inname);
  const size_t blank = typed.find(' ');
  const size_t length = blank == std::string_view::npos ? typed.size() : blank;
  return recordio::make_text<40>(std::string(typed.substr(0, length)) + std::string(kOutputSuffix));
}

namespace {

// "_ID_series.svg".
std::string series_plot_suffix(std::string_view id) {
  std::string suffix(1, '_');
  return suffix.append(name_part(id)).append("_series.svg");
}

}  // namespace

// Re-dating "a.rwl" with only the log chosen gives "a.rwl_inc.txt" and "a.rwl_changes.tsv"; report
// and plot stay empty. The initializers must follow the order in which the struct declares its
// members.
OutputNames output_names_for(const std::string& input, const OutputChoice& choice) {
  const auto named = [&input](std::string_view suffix, bool wanted = true) {
    return wanted ? input + std::string(suffix) : std::string();
  };
  switch (choice.work) {
    case OutputChoice::redating:
      return {.output = named(kOutputSuffix),
              .report = named("_report.txt", choice.separate_report),
              .plot = named("_spans.svg", choice.plot),
              .changes = named("_changes.tsv", choice.log)};
    case OutputChoice::dating:
      return {.output = named("_dates.txt"),
              .report = named("_dating.txt"),
              .plot = named("_spans.svg", choice.plot),
              .mends = named("_mends.txt"),
              .segments = named("_segments.tsv", choice.tables),
              .placements = named("_placements.tsv", choice.tables),
              .summary = named("_summary.tsv", choice.tables),
              .series_plot = named(series_plot_suffix(choice.series_plot), !choice.series_plot.empty())};
    case OutputChoice::checking:
      break;
  }
  return {};
}

// A name added to the struct has to join this list too, or output_over_input would not compare it
// with the input.
std::vector<std::string> OutputNames::every_name() const {
  std::vector<std::string> names;
  for (const std::string* name :
       {&output, &report, &plot, &mends, &changes, &segments, &placements, &summary, &series_plot}) {
    if (!name->empty()) names.push_back(*name);
  }
  return names;
}

// Works byte by byte: "AB/1" becomes "AB_1", and a letter that takes two bytes in UTF-8 becomes
// two underscores.
std::string name_part(std::string_view id) {
  std::string part(id);
  const auto kept = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '-';
  };
  std::replace_if(
      part.begin(), part.end(), [&](char c) { return !kept(c); }, '_');
  return part;
}

bool names_same_file(recordio::FileSystem& files, recordio::FileNames names, std::string_view inname,
                     std::string_view outname) {
  const bool trimmed = names == recordio::FileNames::trimmed;
  const std::string_view in = trimmed ? recordio::trim_blanks(inname) : inname;
  const std::string_view out = trimmed ? recordio::trim_blanks(outname) : outname;
  // Equal names count even when no such file exists yet; only differing ones are put to the file
  // system.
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
