#pragma once
// A file system in memory: files are strings, and every step a real system
// can fail is made to fail on request (an open refused, the n-th write with
// no space left, a close, a read after so many bytes, each step of a
// replacement file), with the message a system would give.

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "recordio/file_system.h"

namespace testing_support {

inline constexpr std::string_view kNoSpace = "No space left on device";
inline constexpr std::string_view kReadError = "Input/output error";
inline constexpr std::string_view kNoSuchFile = "No such file or directory";
inline constexpr std::string_view kIsADirectory = "Is a directory";
inline constexpr std::string_view kPermissionDenied = "Permission denied";
inline constexpr std::string_view kBadFileDescriptor = "Bad file descriptor";

// The steps of a replacement file (recordio::ReplacementFile).
enum class ReplacementStep { create, write, close, rename };

class MemoryFileSystem : public recordio::FileSystem {
 public:
  using FileKind = recordio::FileKind;

  // What there is.
  void add_file(const std::string& name, std::string bytes) {
    names_[name] = std::make_shared<Node>(Node{FileKind::regular, std::move(bytes)});
  }
  void add_directory(const std::string& name) { names_[name] = std::make_shared<Node>(Node{FileKind::directory, {}}); }
  void add_device(const std::string& name) { names_[name] = std::make_shared<Node>(Node{FileKind::other, {}}); }
  // `alias` reaches the same file as `target`, as a link does.
  void add_link(const std::string& alias, const std::string& target) { names_[alias] = names_.at(target); }
  bool has(const std::string& name) const { return names_.count(name) != 0; }
  std::string contents(const std::string& name) const { return names_.at(name)->bytes; }

  // What fails.
  // Every open of `name` after the first `passing` ones fails.
  void refuse_open(const std::string& name, std::string message, int passing = 0) {
    refusals_[name] = {std::move(message), passing, true};
  }
  // Opens of `name` for writing fail; it can still be read.
  void refuse_writing(const std::string& name, std::string message) {
    refusals_[name] = {std::move(message), 0, false};
  }
  void fail_write(int call, std::string_view message = kNoSpace) {
    failing_write_ = call;
    write_message_ = message;
  }
  void fail_close(const std::string& name, std::string message) { close_failures_[name] = std::move(message); }
  void fail_read_after(const std::string& name, size_t bytes, std::string_view message = kReadError) {
    read_failures_[name] = {bytes, std::string(message)};
  }
  // After the first `reads` reads of `name`, the file holds `bytes` bytes:
  // another program has cut it, or added to it.
  void resize_after_reads(const std::string& name, int reads, size_t bytes, char fill = ' ') {
    resizes_[name] = {reads, bytes, fill};
  }
  // The step `step` of replacing `name` fails with `message`: the create of
  // the new file, its first write after `passing` good ones, its close or its
  // rename over `name`. The failure holds for every replacement of `name`.
  void fail_replacement(const std::string& name, ReplacementStep step, std::string message, int passing = 0) {
    replacement_failures_[{name, step}] = {std::move(message), passing};
  }
  // The most bytes one read hands over, as a pipe or a slow disk might.
  void limit_reads(size_t bytes) { read_limit_ = std::max<size_t>(bytes, 1); }

  // What happened.
  int write_calls() const { return write_calls_; }
  int open_files() const { return open_files_; }
  // How many of the programmed failures were handed to the program.
  int failures_given() const { return failures_given_; }
  // The new files of replacements neither committed nor given up, and the
  // lines that an interrupt would write for them, in the order opened.
  std::vector<std::string> temporary_files() const { return names_of_pending(&Pending::temporary); }
  std::vector<std::string> interrupted_notes() const { return names_of_pending(&Pending::note); }
  // Every name there is, files and folders alike, in order.
  std::vector<std::string> names() const {
    std::vector<std::string> all;
    for (const auto& [name, node] : names_) all.push_back(name);
    return all;
  }

  FileKind kind(const std::string& name) override {
    const auto it = names_.find(name);
    return it == names_.end() ? FileKind::missing : it->second->kind;
  }

  std::unique_ptr<recordio::ReadableFile> open_for_reading(const std::string& name, std::string& error) override {
    if (refused(name, false, error)) return nullptr;
    const auto it = names_.find(name);
    if (it == names_.end()) return refuse(kNoSuchFile, error);
    if (it->second->kind == FileKind::directory) return refuse(kIsADirectory, error);
    const auto failure = read_failures_.find(name);
    std::optional<ReadFailure> read_failure;
    if (failure != read_failures_.end()) read_failure = failure->second;
    const auto resize = resizes_.find(name);
    return std::make_unique<Reader>(*this, it->second, read_failure,
                                    resize == resizes_.end() ? std::nullopt : std::optional(resize->second));
  }

