#pragma once
// The system's own form of a name the program holds as bytes. On POSIX
// systems a name is its bytes. On Windows the program's names are UTF-8 (the
// command line is read as Unicode and handed on so), and the system takes
// UTF-16: a name is opened by its Unicode form, never through the narrow code
// page, which would map a character it lacks to a look-alike ("ł" to "l").

#include <filesystem>
#include <optional>
#include <string>

namespace recordio {

// Empty for a name that no file can have: one that holds a zero byte.
//
// On Windows a name that is no UTF-8 (a name typed in the dialogue in the
// console's code page) is read in the system's code page, as the C library
// reads it. Blanks and points that end a name are the system's to drop, as
// every program there sees them: a file whose name ends so could be made
// only in the system's literal form, and other programs could not open it.
std::optional<std::filesystem::path> system_path(const std::string& name);

// The folder part of `name`, with its separator ("" for a name in the current
// folder), and what follows it.
std::string folder_part(const std::string& name);

}  // namespace recordio
