#pragma once
// The output file is named after the input, followed by "_inc.txt". The
// dialogue takes the typed name up to its first blank, in 40 characters.

#include <string_view>

#include "recordio/file_system.h"
#include "recordio/fixed_text.h"

namespace driver {

inline constexpr std::string_view kOutputSuffix = "_inc.txt";

recordio::FixedText<40> output_name_for(const recordio::FixedText<40>& inname);

// True when writing `outname` would write over the file `inname`: the same
// name, or the same existing file reached by another name.
bool names_same_file(recordio::FileSystem& files, std::string_view inname, std::string_view outname);

}  // namespace driver
