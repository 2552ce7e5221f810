// Ringmend in the browser: what the page's worker calls. A run is the
// command line itself, on files the worker has put into the file system of
// the browser build; its messages go to standard output and standard error
// as they do from the program, and the records of its files to the page
// (see RunRecords). Every call into driver/ and the library is in this file.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "decadal/series_kind.h"
#include "driver/against_master/dating_report.h"
#include "driver/base/batch_messages.h"
#include "driver/base/file_kind.h"
#include "driver/base/standard_streams.h"
#include "driver/fronts/batch_command.h"
#include "driver/fronts/command_line.h"
#include "driver/plan/run_plan.h"
#include "driver/tables/years_table.h"
#include "recordio/file_system.h"
#include "recordio/trim.h"
#include "ringmend/file_reading.h"
#include "ringmend/series_kinds.h"
#include "web/run_records.h"

namespace {

using namespace recordio;

// What the last call gives back, read by the worker before the next call.
std::string result;

FileSystem& system_files() {
  static const auto files = make_system_file_system();
  return *files;
}

struct Streams {
  driver::FileStream out{stdout};
  driver::FileStream err{stderr};
  driver::StandardStreams both() { return {out, err}; }
};

// The arguments of a run, each ended by a zero byte.
std::vector<std::string_view> split_arguments(std::string_view all) {
  std::vector<std::string_view> arguments;
  for (size_t start = 0; start < all.size();) {
    const size_t end = all.find('\0', start);
    if (end == std::string_view::npos) {
      arguments.push_back(all.substr(start));
      break;
    }
    arguments.push_back(all.substr(start, end - start));
    start = end + 1;
  }
  return arguments;
}

// Appends `cells` to the result, with tabs between, as one line.
void append_line(const std::vector<std::string_view>& cells) {
  for (size_t k = 0; k < cells.size(); ++k) result.append(k == 0 ? "" : "\t").append(cells[k]);
  result.append("\n");
}

}  // namespace

extern "C" {

// Runs the program on `size` bytes of arguments, each ended by a zero byte,
// as the command line would, and gives its exit status. The result holds
// the records of the run (see RunRecords).
EMSCRIPTEN_KEEPALIVE int ringmend_run(const char* arguments, size_t size) {
  const std::vector<std::string_view> split = split_arguments(std::string_view(arguments, size));
  Streams streams;
  web::RunRecords records(streams.both());
  const int status = driver::run_command_line(split, system_files(), streams.both(), records);
  std::fflush(stdout);
  std::fflush(stderr);
  result = records.json();
  return status;
}

// The series of file `name` of `kind` (1 measurements, 2 chronologies), one
// line each: identifier, first year, last year and number of values, with
// tabs between (an identifier holds no tab: the reader makes tabs blanks).
// The reader's messages go to standard error as in a run.
EMSCRIPTEN_KEEPALIVE const char* ringmend_series(const char* name, int kind) {
  result.clear();
  Streams streams;
  driver::BatchMessages messages(streams.err);
  const auto read_as = decadal::SeriesKind::from_answer(kind).value_or(decadal::SeriesKind::measurement);
  const ringmend::FileReading read = ringmend::read_through(system_files(), name, ringmend::kind_of(read_as));
  for (const std::string& line : ringmend::said_of(read)) messages.say(name, line);
  if (read.read_whole()) {
    for (const ringmend::Series& s : read.series) {
      result.append(recordio::trim_blanks(s.id)).append("\t").append(std::to_string(s.first_year)).append("\t");
      result.append(std::to_string(s.last_year())).append("\t").append(std::to_string(s.values.size())).append("\n");
    }
  }
  std::fflush(stderr);
  return result.c_str();
}

// The entries of the years table in file `name`, one line each: identifier
// and year with a tab between; or, when a line does not read, nothing, and
// what is wrong on standard error as a run shows it.
EMSCRIPTEN_KEEPALIVE const char* ringmend_years_table(const char* name) {
  result.clear();
  Streams streams;
  driver::BatchMessages messages(streams.err);
  const std::optional<driver::YearsTable> table = driver::load_years_table(name, system_files(), messages);
  std::fflush(stderr);
  if (!table) return nullptr;
  // Before any series is looked up every entry is unmatched: these are all of them.
  for (const driver::YearsTable::Entry* entry : table->unmatched()) {
    result.append(entry->id).append("\t").append(std::to_string(entry->year)).append("\n");
  }
  return result.c_str();
}

// The years table file that gives the years of `size` bytes of lines
// "identifier, tab, year as typed": the form the reader takes (see
// load_years_table), a line an entry in their order.
EMSCRIPTEN_KEEPALIVE const char* ringmend_years_table_text(const char* lines, size_t size) {
  result = "# identifier and new last year\n";
  std::string_view all(lines, size);
  while (!all.empty()) {
    const size_t end = all.find('\n');
    const std::string_view line = all.substr(0, end);
    all.remove_prefix(end == std::string_view::npos ? all.size() : end + 1);
    const size_t tab = line.rfind('\t');
    if (tab != std::string_view::npos)
      result.append(line.substr(0, tab)).append(" ").append(line.substr(tab + 1)).append("\n");
  }
  return result.c_str();
}

// The files that the command line in `size` bytes of arguments (as for
// ringmend_run) would write, one line a file of the plan: its input, its
// output, its report, its plot and its series plot (empty when it has none
// of its own), with tabs between; nothing for a command line that runs
// nothing.
EMSCRIPTEN_KEEPALIVE const char* ringmend_output_names(const char* arguments, size_t size) {
  result.clear();
  const driver::CommandLine line = driver::parse_command_line(split_arguments(std::string_view(arguments, size)));
  if (line.action != driver::CommandLine::Action::run) return result.c_str();
  for (const driver::PlannedFile& file : driver::plan_run(line.options, system_files()).files) {
    const driver::OutputNames& names = file.outputs;
    append_line({file.input, names.output, names.report, names.plot, names.series_plot});
  }
  return result.c_str();
}

// The identifier in the `size` bytes at `id` as a years table compares it
// (see table_identifier); the result's size says how many bytes it holds.
EMSCRIPTEN_KEEPALIVE const char* ringmend_table_identifier(const char* id, size_t size) {
  result = std::string(driver::table_identifier(std::string_view(id, size)));
  return result.c_str();
}

// The kind of a file given without one, by the dialogue's answer that names
// it: 2 (chronologies) when its name ends in .crn in any case, else 1
// (measurements).
EMSCRIPTEN_KEEPALIVE int ringmend_kind_for_name(const char* name) { return driver::kind_for_name(name).answer(); }

// The heads of the columns of the placements, with tabs between.
EMSCRIPTEN_KEEPALIVE const char* ringmend_placement_heads() {
  result.clear();
  append_line(driver::placement_heads());
  return result.c_str();
}

// What the last call gave back, and its size.
EMSCRIPTEN_KEEPALIVE const char* ringmend_result() { return result.c_str(); }
EMSCRIPTEN_KEEPALIVE size_t ringmend_result_size() { return result.size(); }

}  // extern "C"
