#pragma once
// Reading every series of a file as a run does, on a trrw bench: what the
// series are, what the console showed, and what writing them back gives.

#include <filesystem>
#include <string>
#include <vector>

#include "decadal/series_kind.h"
#include "decadal/trrw_fixture.h"

namespace decadal {

struct Series {
  std::string id;
  int32_t fyom;
  std::vector<float> values;
  std::vector<int32_t> depth;
};

struct WholeFile {
  std::vector<Series> series;  // those of one value or more, in file order
  std::string console;         // what the reads, and the writes, showed
  std::string written;         // the series written back, when they were
  int scaled = 0;              // chronologies written back scaled: their values are left out
};

// Reads every series of `text` as `kind`, each written back right after it
// is read when `write_back` is set; a run stopped by a limit ends the file.
inline WholeFile read_whole_file(const std::string& text, SeriesKind kind, bool write_back) {
  TrrwBench bench(text);
  WholeFile file;
  try {
    for (;;) {
      bench.id = recordio::make_text<8>("");
      bench.read(kind.read_mode());
      if (bench.nread <= 0) break;
      if (bench.nval < 1) continue;  // a series of no values writes no line
      Series s{text_of(bench.id), bench.fyom, {}, {}};
      s.values.assign(bench.values.begin(), bench.values.begin() + bench.nval);
      s.depth.assign(bench.depth.begin(), bench.depth.begin() + bench.nval);
      file.series.push_back(s);
      if (!write_back) continue;
      const size_t console_before = bench.console().size();
      bench.write(kind.write_mode());
      if (bench.console().size() != console_before) {
        ++file.scaled;
        file.series.back().values.clear();  // scaled indices do not come back
      }
    }
  } catch (const recordio::RunEnd&) {
  }
  file.console = bench.console();
  file.written = bench.written;
  return file;
}

// Chronologies are the files named .crn, in either case; the rest hold
// measurements.
inline SeriesKind kind_of(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".crn" || ext == ".CRN" ? SeriesKind::chronology : SeriesKind::measurement;
}

}  // namespace decadal
