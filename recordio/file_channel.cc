#include "recordio/file_channel.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "recordio/system_message.h"

namespace recordio {

namespace {

std::string directory_error() { return std::make_error_code(std::errc::is_a_directory).message(); }

// A name that is there but is no plain file cannot be opened here.
bool refuse(const std::string& name, std::string& error) {
  switch (file_kind(name)) {
    case FileKind::other:
      error = std::filesystem::is_directory(std::filesystem::path(name)) ? directory_error()
                                                                           : std::string(kNotARegularFile);
      return true;
    default:
      return false;
  }
}

class FileBytes : public ByteSource {
 public:
  explicit FileBytes(std::FILE* file) : file_(file) {}
  ~FileBytes() override { close(); }
  size_t read(char* buffer, size_t size, std::string& error) override {
    if (file_ == nullptr) return 0;
    const size_t got = std::fread(buffer, 1, size, file_);
    if (got == 0 && std::ferror(file_)) error = system_error_message();
    return got;
  }
  void close() {
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
  }

 private:
  std::FILE* file_;
};

class InputFile : public Channel {
 public:
  explicit InputFile(std::FILE* file) : bytes_(file), lines_(bytes_) {}
  Result next_line(std::string_view& line) override { return lines_.next_line(line); }
  Result step_back() override {
    lines_.step_back();
    return Result::completed();
  }
  Result close() override {
    bytes_.close();
    return Result::completed();
  }

 private:
  FileBytes bytes_;
  LineSplitter lines_;
};

class OutputFile : public Channel {
 public:
  OutputFile(std::string name, std::FILE* file, bool writable, bool created)
      : name_(std::move(name)), file_(file), writable_(writable), cut_(created) {
    pending_.reserve(kFlushSize + 256);
  }
  ~OutputFile() override { close(); }

  Result put_line(std::string_view text, bool end_line) override {
    if (!writable_) return Result::failure(kNotOpenForWrite);
    if (!cut_) {
      // The old contents go only now that text reaches the file.
      std::fclose(file_);
      file_ = std::fopen(name_.c_str(), "wb");
      cut_ = true;
      if (file_ == nullptr) return system_failure();
    }
    if (file_ == nullptr) return Result::failure(kNotOpenForWrite);
    pending_ += text;
    if (end_line) pending_ += "\r\n";
    open_ = !end_line;
    return pending_.size() >= kFlushSize ? flush() : Result::completed();
  }

  Result close() override {
    if (file_ == nullptr) return Result::completed();
    Result flushed = flush();
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (flushed.ok() && !closed) return system_failure();
    return flushed;
  }

  bool line_open() const override { return open_; }

 private:
  static constexpr size_t kFlushSize = 1 << 16;

  Result flush() {
    if (pending_.empty()) return Result::completed();
    const size_t written = std::fwrite(pending_.data(), 1, pending_.size(), file_);
    const bool complete = written == pending_.size();
    pending_.clear();
    return complete ? Result::completed() : system_failure();
  }

  Result system_failure() {
    error_ = system_error_message();
    return Result::failure(error_, FailureKind::system);
  }

  std::string name_;
  std::FILE* file_;
  bool writable_;
  bool cut_;
  bool open_ = false;
  std::string pending_;
  std::string error_;
};

}  // namespace

FileKind file_kind(const std::string& name) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(std::filesystem::path(name), error);
  if (error || status.type() == std::filesystem::file_type::not_found) return FileKind::missing;
  return status.type() == std::filesystem::file_type::regular ? FileKind::regular : FileKind::other;
}

std::unique_ptr<Channel> open_input_file(const std::string& name, std::string& error) {
  if (refuse(name, error)) return nullptr;
  errno = 0;
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) {
    error = system_error_message();
    return nullptr;
  }
  return std::make_unique<InputFile>(file);
}

std::unique_ptr<Channel> open_output_file(const std::string& name, std::string& error) {
  if (refuse(name, error)) return nullptr;
  errno = 0;
  if (std::FILE* existing = std::fopen(name.c_str(), "rb")) {
    std::fclose(existing);
    std::FILE* file = std::fopen(name.c_str(), "r+b");
    const bool writable = file != nullptr;
    if (!writable) file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) {
      error = system_error_message();
      return nullptr;
    }
    return std::make_unique<OutputFile>(name, file, writable, false);
  }
  std::FILE* created = std::fopen(name.c_str(), "wb");
  if (created == nullptr) {
    error = system_error_message();
    return nullptr;
  }
  return std::make_unique<OutputFile>(name, created, true, true);
}

}  // namespace recordio
