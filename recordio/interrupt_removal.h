#pragma once
// What the handler of interrupts (interrupt_handler.cc, which only the
// program links) does with the files under way that interrupt_cleanup.cc
// remembers. Everything here may be called in a signal handler: it touches
// only the storage kept from the start and allocates nothing.

#ifndef _WIN32
#include <signal.h>
#endif

namespace recordio::interrupt_removal {

#ifndef _WIN32
inline constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
sigset_t signals();
// Takes the removal for this interrupt; false when an interrupt on another
// thread took it first.
bool begin();
// Waits, for a while at most, for every thread that holds interrupts.
void wait_for_holders();
// The thread sleeps until another ends the program.
[[noreturn]] void wait_for_the_end();
#else
// Takes the registry for the removal, for good: no thread changes it again.
void begin();
#endif

// Removes every file remembered and writes its note to standard error.
void remove_files();

}  // namespace recordio::interrupt_removal
