#include "driver/outputs/whole_outputs.h"

namespace driver {

using namespace recordio;

namespace {

// What a channel writes into: the new file, which stays with WholeOutputs
// when the channel closes, to be put in place or given up afterwards.
class NewFile : public WritableFile {
 public:
  explicit NewFile(std::shared_ptr<ReplacementFile> file) : file_(std::move(file)) {}
  bool write(std::string_view bytes, std::string& error) override { return file_->write(bytes, error); }
  bool close(std::string& error) override { return file_->close(error); }

 private:
  std::shared_ptr<ReplacementFile> file_;
};

// Why an old file of the output's name cannot be replaced, if it cannot: it
// is no plain file, or it may not be written, which a replacement would
// otherwise pass over.
bool may_replace(FileSystem& files, const std::string& name, std::string& error) {
  switch (files.kind(name)) {
    case FileKind::missing:
      return true;
    case FileKind::directory:
      error = "Is a directory";
      return false;
    case FileKind::other:
      error = "Not a regular file";
      return false;
    case FileKind::regular:
      break;
  }
  return files.open_for_writing(name, WriteStart::keep, error) != nullptr;
}

}  // namespace

// A name opened again (the channels open an old file first to keep it until
// the first write) starts its new file again.
std::unique_ptr<WritableFile> WholeOutputs::open_for_writing(const std::string& name, WriteStart, std::string& error) {
  std::erase_if(outputs_, [&](Output& output) {
    if (output.name != name) return false;
    if (output.file) output.file->abort();
    return true;
  });
  std::shared_ptr<ReplacementFile> file;
  if (may_replace(files(), name, error)) {
    const std::string note = "ringmend: " + input_ + ": " + not_written({name, {}}) + "\n";
    file = files().open_replacement(name, note, error);
  }
  std::string refused = file ? std::string() : error;
  outputs_.push_back({name, std::move(file), std::move(refused)});
  if (!outputs_.back().file) return nullptr;
  return std::make_unique<NewFile>(outputs_.back().file);
}

WholeOutputs::Outcome WholeOutputs::put_in_place() {
  Outcome outcome;
  for (Output& output : outputs_) {
    std::string error = output.refused;
    if (output.file && output.file->commit(error)) {
      outcome.written.push_back(output.name);
    } else {
      outcome.not_written.push_back({output.name, error});
    }
  }
  outputs_.clear();
  return outcome;
}

WholeOutputs::Outcome WholeOutputs::give_up() {
  Outcome outcome;
  for (Output& output : outputs_) {
    if (output.file) output.file->abort();
    outcome.not_written.push_back({output.name, output.refused});
  }
  outputs_.clear();
  return outcome;
}

std::string WholeOutputs::not_written(const NotWritten& output) {
  return output.name + " not written" + (output.why.empty() ? "" : ": " + output.why);
}

}  // namespace driver
