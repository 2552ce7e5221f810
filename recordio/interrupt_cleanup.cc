#include "recordio/interrupt_cleanup.h"

#include <algorithm>
#include <atomic>
#include <cerrno>

#include "recordio/windows_api.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace recordio {
namespace {

using NameUnit = std::filesystem::path::value_type;

struct Slot {
  std::atomic<bool> taken{false};
  NameUnit file[kInterruptNameUnits];
  char note[kInterruptNoteBytes];
  size_t note_size;
};

// Kept from the start: the removal allocates nothing.
Slot slots[kInterruptSlots];

#ifndef _WIN32

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

sigset_t interrupt_signals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (int signal : kInterrupts) sigaddset(&signals, signal);
  return signals;
}

void write_whole(const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(STDERR_FILENO, bytes, size);
    if (written <= 0 && errno != EINTR) return;
    if (written > 0) bytes += written, size -= static_cast<size_t>(written);
  }
}

void remove_remembered_files() {
  for (Slot& slot : slots) {
    if (!slot.taken.load(std::memory_order_acquire)) continue;
    if (slot.file[0] != 0) unlink(slot.file);
    write_whole(slot.note, slot.note_size);
  }
}

// Only calls that a signal handler may make.
extern "C" void on_interrupt(int signal) {
  remove_remembered_files();
  struct sigaction usual {};
  usual.sa_handler = SIG_DFL;
  sigemptyset(&usual.sa_mask);
  sigaction(signal, &usual, nullptr);
  sigset_t this_one;
  sigemptyset(&this_one);
  sigaddset(&this_one, signal);
  sigprocmask(SIG_UNBLOCK, &this_one, nullptr);
  raise(signal);
  _exit(128 + signal);
}

bool install_handlers() {
  for (int signal : kInterrupts) {
    struct sigaction before {};
    sigaction(signal, nullptr, &before);
    if (before.sa_handler == SIG_IGN) continue;
    struct sigaction handler {};
    handler.sa_handler = on_interrupt;
    handler.sa_mask = interrupt_signals();  // one removal at a time
    sigaction(signal, &handler, nullptr);
  }
  return true;
}

#else

// The console's control handler runs on a thread of its own while the
// program goes on: the lock keeps it from a slot being changed.
SRWLOCK slots_lock = SRWLOCK_INIT;

void write_whole(const char* bytes, size_t size) {
  const HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
  DWORD written = 0;
  while (size > 0 && WriteFile(errors, bytes, static_cast<DWORD>(size), &written, nullptr) && written > 0)
    bytes += written, size -= written;
}

BOOL WINAPI on_console_event(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
  // Held to the end: the program stops here, with no slot half changed.
  AcquireSRWLockExclusive(&slots_lock);
  for (Slot& slot : slots) {
    if (!slot.taken.load(std::memory_order_acquire)) continue;
    if (slot.file[0] != 0) DeleteFileW(slot.file);
    write_whole(slot.note, slot.note_size);
  }
  ExitProcess(STATUS_CONTROL_C_EXIT);
  return TRUE;
}

bool install_handlers() { return SetConsoleCtrlHandler(on_console_event, TRUE) != 0; }

#endif

// The note as standard error shows it: with CR LF on Windows, as the C
// library's text mode writes a line end there.
size_t copy_note(std::string_view note, char* into) {
  size_t size = 0;
  for (char c : note) {
#ifdef _WIN32
    if (c == '\n' && size + 1 < kInterruptNoteBytes) into[size++] = '\r';
#endif
    if (size == kInterruptNoteBytes) break;
    into[size++] = c;
  }
  if (size == kInterruptNoteBytes && !note.empty() && note.back() == '\n') into[size - 1] = '\n';
  return size;
}

}  // namespace

void clean_up_on_interrupt() {
  static const bool installed = install_handlers();
  (void)installed;
}

#ifndef _WIN32
InterruptsHeld::InterruptsHeld() {
  const sigset_t signals = interrupt_signals();
  pthread_sigmask(SIG_BLOCK, &signals, &saved_);
}
InterruptsHeld::~InterruptsHeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
#else
InterruptsHeld::InterruptsHeld() { AcquireSRWLockExclusive(&slots_lock); }
InterruptsHeld::~InterruptsHeld() { ReleaseSRWLockExclusive(&slots_lock); }
#endif

int remember_for_interrupt(const InterruptsHeld&, const std::filesystem::path& file, std::string_view note) {
  const auto& name = file.native();
  if (name.size() >= kInterruptNameUnits) return -1;
  const auto free = std::find_if(std::begin(slots), std::end(slots),
                                 [](const Slot& slot) { return !slot.taken.load(std::memory_order_relaxed); });
  if (free == std::end(slots)) return -1;
  std::copy(name.begin(), name.end(), free->file);
  free->file[name.size()] = 0;
  free->note_size = copy_note(note, free->note);
  free->taken.store(true, std::memory_order_release);
  return static_cast<int>(free - std::begin(slots));
}

void forget_for_interrupt(const InterruptsHeld&, int slot) {
  if (slot >= 0 && static_cast<size_t>(slot) < kInterruptSlots)
    slots[slot].taken.store(false, std::memory_order_release);
}

}  // namespace recordio
