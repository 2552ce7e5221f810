// The operating system's files through the C library and std::filesystem,
// which every platform the program runs on provides, each reached by the
// system's own form of its name.
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <sys/stat.h>
#endif

#include "recordio/file_system.h"
#include "recordio/system_message.h"
#include "recordio/system_path.h"
#include "recordio/system_replacement_file.h"
#include "recordio/system_writable_file.h"
#include "recordio/windows_api.h"

namespace recordio {
namespace {

// Sets errno as a failing open does when no file can have the name.
std::FILE* open_file(const std::string& name, const char* mode) {
  const std::optional<std::filesystem::path> path = system_path(name);
  if (!path) {
    // The callers clear errno before they open and turn it into the message afterwards. Left at 0,
    // this refusal would read "Input/output error" instead of naming an invalid argument.
    errno = EINVAL;
    return nullptr;
  }
#ifdef _WIN32
  // The modes passed in are plain ASCII ("rb", "wb", "r+b"), so widening them character by
  // character gives the same mode.
  const std::wstring wide_mode(mode, mode + std::char_traits<char>::length(mode));
  return _wfopen(path->c_str(), wide_mode.c_str());
#else
  return std::fopen(path->c_str(), mode);
#endif
}

// Owns an open stream from construction to destruction. The stream must not be null, which
// open_for_reading checks first, since fclose takes no null.
class SystemReadableFile : public ReadableFile {
 public:
  explicit SystemReadableFile(std::FILE* file) : file_(file) {}
  ~SystemReadableFile() override { std::fclose(file_); }
  size_t read(char* buffer, size_t size, std::string& error) override {
    clear_system_error();
    const size_t got = std::fread(buffer, 1, size, file_);
    // Bytes read before a failure are handed over without an error. A return of 0 with `error`
    // untouched means the end of the file.
    if (got == 0 && std::ferror(file_)) error = system_error_message();
    return got;
  }
  // Asked of the open file, not of its name, which may stand for another
  // file by now.
  std::optional<uint64_t> size() override {
#ifdef _WIN32
    LARGE_INTEGER bytes;
    const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file_)));
    if (handle == INVALID_HANDLE_VALUE || !GetFileSizeEx(handle, &bytes) || bytes.QuadPart < 0) return std::nullopt;
    return static_cast<uint64_t>(bytes.QuadPart);
#else
    struct stat seen {};
    // The sign is tested before the cast, which would turn a negative size into a huge unsigned
    // one.
    if (::fstat(fileno(file_), &seen) != 0 || seen.st_size < 0) return std::nullopt;
    return static_cast<uint64_t>(seen.st_size);
#endif
  }

 private:
  std::FILE* file_;
};

class SystemFileSystem : public FileSystem {
 public:
  // Links are followed, so a link to a folder is a directory and a link whose target is gone is
  // missing.
  FileKind kind(const std::string& name) override {
    const std::optional<std::filesystem::path> path = system_path(name);
    if (!path) return FileKind::missing;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(*path, error);
    // A status that cannot be had, as when a folder on the way may not be searched, counts as
    // missing too.
    if (error) return FileKind::missing;
    switch (status.type()) {
      case std::filesystem::file_type::not_found:
        return FileKind::missing;
      case std::filesystem::file_type::regular:
        return FileKind::regular;
      case std::filesystem::file_type::directory:
        return FileKind::directory;
      default:
        return FileKind::other;
    }
  }

  std::unique_ptr<ReadableFile> open_for_reading(const std::string& name, std::string& error) override {
    clear_system_error();
    std::FILE* file = open_file(name, "rb");
    if (file == nullptr) {
      error = system_error_message();
      return nullptr;
    }
    return std::make_unique<SystemReadableFile>(file);
  }

  std::unique_ptr<WritableFile> open_for_writing(const std::string& name, WriteStart start,
                                                 std::string& error) override {
    clear_system_error();
    // "wb" creates the file or empties an existing one. "r+b" keeps the bytes, starts at the front
    // and fails when there is no file.
    std::FILE* file = open_file(name, start == WriteStart::cut ? "wb" : "r+b");
    if (file == nullptr) {
      error = system_error_message();
      return nullptr;
    }
    return std::make_unique<SystemWritableFile>(file);
  }

  std::unique_ptr<ReplacementFile> open_replacement(const std::string& name, std::string_view interrupted_note,
                                                    std::string& error) override {
    return open_system_replacement(name, interrupted_note, error);
  }

  bool same_file(const std::string& first, const std::string& second) override {
    const std::optional<std::filesystem::path> a = system_path(first);
    const std::optional<std::filesystem::path> b = system_path(second);
    std::error_code error;
    // The order matters: both paths are known to exist before they are dereferenced, and `error`
    // is looked at only after equivalent has set it. Names that cannot be compared count as
    // different files.
    return a && b && std::filesystem::equivalent(*a, *b, error) && !error;
  }

#ifndef _WIN32
  // The device and the file's number, as std::filesystem::equivalent compares them.
  std::optional<std::string> identity(const std::string& name) override {
    const std::optional<std::filesystem::path> path = system_path(name);
    struct stat seen {};
    // A name without a reachable file gives an empty string, not nullopt, and the test of `path`
    // comes first because stat needs it.
    if (!path || ::stat(path->c_str(), &seen) != 0) return std::string();
    // The colon keeps pairs apart: device 1 with file 23 gives "1:23" and device 12 with file 3
    // gives "12:3", where bare digits would give "123" for both.
    return std::to_string(seen.st_dev) + ":" + std::to_string(seen.st_ino);
  }
#endif
};

}  // namespace

std::unique_ptr<FileSystem> make_system_file_system() { return std::make_unique<SystemFileSystem>(); }

}  // namespace recordio
