#pragma once
// Channels on files: an input file read line by line, and an output file
// written with CR LF line ends, both through a file system.

#include <memory>
#include <string>
#include <string_view>

#include "recordio/file_system.h"
#include "recordio/line_channel.h"

namespace recordio {

// Opens `name` for reading only. On failure returns null and sets `error`.
std::unique_ptr<Channel> open_input_file(FileSystem& files, const std::string& name, std::string& error);

// Opens `name` for writing from its start: a missing file is created, an
// existing one keeps its contents until the first line is written to it, and
// is then cut to what this run writes. A file that refuses writing is still
// opened, for reading only, and its writes fail.
std::unique_ptr<Channel> open_output_file(FileSystem& files, const std::string& name, std::string& error);

inline constexpr std::string_view kNotARegularFile = "Not a regular file";
// The failure of a read that meets the end of a file cut while it was read.
inline constexpr std::string_view kFileShrank = "the file shrank while it was read";

}  // namespace recordio
