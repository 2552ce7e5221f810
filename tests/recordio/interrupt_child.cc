// Started by the interrupt tests: installs the interrupt cleanup, replaces
// the first file it is given whole, leaves replacements of the others under
// way, each with its note, says "ready" on standard output and waits to be
// interrupted. Should no interrupt come, it ends with status 3. The names
// after "--busy" are each replaced over and over by a thread of its own, so
// that the interrupt comes while files are created and renamed.
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "recordio/file_system.h"
#include "recordio/interrupt_cleanup.h"

namespace {

bool replace(recordio::FileSystem& files, const std::string& name, bool commit,
             std::unique_ptr<recordio::ReplacementFile>& file) {
  std::string error;
  file = files.open_replacement(name, name + " not written (interrupted)\n", error);
  if (file == nullptr || !file->write("new contents", error) || (commit && !file->commit(error))) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
    return false;
  }
  return true;
}

[[noreturn]] void replace_again_and_again(recordio::FileSystem& files, const std::string& name) {
  for (;;) {
    std::unique_ptr<recordio::ReplacementFile> file;
    if (!replace(files, name, true, file)) std::_Exit(2);
  }
}

}  // namespace

int main(int argc, char** argv) {
  recordio::clean_up_on_interrupt();
  const auto files = recordio::make_system_file_system();
  std::vector<std::unique_ptr<recordio::ReplacementFile>> under_way;
  int k = 1;
  for (; k < argc && std::string(argv[k]) != "--busy"; ++k) {
    std::unique_ptr<recordio::ReplacementFile> file;
    if (!replace(*files, argv[k], k == 1, file)) return 2;
    under_way.push_back(std::move(file));
  }
  for (++k; k < argc; ++k) std::thread(replace_again_and_again, std::ref(*files), std::string(argv[k])).detach();
  std::fputs("ready\n", stdout);
  std::fflush(stdout);
  std::this_thread::sleep_for(std::chrono::minutes(2));
  return 3;
}
