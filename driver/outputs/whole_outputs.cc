#include "driver/outputs/whole_outputs.h"

#include "recordio/interrupt_cleanup.h"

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
  if (may_replace(files(), name, error)) file = files().open_replacement(name, interrupted_note(name), error);
  // The new file says it now: forgotten after, an interrupt in between says
  // it twice rather than not at all.
  forget_expected(&name);
  std::string refused = file ? std::string() : error;
  outputs_.push_back({name, std::move(file), std::move(refused)});
  if (!outputs_.back().file) return nullptr;
  return std::make_unique<NewFile>(outputs_.back().file);
}

void WholeOutputs::expect(const std::vector<std::string>& names) {
  const InterruptsHeld held;
  for (const std::string& name : names) {
    if (name.empty()) continue;
    const int slot = remember_for_interrupt(held, {}, interrupted_note(name));
    if (slot >= 0) expected_.push_back({name, slot});
  }
}

// Every name expected, or only `name`.
void WholeOutputs::forget_expected(const std::string* name) {
  const InterruptsHeld held;
  std::erase_if(expected_, [&](const Expected& expected) {
    if (name != nullptr && expected.name != *name) return false;
    forget_for_interrupt(held, expected.slot);
    return true;
  });
}

std::string WholeOutputs::interrupted_note(const std::string& name) const {
  return "ringmend: " + input_ + ": " + not_written({name, {}}) + "\n";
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
  forget_expected();
  return outcome;
}

WholeOutputs::Outcome WholeOutputs::give_up() {
  Outcome outcome;
  for (Output& output : outputs_) {
    if (output.file) output.file->abort();
    outcome.not_written.push_back({output.name, output.refused});
  }
  outputs_.clear();
  forget_expected();
  return outcome;
}

std::string WholeOutputs::not_written(const NotWritten& output) {
  return output.name + " not written" + (output.why.empty() ? "" : ": " + output.why);
}

}  // namespace driver
