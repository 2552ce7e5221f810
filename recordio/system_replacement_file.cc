#include "recordio/system_replacement_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

#include "recordio/interrupt_cleanup.h"
#include "recordio/system_message.h"
#include "recordio/system_path.h"
#include "recordio/system_writable_file.h"
#include "recordio/windows_api.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace recordio {
namespace {

namespace fs = std::filesystem;

// Enough of the old name to tell whose the new file is, short enough that
// the whole stays within what a folder entry can hold.
constexpr size_t kNameStartKept = 64;

std::string random_part() {
  static const uint64_t seed = [] {
    uint64_t bits = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
      std::random_device device;
      bits ^= static_cast<uint64_t>(device()) << 32 ^ device();
    } catch (...) {
    }
    return bits;
  }();
  static std::atomic<uint64_t> drawn{0};
  uint64_t z = seed + 0x9E3779B97F4A7C15u * ++drawn;  // splitmix64
  z = (z ^ z >> 30) * 0xBF58476D1CE4E5B9u;
  z = (z ^ z >> 27) * 0x94D049BB133111EBu;
  z ^= z >> 31;
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string part(8, '0');
  for (char& c : part) c = kDigits[z % 36], z /= 36;
  return part;
}

std::string message_of(std::errc code) { return error_number_text(static_cast<int>(code)); }

// The new file, created only where no file is; null with the system's text
// when refused, and `taken` true when the refusal was a file already there.
#ifndef _WIN32
std::FILE* create_new(const fs::path& path, const fs::path& replaced, bool& taken, std::string& error) {
  const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  taken = descriptor < 0 && errno == EEXIST;
  if (descriptor < 0) {
    error = system_error_message();
    return nullptr;
  }
  // The new file keeps the access of the one it replaces.
  struct stat old {};
  if (stat(replaced.c_str(), &old) == 0 && S_ISREG(old.st_mode)) fchmod(descriptor, old.st_mode & 07777);
  std::FILE* file = fdopen(descriptor, "wb");
  if (file == nullptr) {
    error = system_error_message();
    close(descriptor);
    unlink(path.c_str());
  }
  return file;
}
#else
std::FILE* create_new(const fs::path& path, const fs::path&, bool& taken, std::string& error) {
  // Others may delete the file while it is open: the interrupt cleanup does.
  const HANDLE handle = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  const DWORD code = GetLastError();
  taken = handle == INVALID_HANDLE_VALUE && (code == ERROR_FILE_EXISTS || code == ERROR_ALREADY_EXISTS);
  if (handle == INVALID_HANDLE_VALUE) {
    error = windows_error_message(code);
    return nullptr;
  }
  const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  std::FILE* file = descriptor < 0 ? nullptr : _fdopen(descriptor, "wb");
  if (file == nullptr) {
    error = system_error_message();
    if (descriptor < 0) CloseHandle(handle);
    else _close(descriptor);
    DeleteFileW(path.c_str());
  }
  return file;
}
#endif

// Puts the new file in the old one's place in one step.
bool rename_over(const fs::path& from, const fs::path& to, std::string& error) {
#ifdef _WIN32
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
  error = windows_error_message(GetLastError());
#else
  if (std::rename(from.c_str(), to.c_str()) == 0) return true;
  error = system_error_message();
#endif
  return false;
}

// Written data reaches the disk before the new file takes the old one's
// place, so that a crash leaves the one or the other, never an empty file.
bool sync_to_disk(std::FILE* file, std::string& error) {
  clear_system_error();
#ifdef _WIN32
  if (_commit(_fileno(file)) == 0) return true;
#else
  if (fsync(fileno(file)) == 0 || errno == EINVAL) return true;  // EINVAL: a file that cannot be synced
#endif
  error = system_error_message();
  return false;
}

class SystemReplacement : public ReplacementFile {
 public:
  SystemReplacement(fs::path target, fs::path temporary, std::FILE* file, int slot)
      : target_(std::move(target)),
        temporary_(std::move(temporary)),
        file_(std::make_unique<SystemWritableFile>(file)),
        slot_(slot) {}
  ~SystemReplacement() override { abort(); }

