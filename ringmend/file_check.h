#pragma once
// The check of one file, through any file system: the findings of its
// reading as a check gives them.

#include <string>

#include "recordio/file_system.h"
#include "ringmend/ringmend.h"

namespace ringmend {

CheckedFile check_through(recordio::FileSystem& files, const std::string& name, Kind kind);

}  // namespace ringmend
