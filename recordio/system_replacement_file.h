#pragma once
// The replacement files of the system's file system (FileSystem::open_replacement).

#include <memory>
#include <string>
#include <string_view>

#include "recordio/file_system.h"

namespace recordio {

std::unique_ptr<ReplacementFile> open_system_replacement(const std::string& name, std::string_view interrupted_note,
                                                         std::string& error);

// The name of a new file beside `name`: a point, the start of `name`'s last
// part, a point, `random`, and ".tmp" (".data.rwl_inc.txt.k2f9x0qa.tmp").
std::string temporary_name(const std::string& name, std::string_view random);

}  // namespace recordio
