#pragma once
// Scratch folders that no other test process can share: suites of two build
// folders run at the same time, with the same test names.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <process.h>
#define RINGMEND_PROCESS_ID _getpid()
#else
#include <unistd.h>
#define RINGMEND_PROCESS_ID getpid()
#endif

namespace testing_support {

// A new empty folder in the system's temporary folder, named by `prefix`,
// this process and a random part; it did not exist before.
inline std::filesystem::path make_unique_folder(std::string_view prefix) {
  static std::atomic<unsigned> counter{0};
  static const unsigned long long seed =
      std::random_device{}() ^ static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::mt19937_64 random(seed + counter++);
  for (;;) {
    std::string name(prefix);
    name.append("_").append(std::to_string(RINGMEND_PROCESS_ID));
    name.append("_").append(std::to_string(random() % 1000000000u));
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    if (std::filesystem::create_directory(path)) return path;  // false: it existed
  }
}

}  // namespace testing_support
