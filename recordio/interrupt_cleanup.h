#pragma once
// The temporary files under way, removed when the program is interrupted, so
// that an interrupt leaves none behind, each with a line for standard error
// that says which file was not written.
//
// The removal runs where the interrupted code may be anywhere (in the middle
// of malloc, holding a lock): it touches only storage kept here from the
// start, and calls only what the system allows there. Several threads may
// create and settle files at once: the removal waits for every thread that
// holds interrupts, and none holds them again after it began.

#include <cstddef>
#include <filesystem>
#include <string_view>

#ifndef _WIN32
#include <signal.h>
#endif

namespace recordio {

// Installs, once, the removal of the remembered files on an interrupt
// (interrupt_handler.cc, linked only into the program): on
// POSIX systems the handlers of SIGINT, SIGTERM and SIGHUP (one that is
// ignored stays ignored, as under nohup); on Windows a console control
// handler for Ctrl-C, Ctrl-Break and a closed console window. After the
// removal the program ends as the interrupt would have ended it.
void clean_up_on_interrupt();

// Called first on a thread that works for another: its interrupts go to the
// threads that wait, which hold no lock (malloc's, say) that a thread in an
// InterruptsHeld could be waiting for while the removal waits for it.
void leave_interrupts_to_other_threads();

// While one lives, an interrupt waits, on whichever thread it comes: the
// registry can be changed, and a file created or renamed together with its
// entry. Not to be nested. Once the removal has begun, a thread that makes
// one waits there until the program ends.
class InterruptsHeld {
 public:
  InterruptsHeld();
  ~InterruptsHeld();
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;

 private:
#ifndef _WIN32
  sigset_t saved_;  // the signals blocked before
#endif
};

// Enough for a few files under way on each of many threads; a slot is not
// touched before it is first taken.
inline constexpr size_t kInterruptSlots = 256;
inline constexpr size_t kInterruptNameUnits = 4096;  // of the system's name, its end included
inline constexpr size_t kInterruptNoteBytes = 2048;

// Remembers `file`, to be removed on an interrupt, with `note`, to be written
// then (cut to what the slot holds, its line end kept); an empty `file`
// remembers the note alone, for a file not yet begun. Gives the slot, or -1
// when all are taken or the name is longer than a slot holds.
int remember_for_interrupt(const InterruptsHeld& held, const std::filesystem::path& file, std::string_view note);
void forget_for_interrupt(const InterruptsHeld& held, int slot);

}  // namespace recordio
