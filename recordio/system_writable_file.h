#pragma once
// A file of the operating system open for writing through the C library.

#include <cstdio>

#include "recordio/file_system.h"
#include "recordio/system_message.h"

namespace recordio {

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
  std::FILE* file() const { return file_; }

 private:
  std::FILE* file_;
};

}  // namespace recordio
