#pragma once
// What --help shows: how the program is called, every option of the table of
// options with its lines, and the findings a check can make.

#include <string>

namespace driver {

std::string help_text();

}  // namespace driver
