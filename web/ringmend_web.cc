// Ringmend in the browser: what the page's worker calls. A run is the
// command line itself, on files the worker has put into the file system of
// the browser build; its messages go to standard output and standard error
// as they do from the program. Every call into driver/ is in this file.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "decadal/series_kind.h"
#include "decadal/trrw.h"
#include "driver/batch_console.h"
#include "driver/batch_run.h"
#include "driver/command_line.h"
#include "driver/file_run.h"
#include "driver/series_store.h"
#include "driver/years_table.h"
#include "recordio/channels.h"
#include "web/progress_file_system.h"

namespace {

using namespace recordio;

// Reading reports its progress to the page after each of these many bytes.
constexpr uint64_t kProgressStep = 1 << 22;
constexpr int32_t kTableChannel = 13;

// What the last call gives back, read by the worker before the next call.
std::string result;

EM_JS(void, report_read_progress, (const char* name, double bytes_read), {
  if (Module["onReadProgress"]) Module["onReadProgress"](UTF8ToString(name), bytes_read);
});

FileSystem& system_files() {
  static const auto files = make_system_file_system();
  return *files;
}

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

// Runs `work` on channels of its own, its reader's messages on standard
// error under `name`; a stop inside it ends only the work.
template <typename Work>
void on_channels(const std::string& name, Work work) {
  driver::FileMessages messages(name);
  Channels channels(messages, system_files());
  try {
    if (!channels.exists(name)) {
      messages.say("no such file");
      return;
    }
    work(channels, messages);
  } catch (const RunEnd&) {
  }
}

void append_series_line(std::string_view id, int32_t first, int32_t count) {
  result.append(trim_trailing(id)).append("\t").append(std::to_string(first)).append("\t");
  result.append(std::to_string(wrap_sub(wrap_add(first, count), 1))).append("\t").append(std::to_string(count));
  result.append("\n");
}

}  // namespace

extern "C" {

// Runs the program on `size` bytes of arguments, each ended by a zero byte,
// as the command line would, and gives its exit status.
EMSCRIPTEN_KEEPALIVE int ringmend_run(const char* arguments, size_t size) {
  const auto files = web::make_progress_file_system(
      system_files(), [](const std::string& name, uint64_t bytes) { report_read_progress(name.c_str(), double(bytes)); },
      kProgressStep);
  const std::vector<std::string_view> split = split_arguments(std::string_view(arguments, size));
  const int status = driver::run_command_line(split, *files);
  std::fflush(stdout);
  std::fflush(stderr);
  return status;
}

// The series of file `name` of `kind` (1 measurements, 2 chronologies), one
// line each: identifier, first year, last year and number of values, with
// tabs between (an identifier holds no tab: the reader makes tabs blanks).
// The reader's messages go to standard error as in a run.
// This reading of a file's series belongs to driver/ and moves there later.
EMSCRIPTEN_KEEPALIVE const char* ringmend_series(const char* name, int kind) {
  result.clear();
  const std::string file(name);
  on_channels(file, [&](Channels& channels, driver::FileMessages&) {
    const auto store = driver::make_series_store();
    const decadal::SeriesKind series_kind =
        kind == 2 ? decadal::SeriesKind::chronology : decadal::SeriesKind::measurement;
    decadal::Trrw trrw(channels);
    channels.open(driver::kInputChannel, file, OpenStatus::old_file);
    for (;;) {
      trrw.trrw(store->slot(1), driver::kInputChannel, series_kind.read_mode());
      if (store->nread <= 0) break;
      append_series_line(view(store->id[1]), store->fyom[1], store->nval[1]);
    }
    channels.close(driver::kInputChannel);
  });
  return result.c_str();
}

// The entries of the years table in file `name`, one line each: identifier
// and year with a tab between; or, when a line does not read, nothing, and
// what is wrong on standard error as a run shows it.
// This reading of a table belongs to driver/ and moves there later.
EMSCRIPTEN_KEEPALIVE const char* ringmend_years_table(const char* name) {
  result.clear();
  const std::string file(name);
  driver::YearsTable table;
  bool readable = false;
  on_channels(file, [&](Channels& channels, driver::FileMessages& messages) {
    channels.open(kTableChannel, file, OpenStatus::old_file);
    readable = true;
    std::string_view line;
    for (int32_t number = 1; channels.read_line(kTableChannel, line, kEndBranch) == Outcome::completed; ++number) {
      if (const auto error = table.add_line(number, line)) {
        messages.say(*error);
        readable = false;
      }
    }
    channels.close(kTableChannel);
  });
  if (!readable) return nullptr;
  // Before any series is looked up every entry is unmatched: these are all of them.
  for (const driver::YearsTable::Entry* entry : table.unmatched()) {
    result.append(entry->id).append("\t").append(std::to_string(entry->year)).append("\n");
  }
  return result.c_str();
}

// The kind of a file given without one: 2 (chronologies) when its name ends
// in .crn in any case, else 1 (measurements).
EMSCRIPTEN_KEEPALIVE int ringmend_kind_for_name(const char* name) { return driver::kind_for_name(name); }

EMSCRIPTEN_KEEPALIVE size_t ringmend_result_size() { return result.size(); }

}  // extern "C"
