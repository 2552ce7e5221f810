#pragma once
// A folder of a test's own below the system's temporary folder, removed with
// it. Its name is drawn at random, so that the test programs of two build
// folders running at once never write to the same path.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace testing_support {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& what) {
    // The clock as well, for systems whose random device repeats itself.
    std::random_device device;
    std::mt19937_64 random(static_cast<uint64_t>(device()) ^
                           static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    for (;;) {
      path_ = std::filesystem::temp_directory_path() / ("ringmend_" + what + "_" + std::to_string(random()));
      // Only a folder made here is this test's own.
      if (std::filesystem::create_directory(path_)) return;
    }
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace testing_support
