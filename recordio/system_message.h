#pragma once
// The operating system's own text for a failure it reported.

#include <string>

namespace recordio {

// The text for the failure that the last failing file operation of the C
// library reported. On POSIX systems that of strerror for errno; on Windows the
// system's own message for the error code behind it ("Access is denied."), or
// the C library's text when the failure did not come from the system.
std::string system_error_message();

// The C library's text for the error number `code` (strerror's), made in a
// buffer of the caller's, so that threads never share one; 0 stands for a
// failure the library gave no number for.
std::string error_number_text(int code);

// Forgets the last failure, so that the next message is that of the next one.
void clear_system_error();

#ifdef _WIN32
// The system's message for a Windows error code, in the console's code page;
// empty when the system has none.
std::string windows_error_message(unsigned long code);
#endif

}  // namespace recordio
