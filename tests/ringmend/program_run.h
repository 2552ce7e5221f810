#pragma once
// The program's own runs, in the test process on the system's files, to hold
// the library's work against: the same files re-dated, mended, dated and
// checked by the command line.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/fronts/batch_command.h"
#include "recordio/file_system.h"
#include "support/scratch_folder.h"
#include "support/string_streams.h"

namespace ringmend_testing {

struct ProgramRun {
  int status = 0;
  std::string out;
  std::string err;
};

inline ProgramRun run_program(const std::vector<std::string>& arguments) {
  std::vector<std::string_view> views(arguments.begin(), arguments.end());
  const auto files = recordio::make_system_file_system();
  testing_support::StringStreams streams;
  const int status = driver::run_command_line(views, *files, streams.streams());
  return {status, streams.out.text(), streams.err.text()};
}

// The project's small files with the quirks of real archives, and the real
// files of the corpus when one is given.
inline std::vector<std::filesystem::path> archive_files() {
  std::vector<std::filesystem::path> files;
  for (const char* folder : {RINGMEND_FIXTURE_DIR, RINGMEND_CORPUS_DIR}) {
    if (std::string_view(folder).empty()) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      if (entry.is_regular_file() && entry.path().extension() != ".md") files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

inline std::filesystem::path example_file(const std::string& name) {
  return std::filesystem::path(RINGMEND_SOURCE_DIR) / "examples" / name;
}

// `source` copied into `folder` under its own name; gives the copy's name.
inline std::string copied(const testing_support::ScratchFolder& folder, const std::filesystem::path& source) {
  std::ifstream in(source, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const std::string name = testing_support::utf8_name(source.filename());
  folder.write(name, bytes.str());
  return folder.name(name);
}

}  // namespace ringmend_testing
