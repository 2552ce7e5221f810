#pragma once
// Files held in memory, for the reader and the writer to work on bytes as
// they work on files: a file is read from its bytes, and one written is
// kept whole. Nothing is ever replaced, so no interrupt has anything to
// clean up.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "recordio/file_system.h"

namespace ringmend {

class MemoryFiles : public recordio::FileSystem {
 public:
  void add(const std::string& name, std::string_view bytes) { files_[name] = std::make_shared<std::string>(bytes); }
  // The bytes of `name`; empty for a name that holds none.
  std::string bytes(const std::string& name) const;

  recordio::FileKind kind(const std::string& name) override;
  std::unique_ptr<recordio::ReadableFile> open_for_reading(const std::string& name, std::string& error) override;
  std::unique_ptr<recordio::WritableFile> open_for_writing(const std::string& name, recordio::WriteStart start,
                                                           std::string& error) override;
  std::unique_ptr<recordio::ReplacementFile> open_replacement(const std::string& name, std::string_view,
                                                              std::string& error) override;
  bool same_file(const std::string& first, const std::string& second) override;

 private:
  std::map<std::string, std::shared_ptr<std::string>> files_;
};

}  // namespace ringmend
