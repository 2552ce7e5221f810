#pragma once
// Who is told of each file that dating has dated and written, with what was
// written for it: the browser page shows its placements as a table. The
// program itself tells no one.

#include <functional>
#include <string>

namespace driver {

struct DatingTexts;

using DatedFileListener = std::function<void(const std::string& file, const DatingTexts& texts)>;

}  // namespace driver
