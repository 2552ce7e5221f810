// Started by the interrupt tests: installs the interrupt cleanup, replaces
// the first file it is given whole, leaves replacements of the others under
// way, each with its note, says "ready" on standard output and waits to be
// interrupted. Should no interrupt come, it ends with status 3.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "recordio/file_system.h"
#include "recordio/interrupt_cleanup.h"

int main(int argc, char** argv) {
  recordio::clean_up_on_interrupt();
  const auto files = recordio::make_system_file_system();
  std::vector<std::unique_ptr<recordio::ReplacementFile>> under_way;
  for (int k = 1; k < argc; ++k) {
    const std::string name = argv[k];
    std::string error;
    auto file = files->open_replacement(name, name + " not written (interrupted)\n", error);
    if (file == nullptr || !file->write("new contents", error)) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), error.c_str());
      return 2;
    }
    if (k == 1 && !file->commit(error)) return 2;
    under_way.push_back(std::move(file));
  }
  std::fputs("ready\n", stdout);
  std::fflush(stdout);
  std::this_thread::sleep_for(std::chrono::minutes(2));
  return 3;
}
