#pragma once
// The built program started beside the test, which goes on while it runs: to
// interrupt it, or to change a file it reads, in the middle of its run. POSIX
// systems only.

#ifndef _WIN32
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e/program_run.h"

namespace e2e {

struct StartedProgram {
  pid_t process = -1;
  // The read end of its standard output, which the test reads only once the
  // program has ended: a program that writes more than the pipe holds waits
  // there, and cannot end before it is told to.
  int output = -1;
};

// Starts the program in `folder` with `arguments` (the program's name not
// among them), standard error to errors.txt.
StartedProgram start_program(const ScratchFolder& folder, const std::vector<std::string>& arguments);

// Waits until the program has written to its standard output (a minute at
// most); false when it has not.
bool has_written_output(const StartedProgram& program);

// Waits for the end of the program and gives its status, its standard output
// closed.
int end_status(StartedProgram& program);

// The bytes that `process` has read, as Linux counts them; none where it
// does not.
std::optional<uint64_t> bytes_read(pid_t process);

// Waits until `process` has read more than `bytes` (a minute at most); false
// when it has not.
bool has_read_more_than(pid_t process, uint64_t bytes);

// Whether Linux shows how far a process has read a file it holds open.
bool shows_read_positions();

// Waits until `process` has read more than `bytes` of `file`, by the position
// of the descriptor it holds open on it (a minute at most); false when it has
// not. Unlike the count of all it has read, not misled by a program built
// with a sanitizer, which reads much at its start before it reads its input.
bool has_read_into(pid_t process, const std::filesystem::path& file, uint64_t bytes);

// `count` measurement series S0000001 ... of 100 values each from 1900, CR LF
// line ends; no value is an end marker, so the reading says nothing of them.
std::string many_series(int count);

}  // namespace e2e
#endif