  std::unique_ptr<recordio::WritableFile> open_for_writing(const std::string& name, recordio::WriteStart start,
                                                           std::string& error) override {
    if (refused(name, true, error)) return nullptr;
    auto it = names_.find(name);
    if (it == names_.end()) {
      if (start == recordio::WriteStart::keep) return refuse(kNoSuchFile, error);
      it = names_.emplace(name, std::make_shared<Node>(Node{FileKind::regular, {}})).first;
    }
    if (it->second->kind == FileKind::directory) return refuse(kIsADirectory, error);
    if (start == recordio::WriteStart::cut) it->second->bytes.clear();
    const auto failure = close_failures_.find(name);
    return std::make_unique<Writer>(*this, it->second,
                                    failure == close_failures_.end() ? std::string() : failure->second);
  }

  std::unique_ptr<recordio::ReplacementFile> open_replacement(const std::string& name,
                                                              std::string_view interrupted_note,
                                                              std::string& error) override {
    if (failing(name, ReplacementStep::create, error)) return nullptr;
    std::string temporary;
    do {
      temporary = folder_of(name) + "." + name.substr(folder_of(name).size()) + "." + std::to_string(++drawn_) + ".tmp";
    } while (has(temporary));
    add_file(temporary, {});
    pending_.push_back({temporary, std::string(interrupted_note)});
    return std::make_unique<Replacement>(*this, name, temporary, names_[temporary]);
  }

  bool same_file(const std::string& first, const std::string& second) override {
    const auto a = names_.find(first);
    const auto b = names_.find(second);
    return a != names_.end() && b != names_.end() && a->second == b->second;
  }

 private:
  struct Node {
    FileKind kind;
    std::string bytes;
  };
  struct ReadFailure {
    size_t after;
    std::string message;
  };
  struct Resize {
    int after_reads;
    size_t bytes;
    char fill;
  };

  class Reader : public recordio::ReadableFile {
   public:
    Reader(MemoryFileSystem& files, std::shared_ptr<Node> node, std::optional<ReadFailure> failure,
           std::optional<Resize> resize)
        : files_(files), node_(std::move(node)), failure_(std::move(failure)), resize_(resize) {
      ++files_.open_files_;
    }
    ~Reader() override { --files_.open_files_; }
    size_t read(char* buffer, size_t size, std::string& error) override {
      size_t end = node_->bytes.size();
      if (failure_) {
        if (at_ >= failure_->after) {
          ++files_.failures_given_;
          error = failure_->message;
          return 0;
        }
        end = std::min(end, failure_->after);
      }
      const size_t n = std::min({size, end - std::min(at_, end), files_.read_limit_});
      if (n > 0) std::copy_n(node_->bytes.data() + at_, n, buffer);  // a cut file may end before at_
      at_ += n;
      if (resize_ && ++reads_ == resize_->after_reads) node_->bytes.resize(resize_->bytes, resize_->fill);
      return n;
    }
    std::optional<uint64_t> size() override { return node_->bytes.size(); }

   private:
    MemoryFileSystem& files_;
    std::shared_ptr<Node> node_;
    std::optional<ReadFailure> failure_;
    std::optional<Resize> resize_;
    size_t at_ = 0;
    int reads_ = 0;
  };

  class Writer : public recordio::WritableFile {
   public:
    Writer(MemoryFileSystem& files, std::shared_ptr<Node> node, std::string close_failure)
        : files_(files), node_(std::move(node)), close_failure_(std::move(close_failure)) {
      ++files_.open_files_;
    }
    ~Writer() override {
      if (open_) --files_.open_files_;
    }
    bool write(std::string_view bytes, std::string& error) override {
      if (++files_.write_calls_ == files_.failing_write_) {
        ++files_.failures_given_;
        error = files_.write_message_;
        return false;
      }
      std::string& file = node_->bytes;
      if (file.size() < at_ + bytes.size()) file.resize(at_ + bytes.size());
      std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(at_));
      at_ += bytes.size();
      return true;
    }
    bool close(std::string& error) override {
      if (open_) --files_.open_files_;
      open_ = false;
      if (close_failure_.empty()) return true;
      ++files_.failures_given_;
      error = close_failure_;
      return false;
    }

