#pragma once
// The files of a run, with word of how far the reading has come: a run over a
// large file can show its progress while it goes (the page does).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "recordio/file_system.h"

namespace driver {

// Told the name of a file being read and the bytes read from it so far.
using ReadProgress = std::function<void(const std::string& name, uint64_t bytes_read)>;

// Passes every call on to `files`; reading reports to `progress` after each
// `step` bytes or more.
std::unique_ptr<recordio::FileSystem> make_progress_file_system(recordio::FileSystem& files, ReadProgress progress,
                                                                uint64_t step);

}  // namespace driver
