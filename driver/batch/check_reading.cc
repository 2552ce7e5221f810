/*
 * Reads one file through the library's check, behind a file system that forwards other calls but
 * refuses both ways of opening a file for writing.
 */
#include "driver/batch/check_reading.h"

#include <memory>
#include <string>
#include <string_view>

#include "recordio/forwarding_file_system.h"
#include "ringmend/file_check.h"
#include "ringmend/series_kinds.h"

namespace driver {

using namespace recordio;

namespace {

// The files as a check reaches them: none can be written.
class ReadOnlyFiles : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  // Fails as an ordinary open does, with null and a text in `error`, so code that tries to write
  // meets a failure it can report.
  std::unique_ptr<WritableFile> open_for_writing(const std::string&, WriteStart, std::string& error) override {
    error = "a check writes no file";
    return nullptr;
  }
  std::unique_ptr<ReplacementFile> open_replacement(const std::string&, std::string_view, std::string& error) override {
    error = "a check writes no file";
    return nullptr;
  }
};

}  // namespace

ringmend::CheckedFile read_for_check(const PlannedFile& file, FileSystem& files) {
  ReadOnlyFiles read_only(files);
  return ringmend::check_through(read_only, file.input, ringmend::kind_of(file.kind));
}

}  // namespace driver
