/*
 * Wraps a file system so that reading a file through it tells a callback how many bytes have come
 * so far. Opening a file gives a reader around the wrapped one, which passes the data on unchanged
 * and counts it; calls not overridden here are left to the forwarding base.
 */
#include "driver/base/progress_file_system.h"

#include <optional>
#include <utility>

#include "recordio/forwarding_file_system.h"

namespace driver {

using namespace recordio;

namespace {

class ProgressReadableFile : public ReadableFile {
 public:
  ProgressReadableFile(std::unique_ptr<ReadableFile> file, std::string name, const ReadProgress& progress,
                       uint64_t step)
      : file_(std::move(file)), name_(std::move(name)), progress_(progress), step_(step) {}

  size_t read(char* buffer, size_t size, std::string& error) override {
    const size_t got = file_->read(buffer, size, error);
    bytes_read_ += got;
    // Counts from the last report, not in fixed marks: with a step of 100 and reads of 60 bytes,
    // reports come at 120 and 240. Bytes read after the last report are not told at the end of the
    // file.
    if (bytes_read_ - bytes_reported_ >= step_) {
      bytes_reported_ = bytes_read_;
      progress_(name_, bytes_read_);
    }
    return got;
  }
  std::optional<uint64_t> size() override { return file_->size(); }

 private:
  std::unique_ptr<ReadableFile> file_;
  std::string name_;
  // Refers to the callback held by the file system that opened this file, so that file system must
  // outlive it.
  const ReadProgress& progress_;
  uint64_t step_;
  uint64_t bytes_read_ = 0;
  uint64_t bytes_reported_ = 0;
};

class ProgressFileSystem : public ForwardingFileSystem {
 public:
  ProgressFileSystem(FileSystem& files, ReadProgress progress, uint64_t step)
      : ForwardingFileSystem(files), progress_(std::move(progress)), step_(step) {}

  std::unique_ptr<ReadableFile> open_for_reading(const std::string& name, std::string& error) override {
    auto file = files().open_for_reading(name, error);
    if (!file) return nullptr;
    return std::make_unique<ProgressReadableFile>(std::move(file), name, progress_, step_);
  }

 private:
  ReadProgress progress_;
  uint64_t step_;
};

}  // namespace

std::unique_ptr<FileSystem> make_progress_file_system(FileSystem& files, ReadProgress progress, uint64_t step) {
  return std::make_unique<ProgressFileSystem>(files, std::move(progress), step);
}

}  // namespace driver
