#pragma once
// The names of the files a run writes, and the refusal to write over the
// input. The dialogue takes the typed name up to its first blank, in 40
// characters; the command line takes the whole name as given.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "recordio/channels.h"
#include "recordio/file_system.h"
#include "recordio/fixed_text.h"

namespace driver {

inline constexpr std::string_view kOutputSuffix = "_inc.txt";

struct OutputNames {
  std::string output;        // the series, with the report unless it has a file of its own; dating: the years table
  std::string report;        // empty when the report has no file of its own
  std::string plot;          // empty without a plot
  std::string mends = {};    // dating's table of mends; empty when re-dating
  std::string changes = {};  // the record of every change a run makes; empty without one
  // Dating's tables for R and spreadsheets, and the bench view of one series; empty unless asked for.
  std::string segments = {};
  std::string placements = {};
  std::string summary = {};
  std::string series_plot = {};

  // Every name of a file the run writes, the empty ones left out.
  std::vector<std::string> every_name() const;
};

// The dialogue's output name `outname`, built from its typed input name `inname`.
recordio::FixedText<40> output_name_for(const recordio::FixedText<40>& inname);

// What a run of the command line writes for each of its files.
struct OutputChoice {
  enum Work { redating, dating, checking };
  Work work = redating;
  bool separate_report = false;  // re-dating: the report in a file of its own
  bool plot = false;
  bool log = false;                // re-dating: the record of every change
  bool tables = false;             // dating: the segments, the placements and the summary, tab-separated
  std::string_view series_plot{};  // dating: the identifier of the series drawn on its own; empty for none
};

// The command line's names, after the whole input name FILE: re-dating
// writes FILE_inc.txt, with FILE_report.txt, FILE_spans.svg and
// FILE_changes.tsv as chosen; dating FILE_dates.txt, FILE_dating.txt and
// FILE_mends.txt, with FILE_spans.svg, FILE_segments.tsv, FILE_placements.tsv,
// FILE_summary.tsv and FILE_ID_series.svg as chosen; a check writes none.
OutputNames output_names_for(const std::string& input, const OutputChoice& choice);

// An identifier as a part of a file name: every character but letters,
// digits, ".", "_" and "-" made "_", so that no identifier names a folder or
// a character a file system refuses.
std::string name_part(std::string_view id);

// True when writing `outname` would write over the file `inname`: the same
// name, or the same existing file reached by another name. Typed names lose
// their blanks at either end first.
bool names_same_file(recordio::FileSystem& files, recordio::FileNames names, std::string_view inname,
                     std::string_view outname);

// The first of `outputs` that would write over `input`, if any.
std::optional<std::string> output_over_input(recordio::FileSystem& files, recordio::FileNames names,
                                             std::string_view input, const OutputNames& outputs);

}  // namespace driver
