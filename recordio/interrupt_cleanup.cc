#include "recordio/interrupt_cleanup.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>

#include "recordio/interrupt_removal.h"
#include "recordio/windows_api.h"

#ifndef _WIN32
#include <pthread.h>
#include <time.h>
#include <unistd.h>
#endif

namespace recordio {
namespace {

using NameUnit = std::filesystem::path::value_type;

// A slot is claimed before it is filled, so that two threads never fill one;
// the removal takes an armed slot for itself, so that no thread refills it
// while its name is in use.
enum SlotState : uint8_t { kFree, kFilling, kArmed, kRemoving };

// Every member is given, so that the slots are made when the program is
// loaded, as zeros that touch no memory, and not by code at its start.
struct Slot {
  std::atomic<uint8_t> state{kFree};
  NameUnit file[kInterruptNameUnits]{};
  char note[kInterruptNoteBytes]{};
  size_t note_size = 0;
};
static_assert(std::atomic<uint8_t>::is_always_lock_free);

// Kept from the start: the removal allocates nothing.
constinit Slot slots[kInterruptSlots];

bool claim(Slot& slot, SlotState from, SlotState to) {
  uint8_t expected = from;
  return slot.state.compare_exchange_strong(expected, to, std::memory_order_acq_rel);
}

#ifndef _WIN32

void remove_file(const NameUnit* file) { unlink(file); }

void write_whole(const char* bytes, size_t size) {
  while (size > 0) {
    const ssize_t written = write(STDERR_FILENO, bytes, size);
    if (written <= 0 && errno != EINTR) return;
    if (written > 0) bytes += written, size -= static_cast<size_t>(written);
  }
}

// The threads inside an InterruptsHeld, and whether the removal has begun.
std::atomic<int> holders{0};
std::atomic<bool> removing{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// A holder ends its hold within moments, but one that waits for a lock the
// interrupted thread holds (malloc's, say) never would: past this the
// removal goes on without it.
constexpr long kHoldersWaitNanoseconds = 2'000'000'000;

long long monotonic_nanoseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

#else

// The console's control handler runs on a thread of its own while the
// program goes on: holders share the lock, the handler takes it alone, so
// that it finds no slot being changed.
SRWLOCK slots_lock = SRWLOCK_INIT;

void remove_file(const NameUnit* file) { DeleteFileW(file); }

void write_whole(const char* bytes, size_t size) {
  const HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
  DWORD written = 0;
  while (size > 0 && WriteFile(errors, bytes, static_cast<DWORD>(size), &written, nullptr) && written > 0)
    bytes += written, size -= written;
}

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

namespace interrupt_removal {

#ifndef _WIN32
sigset_t signals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (int signal : kSignals) sigaddset(&signals, signal);
  return signals;
}

bool begin() { return !removing.exchange(true); }

void wait_for_holders() {
  const long long until = monotonic_nanoseconds() + kHoldersWaitNanoseconds;
  while (holders.load() != 0 && monotonic_nanoseconds() < until) {
  }
}

// Its interrupts are held.
void wait_for_the_end() {
  for (;;) pause();
}

#else
// Held to the end: the program stops with no slot half changed.
void begin() { AcquireSRWLockExclusive(&slots_lock); }
#endif

void remove_files() {
  for (Slot& slot : slots) {
    if (!claim(slot, kArmed, kRemoving)) continue;
    if (slot.file[0] != 0) remove_file(slot.file);
    write_whole(slot.note, slot.note_size);
  }
}

}  // namespace interrupt_removal

#ifndef _WIN32
using interrupt_removal::wait_for_the_end;

void leave_interrupts_to_other_threads() {
  const sigset_t signals = interrupt_removal::signals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

// The interrupts of this thread are held first, so that the removal never
// waits on the thread it runs on.
InterruptsHeld::InterruptsHeld() {
  const sigset_t signals = interrupt_removal::signals();
  pthread_sigmask(SIG_BLOCK, &signals, &saved_);
  holders.fetch_add(1);
  if (removing.load()) {
    holders.fetch_sub(1);
    wait_for_the_end();
  }
}
InterruptsHeld::~InterruptsHeld() {
  holders.fetch_sub(1);
  pthread_sigmask(SIG_SETMASK, &saved_, nullptr);
}
#else
// The console's handler has a thread of its own.
void leave_interrupts_to_other_threads() {}
InterruptsHeld::InterruptsHeld() { AcquireSRWLockShared(&slots_lock); }
InterruptsHeld::~InterruptsHeld() { ReleaseSRWLockShared(&slots_lock); }
#endif

int remember_for_interrupt(const InterruptsHeld&, const std::filesystem::path& file, std::string_view note) {
  const auto& name = file.native();
  if (name.size() >= kInterruptNameUnits) return -1;
  const auto free =
      std::find_if(std::begin(slots), std::end(slots), [](Slot& slot) { return claim(slot, kFree, kFilling); });
  if (free == std::end(slots)) return -1;
  std::copy(name.begin(), name.end(), free->file);
  free->file[name.size()] = 0;
  free->note_size = copy_note(note, free->note);
  free->state.store(kArmed, std::memory_order_release);
  return static_cast<int>(free - std::begin(slots));
}

void forget_for_interrupt(const InterruptsHeld&, int slot) {
  // A slot the removal has taken stays its own: the program is ending.
  if (slot >= 0 && static_cast<size_t>(slot) < kInterruptSlots) claim(slots[slot], kArmed, kFree);
}

}  // namespace recordio
