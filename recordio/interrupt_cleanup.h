#pragma once
// The temporary files under way, removed when the program is interrupted, so
// that an interrupt leaves none behind, each with a line for standard error
// that says which file was not written.
//
// The removal runs where the interrupted code may be anywhere (in the middle
// of malloc, holding a lock): it touches only storage kept here from the
// start, and calls only what the system allows there.

#include <cstddef>
#include <filesystem>
#include <string_view>

#ifndef _WIN32
#include <signal.h>
#endif

namespace recordio {

// Installs, once, the removal of the remembered files on an interrupt: on
// POSIX systems the handlers of SIGINT, SIGTERM and SIGHUP (one that is
// ignored stays ignored, as under nohup); on Windows a console control
// handler for Ctrl-C, Ctrl-Break and a closed console window. After the
// removal the program ends as the interrupt would have ended it.
void clean_up_on_interrupt();

// While one lives, an interrupt waits: the registry can be changed, and a
// file created or renamed together with its entry. Not to be nested.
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

inline constexpr size_t kInterruptSlots = 32;
inline constexpr size_t kInterruptNameUnits = 4096;  // of the system's name, its end included
inline constexpr size_t kInterruptNoteBytes = 2048;

// Remembers `file`, to be removed on an interrupt, with `note`, to be written
// then (cut to what the slot holds, its line end kept); an empty `file`
// remembers the note alone, for a file not yet begun. Gives the slot, or -1
// when all are taken or the name is longer than a slot holds.
int remember_for_interrupt(const InterruptsHeld& held, const std::filesystem::path& file, std::string_view note);
void forget_for_interrupt(const InterruptsHeld& held, int slot);

}  // namespace recordio
