#pragma once
// A file system that hands every call on to another: the base of those that
// change one or two calls and leave the rest as they are.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "recordio/file_system.h"

namespace recordio {

class ForwardingFileSystem : public FileSystem {
 public:
  explicit ForwardingFileSystem(FileSystem& files) : files_(files) {}

  FileKind kind(const std::string& name) override { return files_.kind(name); }
  std::unique_ptr<ReadableFile> open_for_reading(const std::string& name, std::string& error) override {
    return files_.open_for_reading(name, error);
  }
  std::unique_ptr<WritableFile> open_for_writing(const std::string& name, WriteStart start,
                                                 std::string& error) override {
    return files_.open_for_writing(name, start, error);
  }
  std::unique_ptr<ReplacementFile> open_replacement(const std::string& name, std::string_view note,
                                                    std::string& error) override {
    return files_.open_replacement(name, note, error);
  }
  bool same_file(const std::string& first, const std::string& second) override {
    return files_.same_file(first, second);
  }
  std::optional<std::string> identity(const std::string& name) override { return files_.identity(name); }

 protected:
  FileSystem& files() { return files_; }

 private:
  FileSystem& files_;
};

}  // namespace recordio
