#pragma once
// The channel table and the statements run on it. Every operation either
// completes, hands an end of file or a failure back to a caller that asked
// for it, or ends the run with the failure report. The run also ends through
// stop. Ending the run throws RunEnd, which only the program entry catches.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "recordio/layout.h"
#include "recordio/line_channel.h"
#include "recordio/statement_items.h"
#include "recordio/unit_table.h"

namespace recordio {

// Users of the channels name these; only the channels' own code needs more.
class ConsoleChannel;
class ConsoleWindow;
class FileSystem;
class Terminal;

inline constexpr int32_t kConsole = -1;  // shown as "*" in failure reports

// The outcomes a read statement takes back instead of ending the run.
struct Branches {
  bool end = false;
  bool failure = false;         // a failure of the channel layer (a field that does not convert)
  bool system_failure = false;  // a failure the operating system reports
};
inline constexpr Branches kNoBranches{};
inline constexpr Branches kEndBranch{true, false, false};
// For readers that handle a field that does not convert, but must not take a
// read error of the system for bad data or for the end of the file.
inline constexpr Branches kEndAndConversionBranches{true, true, false};

// An old file must exist and is opened to be read only; a file of unknown
// status is created when missing and written from its start.
enum class OpenStatus { old_file, unknown };

// Thrown to end the run with an exit status; caught at the program entry.
struct RunEnd {
  int status;
};

// The exit status after the failure report: -1, which POSIX systems pass on
// as 255.
#ifdef _WIN32
inline constexpr int kFailureStatus = -1;
#else
inline constexpr int kFailureStatus = 255;
#endif

inline constexpr std::string_view kBadFileSpecification = "Bad file specification";

// Typed names lose their blanks at either end; names from a command line are
// taken as given.
enum class FileNames { trimmed, as_given };

class Channels {
 public:
  // Files are reached through `files`, which must outlive the channels. The
  // stop and the failure report keep `window` open until Return when it is
  // the program's own; without one the console is never the program's own.
  explicit Channels(Terminal& terminal, FileSystem& files, FileNames names = FileNames::trimmed);
  Channels(Terminal& terminal, FileSystem& files, const ConsoleWindow& window, FileNames names = FileNames::trimmed);
  ~Channels();
  Channels(const Channels&) = delete;
  Channels& operator=(const Channels&) = delete;

  // Statements.
  Outcome read(int32_t unit, const Layout& layout, std::span<const Target> targets, Branches branches = {});
  Outcome read(int32_t unit, const Layout& layout, std::initializer_list<Target> targets, Branches branches = {}) {
    return read(unit, layout, std::span<const Target>(targets.begin(), targets.size()), branches);
  }
  Outcome read_free(int32_t unit, std::span<int32_t* const> targets, Branches branches = {});
  // Takes the next line as it stands, for readers that look at it first.
  Outcome read_line(int32_t unit, std::string_view& line, Branches branches = {});
  void write(int32_t unit, const Layout& layout, std::span<const Value> values);
  void write(int32_t unit, const Layout& layout, std::initializer_list<Value> values = {}) {
    write(unit, layout, std::span<const Value>(values.begin(), values.size()));
  }
  void write_free_text(int32_t unit, std::string_view text);
  void step_back(int32_t unit);
  // What was seen of the line read last on `unit`; null where nothing is known.
  const LineFacts* line_facts(int32_t unit);

  // Files, by name as the FileNames rule takes it.
  bool exists(std::string_view name);
  void open(int32_t unit, std::string_view name, OpenStatus status);
  void close(int32_t unit);
  // Connects a channel made elsewhere (tests use channels on strings).
  void attach(int32_t unit, std::unique_ptr<Channel> channel, std::string name = {});

  // Console interactions that end or hold the run.
  void pause(std::string_view text);
  [[noreturn]] void stop(std::string_view text);
  [[noreturn]] void fail(const Result& result, std::string_view operation, int32_t unit);

 private:
  struct Connection {
    std::unique_ptr<Channel> channel;
    std::string name;
  };
  Channel* find(int32_t unit);
  Channel& connected(int32_t unit, std::string_view operation);
  Outcome settle(const Result& result, Branches branches, std::string_view operation, int32_t unit);
  void close_all_quietly();
  void hold_own_window();
  std::string_view file_name(std::string_view given) const;

  std::unique_ptr<ConsoleChannel> console_;
  const ConsoleWindow& window_;
  FileSystem& file_system_;
  FileNames names_;
  UnitTable<Connection> files_;
  std::string error_;
};

}  // namespace recordio
