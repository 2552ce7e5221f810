#pragma once
// A folder of one test's own on the system's file system, removed after it.
// Its name holds the process and the test, so that tests of two builds that
// run at the same time never share one. Names in it are held in UTF-8, as
// the program holds them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <unistd.h>
#endif

namespace testing_support {

inline std::string utf8_name(const std::filesystem::path& path) {
  const std::u8string name = path.u8string();
  return std::string(name.begin(), name.end());
}

inline std::filesystem::path path_of(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

class ScratchFolder {
 public:
  ScratchFolder() {
    static int made = 0;
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
#ifdef _WIN32
    const int process = _getpid();
#else
    const int process = static_cast<int>(getpid());
#endif
    path_ = std::filesystem::temp_directory_path() /
            ("ringmend_" + name + "_" + std::to_string(process) + "_" + std::to_string(made++));
#ifdef _WIN32
    // The folder's own work goes by the literal form of its names, which
    // keeps a blank or a point at the end of a name.
    literal_ = L"\\\\?\\" + std::filesystem::absolute(path_).wstring();
#else
    literal_ = path_;
#endif
    std::filesystem::remove_all(literal_);
    std::filesystem::create_directories(literal_);
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(literal_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The full name of `relative` (UTF-8) in the folder.
  std::string name(const std::string& relative) const { return utf8_name(path_ / path_of(relative)); }
  void write(const std::string& relative, const std::string& bytes) const {
    std::ofstream out(at(relative), std::ios::binary);
    out << bytes;
  }
  std::string read(const std::string& relative) const {
    std::ifstream in(at(relative), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  // The names of what the folder (or its subfolder `relative`) holds, sorted.
  std::vector<std::string> entries(const std::string& relative = "") const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(at(relative)))
      names.push_back(utf8_name(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path at(const std::string& relative) const { return literal_ / path_of(relative).make_preferred(); }

  std::filesystem::path path_;
  std::filesystem::path literal_;
};

}  // namespace testing_support
