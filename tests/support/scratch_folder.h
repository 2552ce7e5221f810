#pragma once
// A folder of a test's own below the system's temporary folder, removed with
// it. Its name holds the process and a random part, and it is made only where
// no folder was, so that the test programs of two build folders running at
// once never write to the same path. Names in it are held in UTF-8, as the
// program holds them.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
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

// The running test's suite and name, fit for a file name.
inline std::string current_test_name() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "_" + test->name() : "run";
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& what = current_test_name()) {
#ifdef _WIN32
    const int process = _getpid();
#else
    const int process = static_cast<int>(getpid());
#endif
    // The clock as well, for systems whose random device repeats itself.
    std::random_device device;
    std::mt19937_64 random(static_cast<uint64_t>(device()) ^
                           static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (;;) {
      std::string name = "ringmend_";
      name.append(what).append("_").append(std::to_string(process));
      name.append("_").append(std::to_string(random() % 1000000000u));
      path_ = std::filesystem::temp_directory_path() / name;
#ifdef _WIN32
      // The folder's own work goes by the literal form of its names, which
      // keeps a blank or a point at the end of a name.
      literal_ = L"\\\\?\\" + std::filesystem::absolute(path_).wstring();
#else
      literal_ = path_;
#endif
      // Only a folder made here is this test's own.
      if (std::filesystem::create_directory(literal_)) return;
    }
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
  bool exists(const std::string& relative) const { return std::filesystem::exists(at(relative)); }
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
