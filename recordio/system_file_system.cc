// The operating system's files through the C library and std::filesystem,
// which every platform the program runs on provides.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "recordio/file_system.h"
#include "recordio/system_message.h"

namespace recordio {
namespace {

class SystemReadableFile : public ReadableFile {
 public:
  explicit SystemReadableFile(std::FILE* file) : file_(file) {}
  ~SystemReadableFile() override { std::fclose(file_); }
  size_t read(char* buffer, size_t size, std::string& error) override {
    clear_system_error();
    const size_t got = std::fread(buffer, 1, size, file_);
    if (got == 0 && std::ferror(file_)) error = system_error_message();
    return got;
  }

 private:
  std::FILE* file_;
};

class SystemWritableFile : public WritableFile {
 public:
  // The channel hands over whole buffers: the library need not hold them
  // again, and a failing write is seen at once.
  explicit SystemWritableFile(std::FILE* file) : file_(file) { std::setvbuf(file_, nullptr, _IONBF, 0); }
  ~SystemWritableFile() override {
    if (file_ != nullptr) std::fclose(file_);
  }
  bool write(std::string_view bytes, std::string& error) override {
    clear_system_error();
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size()) return true;
    error = system_error_message();
    return false;
  }
  bool close(std::string& error) override {
    clear_system_error();
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed) error = system_error_message();
    return closed;
  }

 private:
  std::FILE* file_;
};

class SystemFileSystem : public FileSystem {
 public:
  FileKind kind(const std::string& name) override {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(std::filesystem::path(name), error);
    if (error) return FileKind::missing;
    switch (status.type()) {
      case std::filesystem::file_type::not_found:
        return FileKind::missing;
      case std::filesystem::file_type::regular:
        return FileKind::regular;
      case std::filesystem::file_type::directory:
        return FileKind::directory;
      default:
        return FileKind::other;
    }
  }

  std::unique_ptr<ReadableFile> open_for_reading(const std::string& name, std::string& error) override {
    clear_system_error();
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (file == nullptr) {
      error = system_error_message();
      return nullptr;
    }
    return std::make_unique<SystemReadableFile>(file);
  }

  std::unique_ptr<WritableFile> open_for_writing(const std::string& name, WriteStart start,
                                                 std::string& error) override {
    clear_system_error();
    std::FILE* file = std::fopen(name.c_str(), start == WriteStart::cut ? "wb" : "r+b");
    if (file == nullptr) {
      error = system_error_message();
      return nullptr;
    }
    return std::make_unique<SystemWritableFile>(file);
  }

  bool same_file(const std::string& first, const std::string& second) override {
    std::error_code error;
    return std::filesystem::equivalent(std::filesystem::path(first), std::filesystem::path(second), error) &&
           !error;
  }
};

}  // namespace

std::unique_ptr<FileSystem> make_system_file_system() { return std::make_unique<SystemFileSystem>(); }

}  // namespace recordio