  bool write(std::string_view bytes, std::string& error) override {
    if (!writable(error)) return false;
    if (file_->write(bytes, error)) return true;
    give_up(error);
    return false;
  }

  bool close(std::string& error) override {
    if (failure_) return writable(error);
    if (file_ == nullptr) return true;
    const bool synced = sync_to_disk(file_->file(), error);
    std::string close_error;
    const bool closed = file_->close(close_error);
    file_.reset();
    if (synced && closed) return true;
    if (synced) error = close_error;
    give_up(error);
    return false;
  }

  bool commit(std::string& error) override {
    if (!close(error)) return false;
    if (settled_) return true;
    InterruptsHeld held;
    const bool renamed = rename_over(temporary_, target_, error);
    std::error_code ignored;
    if (!renamed) fs::remove(temporary_, ignored);
    forget_for_interrupt(held, slot_);
    settled_ = true;
    if (!renamed) failure_ = error;
    return renamed;
  }

  void abort() override {
    if (settled_) return;
    if (!failure_) failure_ = message_of(std::errc::bad_file_descriptor);
    file_.reset();
    InterruptsHeld held;
    std::error_code ignored;
    fs::remove(temporary_, ignored);
    forget_for_interrupt(held, slot_);
    settled_ = true;
  }

 private:
  // True while the new file takes bytes; else false with the reason.
  bool writable(std::string& error) const {
    if (failure_) error = *failure_;
    else if (file_ == nullptr) error = message_of(std::errc::bad_file_descriptor);
    return !failure_ && file_ != nullptr;
  }

  void give_up(const std::string& error) {
    failure_ = error;
    abort();
  }

  fs::path target_;
  fs::path temporary_;
  std::unique_ptr<SystemWritableFile> file_;
  int slot_;
  bool settled_ = false;  // renamed into place or removed
  std::optional<std::string> failure_;
};

// The file made and remembered together, so that an interrupt finds every
// new file that there is.
std::unique_ptr<ReplacementFile> create_remembered(const fs::path& target, const fs::path& temporary,
                                                   std::string_view note, bool& taken, std::string& error) {
  InterruptsHeld held;
  std::FILE* file = create_new(temporary, target, taken, error);
  if (file == nullptr) return nullptr;
  const int slot = remember_for_interrupt(held, temporary, note);
  if (slot < 0) {
    std::fclose(file);
    std::error_code ignored;
    fs::remove(temporary, ignored);
    error = message_of(temporary.native().size() >= kInterruptNameUnits ? std::errc::filename_too_long
                                                                        : std::errc::too_many_files_open);
    return nullptr;
  }
  return std::make_unique<SystemReplacement>(target, temporary, file, slot);
}

}  // namespace

std::string temporary_name(const std::string& name, std::string_view random) {
  const std::string folder = folder_part(name);
  size_t kept = std::min(name.size() - folder.size(), kNameStartKept);
  // Not within the bytes of one character.
  while (kept > 0 && (static_cast<unsigned char>(name[folder.size() + kept]) & 0xC0) == 0x80) --kept;
  return folder + "." + name.substr(folder.size(), kept) + "." + std::string(random) + ".tmp";
}

std::unique_ptr<ReplacementFile> open_system_replacement(const std::string& name, std::string_view interrupted_note,
                                                         std::string& error) {
  const std::optional<fs::path> target = system_path(name);
  if (!target) {
    error = message_of(std::errc::invalid_argument);
    return nullptr;
  }
  // Another file of the drawn name is passed by, never written over.
  constexpr int kDraws = 100;
  for (int draw = 0; draw < kDraws; ++draw) {
    bool taken = false;
    const fs::path temporary = *system_path(temporary_name(name, random_part()));
    if (auto file = create_remembered(*target, temporary, interrupted_note, taken, error)) return file;
    if (!taken) return nullptr;
  }
  return nullptr;
}

}  // namespace recordio
