#pragma once
// Batch outputs are written whole or not at all. Through this file system,
// every file opened for writing is a new file beside its name, put in its
// place only when the file's run has ended well; otherwise the new files go,
// and the old files stay as they were.
// An interrupt removes the new files under way, with a line for each, and
// names every output not yet begun.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "recordio/forwarding_file_system.h"

namespace driver {

class WholeOutputs : public recordio::ForwardingFileSystem {
 public:
  // Files are those of `files`; `input` names the run in the lines of an
  // interrupt.
  WholeOutputs(recordio::FileSystem& files, std::string input)
      : ForwardingFileSystem(files), input_(std::move(input)) {}
  ~WholeOutputs() override { give_up(); }

  // The names the run is to write: until its new file is begun, an interrupt
  // says of each that it was not written, as it says of the new files.
  void expect(const std::vector<std::string>& names);

  // A new file for `name`, which must be a regular file that can be written
  // when it is there; `start` does not matter, since the file is new.
  std::unique_ptr<recordio::WritableFile> open_for_writing(const std::string& name, recordio::WriteStart start,
                                                           std::string& error) override;

  struct NotWritten {
    std::string name;
    std::string why;  // empty when given up
  };
  struct Outcome {
    std::vector<std::string> written;
    std::vector<NotWritten> not_written;
  };
  // Puts every new file in its place, in the order they were opened; those
  // that could not be come with the system's text.
  Outcome put_in_place();
  // Removes every new file.
  Outcome give_up();

  // What standard error says of an output that was not written.
  static std::string not_written(const NotWritten& output);

 private:
  struct Output {
    std::string name;
    // Shared with the channel that writes it, which may be closed later.
    std::shared_ptr<recordio::ReplacementFile> file;  // none when refused
    std::string refused;                              // why
  };

  // What an interrupt says of `name`.
  std::string interrupted_note(const std::string& name) const;
  void forget_expected(const std::string* name = nullptr);

  std::string input_;
  std::vector<Output> outputs_;
  struct Expected {
    std::string name;
    int slot;  // of the interrupt's note
  };
  std::vector<Expected> expected_;
};

}  // namespace driver
