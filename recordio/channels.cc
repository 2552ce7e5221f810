/*
 * Runs read, write and file statements on numbered units and decides what happens when one goes
 * wrong. A transfer statement finds its channel through connected, lets the channel or the layout
 * code do the work, and passes the result to settle, which returns the outcome or ends the run
 * through fail. Both fail and stop close the files before the console and leave by throwing
 * RunEnd, so code after a failing statement does not run. The member error_ keeps a failure's text
 * alive after the channel it came from is gone.
 */
#include "recordio/channels.h"

#include "recordio/console.h"
#include "recordio/console_window.h"
#include "recordio/file_channel.h"
#include "recordio/file_system.h"
#include "recordio/record_reader.h"
#include "recordio/record_writer.h"
#include "recordio/trim.h"

namespace recordio {

inline constexpr std::string_view kNotConnected = "Unit not connected";

Channels::Channels(Terminal& terminal, FileSystem& files, FileNames names)
    : Channels(terminal, files, shared_console(), names) {}

// The terminal and the window are held by reference, as the file system is, so they too must
// outlive this object.
Channels::Channels(Terminal& terminal, FileSystem& files, const ConsoleWindow& window, FileNames names)
    : console_(std::make_unique<ConsoleChannel>(terminal)), window_(window), file_system_(files), names_(names) {}

std::string_view Channels::file_name(std::string_view given) const {
  return names_ == FileNames::as_given ? given : trim_blanks(given);
}

Channels::~Channels() { close_all_quietly(); }

// The console is answered before the table is searched, so an entry under kConsole would never be
// found.
Channel* Channels::find(int32_t unit) {
  if (unit == kConsole) return console_.get();
  auto it = files_.find(unit);
  return it == files_.end() ? nullptr : it->second.channel.get();
}

// Never returns without a channel, because fail throws. The reference holds until the unit is
// closed or connected anew.
Channel& Channels::connected(int32_t unit, std::string_view operation) {
  Channel* channel = find(unit);
  if (channel == nullptr) fail(Result::failure(kNotConnected), operation, unit);
  return *channel;
}

// An end of file needs branches.end; a failure needs the branch of its own kind. With
// kEndAndConversionBranches a field that does not convert comes back as Outcome::failure, while a
// system failure still ends the run.
Outcome Channels::settle(const Result& result, Branches branches, std::string_view operation, int32_t unit) {
  if (result.outcome == Outcome::end_of_file && !branches.end) fail(result, operation, unit);
  const bool taken = result.kind == FailureKind::system ? branches.system_failure : branches.failure;
  if (result.outcome == Outcome::failure && !taken) fail(result, operation, unit);
  return result.outcome;
}

Outcome Channels::read(int32_t unit, const Layout& layout, std::span<const Target> targets, Branches branches) {
  return settle(decode(layout, targets, connected(unit, "READ")), branches, "READ", unit);
}

Outcome Channels::read_free(int32_t unit, std::span<int32_t* const> targets, Branches branches) {
  return settle(decode_free_integers(targets, connected(unit, "READ")), branches, "READ", unit);
}

Outcome Channels::read_line(int32_t unit, std::string_view& line, Branches branches) {
  return settle(connected(unit, "READ").next_line(line), branches, "READ", unit);
}

// Without branches every failure ends the run, so the outcome settle returns can be dropped.
void Channels::write(int32_t unit, const Layout& layout, std::span<const Value> values) {
  settle(encode(layout, values, connected(unit, "WRITE")), kNoBranches, "WRITE", unit);
}

void Channels::write_free_text(int32_t unit, std::string_view text) {
  settle(encode_free_text(text, connected(unit, "WRITE")), kNoBranches, "WRITE", unit);
}

// Uses find rather than connected, so asking about an unconnected unit gives null instead of
// ending the run.
const LineFacts* Channels::line_facts(int32_t unit) {
  const Channel* channel = find(unit);
  return channel != nullptr ? channel->line_facts() : nullptr;
}

void Channels::step_back(int32_t unit) {
  settle(connected(unit, "BACKSPACE").step_back(), kNoBranches, "BACKSPACE", unit);
}

bool Channels::exists(std::string_view typed) {
  const std::string_view name = file_name(typed);
  if (name.empty()) fail(Result::failure(kBadFileSpecification), "INQUIRE", kConsole);
  // A name the system cannot take names no file.
  if (name.find('\0') != std::string_view::npos) return false;
  // Names are compared as text, so "a.rwl" does not match a connection opened as "./a.rwl"; that
  // name goes on to the file system below.
  for (const auto& [unit, connection] : files_)
    if (connection.name == name) return true;
  const std::string path(name);
  if (file_system_.kind(path) != FileKind::regular) return false;
  std::string ignored;
  // A regular file counts only if it can be opened for reading; the reason for a refusal is
  // dropped.
  return file_system_.open_for_reading(path, ignored) != nullptr;
}

// The unit's old connection is closed before the new file is opened, so output pending on it is
// written out first, even when both are the same file.
void Channels::open(int32_t unit, std::string_view typed, OpenStatus status) {
  const std::string_view name = file_name(typed);
  if (name.empty()) fail(Result::failure(kBadFileSpecification), "OPEN", unit);
  if (name.find('\0') != std::string_view::npos) fail(Result::failure(kBadFileSpecification), "OPEN", unit);
  if (find(unit) != nullptr) close(unit);
  const std::string path(name);
  std::unique_ptr<Channel> channel = status == OpenStatus::old_file ? open_input_file(file_system_, path, error_)
                                                                    : open_output_file(file_system_, path, error_);
  if (channel == nullptr) fail(Result::failure(error_, FailureKind::system), "OPEN", unit);
  files_[unit] = Connection{std::move(channel), path};
}

void Channels::close(int32_t unit) {
  auto it = files_.find(unit);
  if (it == files_.end()) return;  // closing twice is harmless
  // The message may point into the channel, so it is copied to error_ before erase destroys it.
  // The entry goes before fail is called, or close_all_quietly would close the same channel again.
  const Result closed = it->second.channel->close();
  if (!closed.ok()) error_ = std::string(closed.message);
  files_.erase(it);
  if (!closed.ok()) fail(Result::failure(error_, closed.kind), "CLOSE", unit);
}

void Channels::attach(int32_t unit, std::unique_ptr<Channel> channel, std::string name) {
  files_[unit] = Connection{std::move(channel), std::move(name)};
}

void Channels::pause(std::string_view text) {
  write_free_text(kConsole, text);
  std::string_view ignored;
  console_->next_line(ignored);  // the end of the input counts as Return
}

void Channels::stop(std::string_view text) {
  // An empty text or a single blank shows nothing; "A" is shown.
  if (text.size() > 1 || (text.size() == 1 && text[0] != ' ')) {
    if (console_->line_open()) console_->put_line("", true);
    console_->put_line(text, true);
  }
  // Pending output must reach its file; if it cannot, the run did not end well.
  while (!files_.empty()) close(files_.begin()->first);
  // Reached only when every file closed well: a failing close above throws with kFailureStatus, so
  // status 0 is never given then.
  console_->close();
  hold_own_window();
  throw RunEnd{0};
}

void Channels::hold_own_window() {
  // A Return typed with nothing shown since (the pause before a stop) has
  // already let the user read the transcript.
  if (console_->answered_last() || !window_.own_window()) return;
  std::string_view ignored;
  console_->next_line(ignored);  // the end of the input lets it go as well
}

// Results are ignored because this runs in the destructor and inside fail, where reporting another
// failure would throw or start over.
void Channels::close_all_quietly() {
  for (auto& [unit, connection] : files_) connection.channel->close();
  files_.clear();
}

void Channels::fail(const Result& result, std::string_view operation, int32_t unit) {
  // Copied first, since the message may belong to a channel that the next step destroys.
  const std::string message(result.message);
  close_all_quietly();
  if (console_->line_open()) console_->put_line("", true);
  console_->put_line(result.kind == FailureKind::system ? "? System Error:" : "? I/O Error:", true);
  console_->put_line("? " + message, true);
  // A failed read on unit 7 ends its report with "? READ(UNIT=7,...".
  const std::string unit_text = unit == kConsole ? "*" : std::to_string(unit);
  console_->put_line("? " + std::string(operation) + "(UNIT=" + unit_text + ",...", true);
  console_->close();
  hold_own_window();
  throw RunEnd{kFailureStatus};
}

}  // namespace recordio
