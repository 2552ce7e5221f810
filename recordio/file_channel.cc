#include "recordio/file_channel.h"

#include <cstdint>
#include <optional>
#include <system_error>

#include "recordio/line_splitter.h"
#include "recordio/system_message.h"

namespace recordio {
namespace {

// A name that is there but is no plain file is not opened: reading a pipe or
// a terminal could wait for ever.
bool refuse(FileSystem& files, const std::string& name, std::string& error) {
  // Missing names pass as well as plain files: opening for reading then fails with the system's
  // text, and opening for writing creates the file.
  switch (files.kind(name)) {
    case FileKind::directory:
      error = error_number_text(static_cast<int>(std::errc::is_a_directory));
      return true;
    case FileKind::other:
      error = std::string(kNotARegularFile);
      return true;
    default:
      return false;
  }
}

// The bytes of a file, whose end is its true end only when the file kept its
// bytes while it was read: a file that another program cuts (and writes
// again) under the reader would end early and be taken whole. At the end the
// size is taken again; an end before the size the file had at the open, or a
// size now below the bytes read, is a failure of the read.
class FileBytes : public ByteSource {
 public:
  explicit FileBytes(std::unique_ptr<ReadableFile> file)
      : file_(std::move(file)), size_at_open_(file_ != nullptr ? file_->size() : std::nullopt) {}
  size_t read(char* buffer, size_t size, std::string& error) override {
    if (file_ == nullptr) return 0;
    const size_t got = file_->read(buffer, size, error);
    bytes_read_ += got;
    if (got == 0 && error.empty() && shrank()) error = kFileShrank;
    return got;
  }
  void close() { file_.reset(); }

 private:
  bool shrank() {
    // A file that had no size at the open but gave bytes (one that the
    // system makes as it is read, as under /proc) has no size to go by.
    if (size_at_open_ == 0u && bytes_read_ > 0) return false;
    if (size_at_open_ && bytes_read_ < *size_at_open_) return true;
    const std::optional<uint64_t> now = file_->size();
    return now && *now < bytes_read_;
  }

  std::unique_ptr<ReadableFile> file_;
  std::optional<uint64_t> size_at_open_;
  uint64_t bytes_read_ = 0;
};

class InputFile : public Channel {
 public:
  explicit InputFile(std::unique_ptr<ReadableFile> file) : bytes_(std::move(file)), lines_(bytes_) {}
  Result next_line(std::string_view& line) override { return lines_.next_line(line); }
  Result step_back() override {
    lines_.step_back();
    return Result::completed();
  }
  const LineFacts* line_facts() const override { return &lines_.facts(); }
  Result close() override {
    bytes_.close();
    return Result::completed();
  }

 private:
  // Must stay declared before lines_, which is constructed from it.
  FileBytes bytes_;
  LineSplitter lines_;
};

// Lines gather in a buffer that goes to the file in one write when it is full
// and when the channel is closed.
class OutputFile : public Channel {
 public:
  // A file opened for writing, cut already or still to be cut.
  OutputFile(FileSystem& files, std::string name, std::unique_ptr<WritableFile> file, bool cut)
      : files_(files), name_(std::move(name)), file_(std::move(file)), cut_(cut) {
    pending_.reserve(kFlushSize + 256);
  }
  // A file that refuses writing, held open for reading only.
  OutputFile(FileSystem& files, std::string name, std::unique_ptr<ReadableFile> read_only)
      : files_(files), name_(std::move(name)), read_only_(std::move(read_only)), writable_(false) {}
  // The result is dropped here, so a caller that needs to know of a failed last write must call
  // close() itself.
  ~OutputFile() override { close(); }

  Result put_line(std::string_view text, bool end_line) override {
    if (!writable_) return Result::failure(kNotOpenForWrite);
    if (!cut_) {
      // The old contents go only now that text reaches the file.
      std::string ignored;
      file_->close(ignored);
      file_ = files_.open_for_writing(name_, WriteStart::cut, error_);
      // Set even when the reopening fails: later calls then stop at the null check below instead
      // of trying again.
      cut_ = true;
      if (file_ == nullptr) return Result::failure(error_, FailureKind::system);
    }
    if (file_ == nullptr) return Result::failure(kNotOpenForWrite);
    pending_ += text;
    if (end_line) pending_ += "\r\n";
    // With 65,500 bytes waiting, a 100-character line and its CR LF make 65,602, past the limit of
    // 65,536, so all of it is written now.
    return pending_.size() >= kFlushSize ? flush() : Result::completed();
  }

  Result close() override {
    read_only_.reset();
    // Makes a second close harmless, as when the destructor follows an explicit one.
    if (file_ == nullptr) return Result::completed();
    const Result flushed = flush();
    std::string error;
    const bool closed = file_->close(error);
    file_ = nullptr;
    // A failed flush outranks a failed close, whose text stays in the local `error` so as not to
    // overwrite the first.
    if (flushed.ok() && !closed) {
      error_ = error;
      return Result::failure(error_, FailureKind::system);
    }
    return flushed;
  }

 private:
  static constexpr size_t kFlushSize = 1 << 16;

  Result flush() {
    if (pending_.empty()) return Result::completed();
    const bool complete = file_->write(pending_, error_);
    // Emptied after a failure too, so the same text is never written twice.
    pending_.clear();
    return complete ? Result::completed() : Result::failure(error_, FailureKind::system);
  }

  FileSystem& files_;
  std::string name_;
  std::unique_ptr<WritableFile> file_;
  std::unique_ptr<ReadableFile> read_only_;
  bool writable_ = true;
  bool cut_ = true;
  std::string pending_;
  std::string error_;
};

}  // namespace

std::unique_ptr<Channel> open_input_file(FileSystem& files, const std::string& name, std::string& error) {
  if (refuse(files, name, error)) return nullptr;
  std::unique_ptr<ReadableFile> file = files.open_for_reading(name, error);
  if (file == nullptr) return nullptr;
  return std::make_unique<InputFile>(std::move(file));
}

std::unique_ptr<Channel> open_output_file(FileSystem& files, const std::string& name, std::string& error) {
  if (refuse(files, name, error)) return nullptr;
  // The file opened by this test is closed again before the branch is entered.
  if (files.open_for_reading(name, error) == nullptr) {
    std::unique_ptr<WritableFile> created = files.open_for_writing(name, WriteStart::cut, error);
    if (created == nullptr) return nullptr;
    return std::make_unique<OutputFile>(files, name, std::move(created), true);
  }
  if (std::unique_ptr<WritableFile> file = files.open_for_writing(name, WriteStart::keep, error))
    return std::make_unique<OutputFile>(files, name, std::move(file), false);
  std::unique_ptr<ReadableFile> read_only = files.open_for_reading(name, error);
  if (read_only == nullptr) return nullptr;
  return std::make_unique<OutputFile>(files, name, std::move(read_only));
}

}  // namespace recordio
