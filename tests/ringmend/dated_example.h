#pragma once
// A file dated by the program and by the library, and the program's report
// read back as words: its tables' rows, each as the words of its line.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "driver/outputs/report_columns.h"
#include "ringmend/program_run.h"
#include "ringmend/ringmend.h"

namespace ringmend_testing {

// The report's numbers as it writes them.
using driver::signed_whole;
using driver::three_decimals;
using driver::two_decimals;
using driver::whole;

using Words = std::vector<std::string>;

inline Words words_of(const std::string& line) {
  Words words;
  std::istringstream in(line);
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The rows of every table of the report whose head holds `head`, each row
// as its first `width` words: the lines after the head for which `in_table` holds.
inline std::vector<Words> table_rows(const std::string& report, const std::string& head, size_t width,
                                     const std::function<bool(const std::string&)>& in_table) {
  std::vector<Words> rows;
  bool in = false;
  for (const std::string& line : lines_of(report)) {
    if (line.find(head) != std::string::npos) {
      in = true;
      continue;
    }
    in = in && in_table(line);
    if (!in) continue;
    const Words words = words_of(line);
    rows.emplace_back(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(std::min(width, words.size())));
  }
  return rows;
}

inline bool not_blank(const std::string& line) { return !words_of(line).empty(); }
inline bool begins_with_a_year(const std::string& line) {
  const Words words = words_of(line);
  return !words.empty() && std::isdigit(static_cast<unsigned char>(words[0].back()));
}

// The lines of `text` that begin with `start`.
inline std::vector<std::string> lines_beginning(const std::string& text, const std::string& start) {
  std::vector<std::string> lines;
  for (const std::string& line : lines_of(text)) {
    if (line.starts_with(start)) lines.push_back(line);
  }
  return lines;
}

struct DatedExample {
  testing_support::ScratchFolder folder;
  std::string file;  // the name of the file dated, in the folder
  std::string report;
  std::string mends;
  ringmend::Dating dating;

  // What the program wrote beside the file: "_segments.tsv", ...
  std::string output(const std::string& suffix) const { return folder.read(file + suffix); }
};

// The file `path` of `kind` in the example's folder dated against
// `master_path` by the program with `options` and by the library with
// `settings` (the present year its latest).
inline void date_in_folder(const std::string& path, ringmend::Kind kind, const std::string& master_path,
                           const std::vector<std::string>& options, ringmend::DatingSettings settings,
                           DatedExample& example) {
  example.file = std::filesystem::path(path).filename().string();
  std::vector<std::string> arguments{"--kind", kind == ringmend::Kind::chronology ? "crn" : "rrw"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  for (const std::string& argument : {std::string("--date-against"), master_path, path}) arguments.push_back(argument);
  ASSERT_EQ(run_program(arguments).status, 0);
  example.report = example.output("_dating.txt");
  example.mends = example.output("_mends.txt");
  settings.placement.latest_year = ringmend::present_year();
  const ringmend::MasterBuild master = ringmend::build_master(ringmend::read_file(master_path).series,
                                                              ringmend::Kind::measurement, master_path,
                                                              settings.placement.min_overlap);
  ASSERT_TRUE(master.master);
  example.dating = ringmend::date_series(ringmend::read_file(path, kind).series, kind, *master.master, settings);
}

// `file` of the examples dated against `master_file`, by the program with
// `options` and by the library with `settings`.
inline void date_example(const std::string& file, const std::string& master_file,
                         const std::vector<std::string>& options, const ringmend::DatingSettings& settings,
                         DatedExample& example) {
  const std::string path = copied(example.folder, example_file(file));
  const std::string master_path = file == master_file ? path : copied(example.folder, example_file(master_file));
  date_in_folder(path, ringmend::Kind::measurement, master_path, options, settings, example);
}

// The rows of the table of placements as the report writes them.
inline std::vector<Words> placement_rows(const ringmend::Dating& d) {
  std::vector<Words> rows;
  for (const ringmend::PlacementRow& p : d.placements) {
    rows.push_back({p.id, whole(p.first_year), whole(p.last_year), three_decimals(p.r_now), whole(p.new_first),
                    whole(p.new_last), signed_whole(p.shift), three_decimals(p.r), two_decimals(p.t), two_decimals(p.z),
                    whole(p.overlap), whole(p.second_first), two_decimals(p.second_t)});
  }
  return rows;
}

inline bool not_the_totals(const std::string& line) { return line.find(" series: ") == std::string::npos; }

// "1250 (t 13.73, master -0.18), 1247 (...)", as the report and the table of mends give them.
inline std::string looks_words(const std::vector<dating::LookYear>& looks) {
  std::string text;
  for (const dating::LookYear& l : looks) {
    text += (text.empty() ? "" : ", ") + whole(l.year) + " (t " + two_decimals(l.t) + ", master " +
            two_decimals(l.master) + ")";
  }
  return text;
}

// The lines of the program's table of mends for the library's mends: each
// mend's evidence, then its line for --mend, or the note of why the table
// cannot have it.
inline std::string mends_table_lines(const ringmend::Dating& d) {
  std::string text;
  for (const ringmend::MendRow& m : d.mends) {
    std::string apart;
    for (const ringmend::FlaggedApart& g : m.flagged_apart) {
      apart += "; " + whole(g.from) + " to " + whole(g.to) + " flagged at lag " + signed_whole(g.best_lag) +
               ", too far to refuse it";
    }
    const std::string mend = m.id + " " + std::string(dating::mend_word(m.mend.kind)) + " " + whole(m.mend.year);
    text += "# " + m.id + ": t " + two_decimals(m.t_before) + " before, " + two_decimals(m.t_after) +
            " after; look at " + looks_words(m.looks) + "; the likely years " + whole(m.look_first) + " to " +
            whole(m.look_last) + apart + "\r\n";
    text += (m.not_in_table ? "# " + mend + ", but not in this table: " + *m.not_in_table : mend) + "\r\n";
  }
  return text;
}

// The settings of the program's own run: a file dated against itself has
// its last years known.
inline ringmend::DatingSettings program_settings(bool summary, bool itself) {
  ringmend::DatingSettings settings;
  settings.summary = summary;
  settings.outer_year_known = itself;
  return settings;
}

// A segment's row as the report's segment check writes it.
inline Words segment_words(const ringmend::SegmentRow& g) {
  Words words{whole(g.from), whole(g.to), three_decimals(g.r)};
  if (g.flag_a) words.push_back("A");
  if (g.flag_b) words.push_back("B");
  words.push_back(signed_whole(g.best_lag ? std::optional<int64_t>(*g.best_lag) : std::nullopt));
  words.push_back(three_decimals(g.best_lag_r));
  return words;
}

// The library's placements, segments and mends are those of the program's
// report and table of mends.
inline void expect_the_programs_tables(const DatedExample& example) {
  const ringmend::Dating& d = example.dating;
  EXPECT_EQ(placement_rows(d), table_rows(example.report, "ID        First", 13, not_the_totals));
  std::vector<Words> segments;
  for (const ringmend::SegmentRow& g : d.segments) segments.push_back(segment_words(g));
  EXPECT_EQ(segments, table_rows(example.report, "Flags  Best lag   Its r", 7, begins_with_a_year));
  EXPECT_NE(example.mends.find(mends_table_lines(d)), std::string::npos) << example.mends;
}

}  // namespace ringmend_testing
