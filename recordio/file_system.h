#pragma once
// What the file channels need of the operating system, and no more: the kind
// of a name, opening a file for reading or for writing, reading, writing and
// closing, and a file written whole beside another and put in its place. The
// program runs on the system's files; tests stand in with files held in
// memory whose every step can be made to fail.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace recordio {

// What a name stands for, links followed: nothing, a plain file, a directory,
// or something else (a pipe, a device, a socket).
enum class FileKind { missing, regular, directory, other };

class ReadableFile {
 public:
  virtual ~ReadableFile() = default;  // closes the file
  // Fills up to `size` bytes and returns how many; 0 at the end. A failing
  // read returns 0 and sets `error` to the system's text.
  virtual size_t read(char* buffer, size_t size, std::string& error) = 0;
  // The file's size now, as the open file sees it: another program may cut
  // it while it is read. Nothing when the system cannot tell.
  virtual std::optional<uint64_t> size() = 0;
};

class WritableFile {
 public:
  virtual ~WritableFile() = default;  // closes the file if close was not called
  // Writes all of `bytes` or fails with the system's text in `error`.
  virtual bool write(std::string_view bytes, std::string& error) = 0;
  virtual bool close(std::string& error) = 0;
};

// A new file written beside the one it is to replace and put in its place,
// whole, by commit(); until then a file of that name stays as it was, and
// whatever fails, or is never committed, leaves nothing of the new file.
// Each failing step gives the system's text; the new file is then gone.
class ReplacementFile : public WritableFile {
 public:
  // Removes the new file unless it was committed.
  ~ReplacementFile() override = default;
  // close() ends the writing; the new file waits for commit() or abort().
  // Closes the new file when it is still open and renames it over its name.
  // A symbolic link of that name is replaced, never written through.
  virtual bool commit(std::string& error) = 0;
  // Removes the new file; its name stays as it was.
  virtual void abort() = 0;
};

// How a file is opened for writing: created or cut to nothing, or an existing
// file kept as it is until something is written.
enum class WriteStart { cut, keep };

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual FileKind kind(const std::string& name) = 0;
  // Each returns null and sets `error` to the system's text when refused.
  virtual std::unique_ptr<ReadableFile> open_for_reading(const std::string& name, std::string& error) = 0;
  virtual std::unique_ptr<WritableFile> open_for_writing(const std::string& name, WriteStart start,
                                                         std::string& error) = 0;
  // Opens a new, empty file in the folder of `name`, under a name of its own
  // that no existing file has, to replace `name` (see ReplacementFile). Should
  // the program be interrupted before the commit, the new file is removed and
  // `interrupted_note` (a line, its line end included) goes to standard error
  // (see interrupt_cleanup.h).
  virtual std::unique_ptr<ReplacementFile> open_replacement(const std::string& name, std::string_view interrupted_note,
                                                            std::string& error) = 0;
  // True when both names reach the same existing file.
  virtual bool same_file(const std::string& first, const std::string& second) = 0;
  // Where the system can tell, a text that two names share when, and only
  // when, they reach the same existing file, so that many names are held
  // against each other at the cost of one look each: empty for a name that
  // reaches no file. Nothing when this file system cannot tell; same_file
  // then holds names two at a time.
  virtual std::optional<std::string> identity(const std::string&) { return std::nullopt; }
};

// The files of the operating system, names relative to the current directory.
std::unique_ptr<FileSystem> make_system_file_system();

}  // namespace recordio
