// The interrupt cleanup for real: a child program leaves replacement files
// under way and is interrupted; the new files must be gone, the old ones as
// they were, a note written for each, and the child ended by the interrupt.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "recordio/windows_api.h"
#include "support/scratch_folder.h"

#ifndef _WIN32
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
extern char** environ;
#endif

namespace recordio {
namespace {

using testing_support::ScratchFolder;

// The child holds a.txt whole and replacements of b.txt and c.txt under way.
class InterruptCleanupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directory(folder.path() / "files");
    folder.write("files/b.txt", "old contents");
  }
  std::vector<std::string> names() const {
    return {folder.name("files/a.txt"), folder.name("files/b.txt"), folder.name("files/c.txt")};
  }
  // After the interrupt: only the committed file and the old one are there.
  void expect_cleaned_up() const {
    EXPECT_EQ(folder.entries("files"), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(folder.read("files/a.txt"), "new contents");
    EXPECT_EQ(folder.read("files/b.txt"), "old contents");
    const std::string lines = folder.read("errors");
#ifdef _WIN32
    const std::string line_end = "\r\n";
#else
    const std::string line_end = "\n";
#endif
    EXPECT_EQ(lines, names()[1] + " not written (interrupted)" + line_end + names()[2] + " not written (interrupted)" +
                         line_end);
  }

  ScratchFolder folder;
};

#ifndef _WIN32

struct Child {
  pid_t id = -1;
  int output = -1;  // the read end of its standard output
};

Child start_child(const std::vector<std::string>& arguments, const std::string& errors) {
  std::vector<char*> argv{const_cast<char*>(RINGMEND_INTERRUPT_CHILD)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  int output[2];
  if (pipe(output) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, output[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Child child;
  if (posix_spawn(&child.id, argv[0], &actions, nullptr, argv.data(), environ) != 0) child.id = -1;
  posix_spawn_file_actions_destroy(&actions);
  close(output[1]);
  child.output = output[0];
  return child;
}

// True once the child said it is ready; false when it ended before.
bool ready(const Child& child) {
  std::string said;
  char c;
  while (said != "ready\n" && read(child.output, &c, 1) == 1) said += c;
  close(child.output);
  return said == "ready\n";
}

int end_status(const Child& child) {
  int status = 0;
  while (waitpid(child.id, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

TEST_F(InterruptCleanupTest, EachInterruptRemovesTheNewFiles) {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    const Child child = start_child(names(), folder.name("errors"));
    ASSERT_GT(child.id, 0);
    ASSERT_TRUE(ready(child)) << folder.read("errors");
    EXPECT_EQ(folder.entries("files").size(), 4u);  // two new files under way
    kill(child.id, signal);
    const int status = end_status(child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
    expect_cleaned_up();
  }
}

TEST_F(InterruptCleanupTest, AnIgnoredHangUpStaysIgnored) {
  // Ignored when the child starts, as under nohup; signals pending at once
  // are taken lowest first, so a hang-up that was taken would end it.
  struct sigaction ignore = {};
  struct sigaction before = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGHUP, &ignore, &before);
  const Child child = start_child(names(), folder.name("errors"));
  sigaction(SIGHUP, &before, nullptr);
  ASSERT_GT(child.id, 0);
  ASSERT_TRUE(ready(child)) << folder.read("errors");
  kill(child.id, SIGHUP);
  kill(child.id, SIGTERM);
  const int status = end_status(child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  expect_cleaned_up();
}

// Threads that create and rename files all the time while the interrupt
// comes: whatever it meets half done, no new file may stay behind, and only
// files under way are told as not written.
TEST_F(InterruptCleanupTest, AnInterruptAmidBusyThreadsLeavesNoNewFile) {
#ifdef __SANITIZE_THREAD__
  // ThreadSanitizer holds a signal back until a later call of the thread it
  // came to, which may lie inside that thread's hold.
  GTEST_SKIP() << "signals are not delivered as the system delivers them";
#endif
  std::vector<std::string> arguments = names();
  std::set<std::string> allowed{"a.txt", "b.txt"};
  std::set<std::string> told{names()[1], names()[2]};
  arguments.push_back("--busy");
  for (int k = 0; k < 8; ++k) {
    std::string entry = "t0.txt";
    entry[1] = static_cast<char>('0' + k);
    arguments.push_back(folder.name("files/" + entry));
    allowed.insert(entry);
    told.insert(arguments.back());
  }
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    const Child child = start_child(arguments, folder.name("errors"));
    ASSERT_GT(child.id, 0);
    ASSERT_TRUE(ready(child)) << folder.read("errors");
    std::this_thread::sleep_for(std::chrono::milliseconds(5 * round));
    kill(child.id, SIGTERM);
    const int status = end_status(child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status << "\n" << folder.read("errors");
    for (const std::string& entry : folder.entries("files")) EXPECT_TRUE(allowed.count(entry)) << entry;
    EXPECT_EQ(folder.read("files/b.txt"), "old contents");
    std::istringstream lines(folder.read("errors"));
    std::set<std::string> said;
    for (std::string line; std::getline(lines, line);) {
      const std::string suffix = " not written (interrupted)";
      ASSERT_TRUE(line.size() > suffix.size() && line.ends_with(suffix)) << line;
      EXPECT_TRUE(said.insert(line.substr(0, line.size() - suffix.size())).second) << line;
    }
    EXPECT_TRUE(said.count(names()[1]) && said.count(names()[2]));
    for (const std::string& name : said) EXPECT_TRUE(told.count(name)) << name;
  }
}

#else

// The child in a process group of its own, so that Ctrl-Break reaches it alone.
TEST_F(InterruptCleanupTest, CtrlBreakRemovesTheNewFiles) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  HANDLE output_read = nullptr, output_write = nullptr;
  ASSERT_TRUE(CreatePipe(&output_read, &output_write, &inherited, 0));
  SetHandleInformation(output_read, HANDLE_FLAG_INHERIT, 0);
  const HANDLE errors = CreateFileW(folder.path().wstring().append(L"\\errors").c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                                    &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  std::wstring command = L"\"" + std::filesystem::path(RINGMEND_INTERRUPT_CHILD).make_preferred().wstring() + L"\"";
  for (const std::string& name : names()) command += L" \"" + testing_support::path_of(name).wstring() + L"\"";
  STARTUPINFOW start{};
  start.cb = sizeof start;
  start.dwFlags = STARTF_USESTDHANDLES;
  start.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  start.hStdOutput = output_write;
  start.hStdError = errors;
  PROCESS_INFORMATION child{};
  ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NEW_PROCESS_GROUP, nullptr,
                             nullptr, &start, &child));
  CloseHandle(output_write);
  CloseHandle(errors);
  std::string said;  // "ready" and a line end, CR LF here
  char c;
  DWORD got = 0;
  while (said.find('\n') == std::string::npos && ReadFile(output_read, &c, 1, &got, nullptr) && got == 1) said += c;
  CloseHandle(output_read);
  const bool sent = said == "ready\r\n" && GenerateConsoleCtrlEvent(CTRL_BREAK_EVENT, child.dwProcessId);
  if (!sent) TerminateProcess(child.hProcess, 1);
  WaitForSingleObject(child.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(child.hProcess, &status);
  CloseHandle(child.hThread);
  CloseHandle(child.hProcess);
  ASSERT_EQ(said, "ready\r\n") << folder.read("errors");
  if (!sent) GTEST_SKIP() << "no console to carry Ctrl-Break to the child";
  EXPECT_EQ(status, STATUS_CONTROL_C_EXIT);
  expect_cleaned_up();
}

#endif

}  // namespace
}  // namespace recordio
