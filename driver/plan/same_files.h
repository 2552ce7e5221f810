#pragma once
// The names of a run held against each other by the same-file test: the
// same name, or the same existing file reached by another name (a link, a
// path through another folder). Where the file system tells each file's
// identity, every name costs one look; otherwise names are compared two at a
// time.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "recordio/file_system.h"

namespace driver {

class SameFiles {
 public:
  explicit SameFiles(recordio::FileSystem& files) : files_(files) {}

  // Adds `name` as the next one, from 0.
  void add(const std::string& name);

  // The first name added, other than the one at `except`, that reaches the
  // file `name` reaches.
  std::optional<size_t> find(const std::string& name, std::optional<size_t> except = std::nullopt);

 private:
  using Places = std::vector<size_t>;
  static std::optional<size_t> first_but(const Places& places, std::optional<size_t> except);

  recordio::FileSystem& files_;
  std::vector<std::string> names_;
  std::map<std::string, Places, std::less<>> by_name_;
  std::map<std::string, Places, std::less<>> by_identity_;
  bool identified_ = true;  // every name added has its identity
};

}  // namespace driver