   private:
    MemoryFileSystem& files_;
    std::shared_ptr<Node> node_;
    std::string close_failure_;
    size_t at_ = 0;
    bool open_ = true;
  };

  struct Pending {
    std::string temporary;
    std::string note;
  };

  // Writes into the new file as a Writer does, and steps through its own
  // failures of `name`.
  class Replacement : public recordio::ReplacementFile {
   public:
    Replacement(MemoryFileSystem& files, std::string name, std::string temporary, std::shared_ptr<Node> node)
        : files_(files),
          name_(std::move(name)),
          temporary_(std::move(temporary)),
          writer_(files, std::move(node), {}) {}
    ~Replacement() override { abort(); }
    bool write(std::string_view bytes, std::string& error) override {
      if (!usable(error)) return false;
      if (files_.failing(name_, ReplacementStep::write, error) || !writer_.write(bytes, error))
        return give_up(error, error);
      return true;
    }
    bool close(std::string& error) override {
      if (!failure_.empty()) return give_up(failure_, error);
      if (!open_) return true;
      open_ = false;
      writer_.close(error);
      return !files_.failing(name_, ReplacementStep::close, error) || give_up(error, error);
    }
    bool commit(std::string& error) override {
      if (!close(error)) return false;
      if (settled_) return true;
      if (files_.kind(name_) == FileKind::directory) return give_up(std::string(kIsADirectory), error);
      if (files_.failing(name_, ReplacementStep::rename, error)) return give_up(error, error);
      // The name now stands for the new file; a link of that name goes with it.
      files_.names_[name_] = files_.names_.at(temporary_);
      settle();
      return true;
    }
    void abort() override {
      std::string ignored;
      if (open_) writer_.close(ignored);
      open_ = false;
      if (failure_.empty() && !settled_) failure_ = kBadFileDescriptor;
      if (!settled_) settle();
    }

   private:
    bool usable(std::string& error) const {
      if (failure_.empty() && open_) return true;
      error = failure_.empty() ? std::string(kBadFileDescriptor) : failure_;
      return false;
    }
    // Ends the replacement with `message`, which `error` takes; false.
    bool give_up(const std::string& message, std::string& error) {
      if (failure_.empty()) failure_ = message;
      error = failure_;
      abort();
      return false;
    }
    void settle() {
      files_.names_.erase(temporary_);
      std::erase_if(files_.pending_, [&](const Pending& p) { return p.temporary == temporary_; });
      settled_ = true;
    }

    MemoryFileSystem& files_;
    std::string name_;
    std::string temporary_;
    Writer writer_;
    bool open_ = true;
    bool settled_ = false;
    std::string failure_;
  };

  struct StepFailure {
    std::string message;
    int passing;
  };

  bool failing(const std::string& name, ReplacementStep step, std::string& error) {
    const auto it = replacement_failures_.find({name, step});
    return it != replacement_failures_.end() && give_failure(it->second.passing, it->second.message, error);
  }
  // A failure that lets `passing` calls by first.
  bool give_failure(int& passing, const std::string& message, std::string& error) {
    if (passing > 0) {
      --passing;
      return false;
    }
    ++failures_given_;
    error = message;
    return true;
  }
  static std::string folder_of(const std::string& name) { return name.substr(0, name.find_last_of('/') + 1); }
  std::vector<std::string> names_of_pending(std::string Pending::*field) const {
    std::vector<std::string> names;
    for (const Pending& p : pending_) names.push_back(p.*field);
    return names;
  }

  struct Refusal {
    std::string message;
    int passing;
    bool reading_too;
  };

  bool refused(const std::string& name, bool writing, std::string& error) {
    const auto it = refusals_.find(name);
    if (it == refusals_.end() || !(writing || it->second.reading_too)) return false;
    return give_failure(it->second.passing, it->second.message, error);
  }
  static std::nullptr_t refuse(std::string_view message, std::string& error) {
    error = message;
    return nullptr;
  }

  std::map<std::string, std::shared_ptr<Node>> names_;
  std::map<std::string, Refusal> refusals_;
  std::map<std::string, std::string> close_failures_;
  std::map<std::string, ReadFailure> read_failures_;
  std::map<std::string, Resize> resizes_;
  std::map<std::pair<std::string, ReplacementStep>, StepFailure> replacement_failures_;
  std::vector<Pending> pending_;
  int drawn_ = 0;
  int failing_write_ = 0;
  std::string write_message_;
  size_t read_limit_ = static_cast<size_t>(-1);
  int write_calls_ = 0;
  int open_files_ = 0;
  int failures_given_ = 0;
};

}  // namespace testing_support
