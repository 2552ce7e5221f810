// The handler of interrupts that removes the files under way: installed by
// the program alone, and linked only into it.
#include "recordio/interrupt_cleanup.h"
#include "recordio/interrupt_removal.h"
#include "recordio/windows_api.h"

#ifndef _WIN32
#include <pthread.h>
#include <unistd.h>
#endif

namespace recordio {
namespace {

#ifndef _WIN32

// Only calls that a signal handler may make. An interrupt that comes on a
// second thread while the first is handled waits for the first to end the
// program.
extern "C" void on_interrupt(int signal) {
  if (!interrupt_removal::begin()) interrupt_removal::wait_for_the_end();
  interrupt_removal::wait_for_holders();
  interrupt_removal::remove_files();
  struct sigaction usual {};
  usual.sa_handler = SIG_DFL;
  sigemptyset(&usual.sa_mask);
  sigaction(signal, &usual, nullptr);
  sigset_t this_one;
  sigemptyset(&this_one);
  sigaddset(&this_one, signal);
  pthread_sigmask(SIG_UNBLOCK, &this_one, nullptr);
  raise(signal);
  _exit(128 + signal);
}

bool install_handlers() {
  for (int signal : interrupt_removal::kSignals) {
    struct sigaction before {};
    sigaction(signal, nullptr, &before);
    if (before.sa_handler == SIG_IGN) continue;
    struct sigaction handler {};
    handler.sa_handler = on_interrupt;
    handler.sa_mask = interrupt_removal::signals();  // one removal at a time
    sigaction(signal, &handler, nullptr);
  }
  return true;
}

#else

// The console's control handler runs on a thread of its own while the
// program goes on.
BOOL WINAPI on_console_event(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT && event != CTRL_CLOSE_EVENT) return FALSE;
  interrupt_removal::begin();
  interrupt_removal::remove_files();
  ExitProcess(STATUS_CONTROL_C_EXIT);
  return TRUE;
}

bool install_handlers() { return SetConsoleCtrlHandler(on_console_event, TRUE) != 0; }

#endif

}  // namespace

void clean_up_on_interrupt() {
  static const bool installed = install_handlers();
  (void)installed;
}

}  // namespace recordio
