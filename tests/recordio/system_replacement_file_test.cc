// Replacement files of the system: where the new file is made, what becomes
// of a link, of the old file's access and of a name no folder holds, and
// names in any script, blanks at either end included.
#include "recordio/system_replacement_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "recordio/file_system.h"
#include "support/scratch_folder.h"

namespace recordio {
namespace {

namespace fs = std::filesystem;
using testing_support::path_of;
using testing_support::ScratchFolder;

// Runs open, write and commit in that order and stops at the first that fails, since && goes no
// further. `error` then holds that step's reason, and a file whose write failed is destroyed
// without a commit.
bool replace(FileSystem& files, const std::string& name, const std::string& bytes, std::string& error) {
  auto file = files.open_replacement(name, "interrupted\n", error);
  return file != nullptr && file->write(bytes, error) && file->commit(error);
}

// The expected name keeps the folder part, then has a point, at most 64 bytes of the last part,
// and the given tag between points before "tmp". A cut never splits a letter: 63 x's and the two
// bytes of "ł" make 65, so only the 63 x's stay.
TEST(SystemReplacementFile, TheNewFileIsNamedBesideTheOld) {
  const std::string long_part(70, 'x');
  const std::string polish = std::string(63, 'x') + "ł";  // its second byte would be the 65th
  struct Case {
    std::string name;
    std::string temporary;
  } cases[] = {
      {"out.txt", ".out.txt.r4nd0m00.tmp"},
      {"some/folder/out.txt", "some/folder/.out.txt.r4nd0m00.tmp"},
      {long_part, std::string(".").append(64, 'x').append(".r4nd0m00.tmp")},
      {polish + "x", std::string(".").append(63, 'x').append(".r4nd0m00.tmp")},
      {"", "..r4nd0m00.tmp"},
#ifdef _WIN32
      {"C:out.txt", "C:.out.txt.r4nd0m00.tmp"},
      {"folder\\out.txt", "folder\\.out.txt.r4nd0m00.tmp"},
#endif
  };
  for (const Case& c : cases) EXPECT_EQ(temporary_name(c.name, "r4nd0m00"), c.temporary) << c.name;
}

// Each file gets its own name as its contents, so reading it back shows which file the name
// reached.
TEST(SystemReplacementFile, NamesAreTakenAsTheyAre) {
  ScratchFolder folder;
  const auto files = make_system_file_system();
  struct Case {
    const char* name;
    const char* look_alike;  // a file beside it that must stay untouched
  } cases[] = {
      {"łódź.rwl", "lodz.rwl"},    {"δέντρο.rwl", "dentro.rwl"}, {"€.rwl", "E.rwl"}, {" lead.rwl", "lead.rwl"},
#ifndef _WIN32  // Windows drops the blanks and points that end a name, as every program there sees it
      {"trail.rwl ", "trail.rwl"}, {"point.rwl.", "point.rwl"},
#endif
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Written before the replacement, so that a name folded to its look-alike would overwrite
    // these bytes and be caught by the later read.
    folder.write(c.look_alike, "look-alike");
    std::string error;
    EXPECT_TRUE(replace(*files, folder.name(c.name), c.name, error)) << error;
    EXPECT_EQ(files->kind(folder.name(c.name)), FileKind::regular);
    EXPECT_TRUE(files->same_file(folder.name(c.name), folder.name(c.name)));
    EXPECT_FALSE(files->same_file(folder.name(c.name), folder.name(c.look_alike)));
    EXPECT_EQ(folder.read(c.look_alike), "look-alike");
    auto read = files->open_for_reading(folder.name(c.name), error);
    // An ASSERT, not an EXPECT, because the next lines use the pointer.
    ASSERT_NE(read, nullptr) << error;
    char bytes[64];
    // `bytes` is passed as a pointer, so read() fills the array before the string is built from
    // it; the count returned sets the string's length.
    EXPECT_EQ(std::string(bytes, read->read(bytes, sizeof bytes, error)), c.name);
    expected.push_back(c.name);
    expected.push_back(c.look_alike);
  }
  // entries() gives its names sorted, so these must be too. The comparison also fails if a
  // temporary file is left behind.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(folder.entries(), expected);
}

TEST(SystemReplacementFile, AFailingStepLeavesTheNameAsItWas) {
  ScratchFolder folder;
  const auto files = make_system_file_system();
  fs::create_directory(folder.path() / "folder");
  folder.write("folder/kept.txt", "kept");
  // `posix_reason` is compared only outside Windows. The last case appends its zero byte as a
  // string of length one, since a literal would end there.
  struct Case {
    std::string name;
    std::errc posix_reason;
  } cases[] = {
      {folder.name("missing/out.txt"), std::errc::no_such_file_or_directory},  // the create
      {folder.name("folder"), std::errc::is_a_directory},                      // the rename
      {folder.name("out.txt") + std::string(1, '\0'), std::errc::invalid_argument},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(replace(*files, c.name, "new", error));
#ifdef _WIN32
    EXPECT_FALSE(error.empty());  // the system's own text, in the language of the system
#else
    EXPECT_EQ(error, std::make_error_code(c.posix_reason).message());
#endif
  }
  // Checked after all three cases: no temporary file remains, and the name with a zero byte was
  // not cut to "out.txt" and created.
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"folder"});
  EXPECT_EQ(folder.entries("folder"), std::vector<std::string>{"kept.txt"});
}

#ifndef _WIN32
TEST(SystemReplacementFile, ALinkIsReplacedNotWrittenThrough) {
  ScratchFolder folder;
  const auto files = make_system_file_system();
  folder.write("target.txt", "target contents");
  // The target is relative, so it is resolved from the link's own folder.
  fs::create_symlink("target.txt", folder.path() / "out.txt");
  std::string error;
  EXPECT_TRUE(replace(*files, folder.name("out.txt"), "new", error)) << error;
  // is_symlink looks at the link itself. Reading "out.txt" alone would prove little, as a write
  // through the link would give "new" there too.
  EXPECT_FALSE(fs::is_symlink(folder.path() / "out.txt"));
  EXPECT_EQ(folder.read("out.txt"), "new");
  EXPECT_EQ(folder.read("target.txt"), "target contents");
}

TEST(SystemReplacementFile, TheNewFileKeepsTheAccessOfTheOld) {
  ScratchFolder folder;
  const auto files = make_system_file_system();
  folder.write("out.txt", "old");
  // This is 0640, which differs from both 0600 and the 0644 that a new file gets under the common
  // umask 022, so neither default would pass.
  const fs::perms access = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  fs::permissions(folder.path() / "out.txt", access);
  std::string error;
  EXPECT_TRUE(replace(*files, folder.name("out.txt"), "new", error)) << error;
  EXPECT_EQ(fs::status(folder.path() / "out.txt").permissions(), access);
}
#endif

}  // namespace
}  // namespace recordio
