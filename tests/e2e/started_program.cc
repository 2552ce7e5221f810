/*
 * Runs the built program as a child process beside the test and watches it from outside. The
 * child's standard output goes into a pipe whose read end the caller gets, and its errors go to a
 * file in the scratch folder. The waits either poll that pipe or sample what /proc tells of the
 * child every 200 microseconds, giving up after 60 seconds. A started child goes to end_status
 * once, which reaps it and closes the pipe.
 */
#include "e2e/started_program.h"

#ifndef _WIN32
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

namespace e2e {

StartedProgram start_program(const ScratchFolder& folder, const std::vector<std::string>& arguments) {
  // execv wants writable pointers ended by a null. They point into `arguments`, which outlives the
  // call, and are gathered before the fork so that the child need not allocate.
  std::vector<char*> argv{const_cast<char*>(RINGMEND_PROGRAM)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int output[2];
  if (pipe(output) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    // Comes before the open, because errors.txt is a relative name that belongs in the folder. The
    // child leaves by _exit, so output the test has buffered is not flushed a second time.
    if (chdir(folder.path().c_str()) != 0) _exit(127);
    const int errors = open("errors.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(errors, 2);
    dup2(output[1], 1);
    close(output[0]);
    execv(RINGMEND_PROGRAM, argv.data());
    _exit(127);
  }
  // With this write end left open in the parent, a reader would never see the end of the output.
  close(output[1]);
  if (child < 0) {
    close(output[0]);
    return {};
  }
  return {child, output[0]};
}

bool has_written_output(const StartedProgram& program) {
  pollfd ready{program.output, POLLIN, 0};
  int got = 0;
  while ((got = poll(&ready, 1, 60000)) < 0 && errno == EINTR) {
  }
  return got == 1 && (ready.revents & POLLIN) != 0;
}

int end_status(StartedProgram& program) {
  int status = 0;
  while (waitpid(program.process, &status, 0) < 0 && errno == EINTR) {
  }
  close(program.output);
  program.output = -1;
  // This is waitpid's raw status, to be taken apart with WIFEXITED and its kin.
  return status;
}

std::optional<uint64_t> bytes_read(pid_t process) {
  std::ifstream io("/proc/" + std::to_string(process) + "/io");
  for (std::string field; io >> field;) {
    uint64_t value = 0;
    if (!(io >> value)) break;
    if (field == "rchar:") return value;
  }
  return std::nullopt;
}

bool has_read_more_than(pid_t process, uint64_t bytes) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < give_up) {
    const std::optional<uint64_t> read = bytes_read(process);
    if (read && *read > bytes) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

bool shows_read_positions() { return std::filesystem::is_directory("/proc/self/fdinfo"); }

namespace {

// How far `process` has read into `file`; none while it holds no descriptor on it.
std::optional<uint64_t> read_position(pid_t process, const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  const std::string proc = "/proc/" + std::to_string(process);
  std::error_code error;
  for (fs::directory_iterator entry(proc + "/fd", error); !error && entry != fs::directory_iterator();
       entry.increment(error)) {
    std::error_code gone;  // a descriptor closed since it was listed
    if (fs::read_symlink(entry->path(), gone) != file) continue;
    std::ifstream info(proc + "/fdinfo/" + entry->path().filename().string());
    for (std::string field; info >> field;) {
      uint64_t value = 0;
      if (field == "pos:" && info >> value) return value;
    }
  }
  return std::nullopt;
}

}  // namespace

bool has_read_into(pid_t process, const std::filesystem::path& file, uint64_t bytes) {
  // Linux gives the target of a descriptor link as a resolved absolute path, so a relative or
  // linked name would never match.
  const std::filesystem::path whole = std::filesystem::canonical(file);
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < give_up) {
    const std::optional<uint64_t> read = read_position(process, whole);
    if (read && *read > bytes) return true;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

std::string many_series(int count) {
  std::string file;
  file.reserve(static_cast<size_t>(count) * 11 * 80);
  char line[96];
  for (int s = 1; s <= count; ++s) {
    for (int decade = 0; decade <= 10; ++decade) {
      std::snprintf(line, sizeof line, "S%07d%4d", s, 1900 + 10 * decade);
      file += line;
      // The eleventh line, for 2000, holds the marker 999 alone. Series 1 begins with 101, and a
      // sum of 800 wraps to 100.
      for (int k = 0; k < (decade < 10 ? 10 : 1); ++k) {
        // Values from 100 to 899: never 999, which would end the series.
        std::snprintf(line, sizeof line, "%6d", decade < 10 ? 100 + (s + k) % 800 : 999);
        file += line;
      }
      file += "\r\n";
    }
  }
  return file;
}

}  // namespace e2e
#endif
