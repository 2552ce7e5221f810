#include "driver/batch/check_reading.h"

#include <memory>
#include <string>
#include <string_view>

#include "driver/base/batch_messages.h"
#include "driver/run/batch_file.h"
#include "recordio/forwarding_file_system.h"

namespace driver {

using namespace recordio;

namespace {

// The files as a check reaches them: none can be written.
class ReadOnlyFiles : public ForwardingFileSystem {
 public:
  using ForwardingFileSystem::ForwardingFileSystem;
  std::unique_ptr<WritableFile> open_for_writing(const std::string&, WriteStart, std::string& error) override {
    error = "a check writes no file";
    return nullptr;
  }
  std::unique_ptr<ReplacementFile> open_replacement(const std::string&, std::string_view, std::string& error) override {
    error = "a check writes no file";
    return nullptr;
  }
};

// Reads every series and keeps nothing of it.
class ReadingOnly : public SeriesWork {
 public:
  void open_outputs(Channels&, const RunFiles&) override {}
  bool take(Channels&, decadal::Trrw&, const RunSettings&, RunState&, SeriesTables&, int32_t) override { return true; }
  void finish(Channels&, const RunSettings&, const SeriesTables&, const RunCounts&) override {}
  bool output_open() const override { return false; }
};

// What a file's run says on its console, held until the run has ended.
class HeldLines : public Messages {
 public:
  void say(std::string_view, std::string_view message) override { lines.emplace_back(message); }
  void say(std::string_view message) override { lines.emplace_back(message); }
  std::vector<std::string> lines;
};

}  // namespace

FileRead read_for_check(const PlannedFile& file, FileSystem& files, decadal::ReadListener& findings) {
  ReadOnlyFiles read_only(files);
  FileRead read;
  HeldLines held;
  {
    FileConsole console(held, file.input);
    RunSettings settings;
    settings.kind = file.kind;
    settings.echo = {EchoPlace::nowhere, nullptr};
    settings.findings = &findings;
    BatchFileFront front(file.input, OutputNames{}, {settings, {}}, read_only, console);
    ReadingOnly work;
    Channels channels(console, read_only, FileNames::as_given);
    FileRun run(channels, read_only, front, work);
    read.ending = run.run();
    read.counts = run.counts();
  }  // the console's last line is said
  read.lines = std::move(held.lines);
  return read;
}

}  // namespace driver
