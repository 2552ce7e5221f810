/*
 * Keeps files as shared strings under their names and hands out readers and writers that hold the
 * same strings. What a writer appends is in the file at once, with no wait for close, and a reader
 * or writer keeps its string alive by itself. Names are compared as plain text, with no notion of
 * folders or paths.
 */
#include "ringmend/memory_files.h"

#include <algorithm>

namespace ringmend {

namespace {

constexpr std::string_view kNoSuchFile = "No such file or directory";

class BytesReader : public recordio::ReadableFile {
 public:
  // Shares the bytes rather than copying them. When add gives the name new bytes, a reader opened
  // earlier goes on with the old ones.
  explicit BytesReader(std::shared_ptr<const std::string> bytes) : bytes_(std::move(bytes)) {}
  size_t read(char* buffer, size_t size, std::string&) override {
    // Ten bytes read through a buffer of 4 come as 4, 4 and 2, and then 0 marks the end.
    const size_t n = std::min(size, bytes_->size() - at_);
    std::copy_n(bytes_->data() + at_, n, buffer);
    at_ += n;
    return n;
  }
  std::optional<uint64_t> size() override { return bytes_->size(); }

 private:
  std::shared_ptr<const std::string> bytes_;
  size_t at_ = 0;
};

class BytesWriter : public recordio::WritableFile {
 public:
  explicit BytesWriter(std::shared_ptr<std::string> bytes) : bytes_(std::move(bytes)) {}
  bool write(std::string_view bytes, std::string&) override {
    bytes_->append(bytes);
    return true;
  }
  bool close(std::string&) override { return true; }

 private:
  std::shared_ptr<std::string> bytes_;
};

}  // namespace

std::string MemoryFiles::bytes(const std::string& name) const {
  const auto it = files_.find(name);
  return it == files_.end() ? std::string() : *it->second;
}

recordio::FileKind MemoryFiles::kind(const std::string& name) {
  return files_.count(name) != 0 ? recordio::FileKind::regular : recordio::FileKind::missing;
}

std::unique_ptr<recordio::ReadableFile> MemoryFiles::open_for_reading(const std::string& name, std::string& error) {
  const auto it = files_.find(name);
  if (it == files_.end()) {
    error = kNoSuchFile;
    return nullptr;
  }
  return std::make_unique<BytesReader>(it->second);
}

std::unique_ptr<recordio::WritableFile> MemoryFiles::open_for_writing(const std::string& name,
                                                                      recordio::WriteStart start, std::string& error) {
  auto it = files_.find(name);
  if (it == files_.end()) {
    // Keeping what a file holds needs a file that is there, so a missing name is refused; any
    // other start creates it empty.
    if (start == recordio::WriteStart::keep) {
      error = kNoSuchFile;
      return nullptr;
    }
    it = files_.emplace(name, std::make_shared<std::string>()).first;
  }
  // Without the cut the old bytes stay and the writer appends after them.
  if (start == recordio::WriteStart::cut) it->second->clear();
  return std::make_unique<BytesWriter>(it->second);
}

std::unique_ptr<recordio::ReplacementFile> MemoryFiles::open_replacement(const std::string&, std::string_view,
                                                                         std::string& error) {
  error = "no file is replaced in memory";
  return nullptr;
}

bool MemoryFiles::same_file(const std::string& first, const std::string& second) {
  // A name that holds no file is not the same file even as itself.
  return first == second && files_.count(first) != 0;
}

}  // namespace ringmend
