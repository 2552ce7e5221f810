// Replacement files on the system's files and on files in memory: a new file
// beside the old one, put in its place whole or not at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "recordio/file_system.h"
#include "support/memory_file_system.h"
#include "support/scratch_folder.h"

namespace recordio {
namespace {

using testing_support::MemoryFileSystem;
using testing_support::ReplacementStep;
using testing_support::ScratchFolder;

// Handed over with each file opened; what becomes of such notes is checked in
// TheNotesOfTheFilesUnderWay.
constexpr std::string_view kNote = "not written (interrupted)\n";

// The system's files in a folder of the test's own.
struct SystemFiles {
  ScratchFolder folder;
  std::unique_ptr<FileSystem> files = make_system_file_system();
  std::string name(const std::string& relative) const { return folder.name(relative); }
  void put(const std::string& relative, const std::string& bytes) { folder.write(relative, bytes); }
  std::string contents(const std::string& relative) const { return folder.read(relative); }
  std::vector<std::string> entries() const { return folder.entries(); }
};

// Files in memory; names are the relative names themselves.
struct MemoryFiles {
  std::unique_ptr<MemoryFileSystem> memory = std::make_unique<MemoryFileSystem>();
  // Points at the object that memory owns. It must stay declared after memory, as members are
  // initialised in the order of their declaration.
  FileSystem* files = memory.get();
  std::string name(const std::string& relative) const { return relative; }
  void put(const std::string& relative, const std::string& bytes) { memory->add_file(relative, bytes); }
  std::string contents(const std::string& relative) const { return memory->contents(relative); }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    // Finished files are looked up by these two names, so a test that uses another name must add
    // it here to see it listed.
    for (const char* candidate : {"old.txt", "out.txt"})
      if (memory->has(candidate)) names.push_back(candidate);
    for (const std::string& temporary : memory->temporary_files()) names.push_back(temporary);
    // Sorting puts names that start with a dot before "out.txt", and TheOldFileStaysUntilTheCommit
    // counts on finding the new file first.
    std::sort(names.begin(), names.end());
    return names;
  }
};

// Files is SystemFiles or MemoryFiles. Both must offer name, put, contents, entries and files
// under the same names; files may be an owning or a plain pointer, as it is used only through the
// arrow.
template <typename Files>
class ReplacementFileTest : public ::testing::Test {
 protected:
  std::unique_ptr<ReplacementFile> open(const std::string& relative) {
    std::string error;
    auto file = f.files->open_replacement(f.name(relative), kNote, error);
    EXPECT_NE(file, nullptr) << error;
    return file;
  }
  void write(ReplacementFile& file, const std::string& bytes) {
    std::string error;
    EXPECT_TRUE(file.write(bytes, error)) << error;
  }
  void commit(ReplacementFile& file) {
    std::string error;
    EXPECT_TRUE(file.commit(error)) << error;
  }
  // The framework builds a new fixture for each test, so each one starts with files of its own.
  Files f;
};

using Systems = ::testing::Types<SystemFiles, MemoryFiles>;
// Runs each TYPED_TEST below once for each of the two types, which holds the files in memory to
// the same behaviour as the system's.
TYPED_TEST_SUITE(ReplacementFileTest, Systems);

TYPED_TEST(ReplacementFileTest, TheOldFileStaysUntilTheCommit) {
  // The test body belongs to a class template, so members of the fixture it derives from are found
  // only through this.
  this->f.put("out.txt", "old contents");
  auto file = this->open("out.txt");
  this->write(*file, "new ");
  this->write(*file, "contents");
  EXPECT_EQ(this->f.contents("out.txt"), "old contents");
  const std::vector<std::string> during = this->f.entries();
  ASSERT_EQ(during.size(), 2u);
  // rfind with position 0 can match only at the start, so this asks whether the name begins with
  // ".out.txt.".
  EXPECT_EQ(during[0].rfind(".out.txt.", 0), 0u) << during[0];  // beside it, a dot-name
  std::string error;
  // Closing ends the writing but does not put the file in place; that is left to the commit, which
  // still works afterwards.
  EXPECT_TRUE(file->close(error)) << error;
  EXPECT_EQ(this->f.contents("out.txt"), "old contents");
  this->commit(*file);
  EXPECT_EQ(this->f.contents("out.txt"), "new contents");
  EXPECT_EQ(this->f.entries(), std::vector<std::string>{"out.txt"});
  this->commit(*file);  // once committed, it stays so
  EXPECT_FALSE(file->write("more", error));
}

TYPED_TEST(ReplacementFileTest, NothingIsLeftOfAFileNeverCommitted) {
  enum class End { destroyed, aborted, closed_then_destroyed };
  for (const End end : {End::destroyed, End::aborted, End::closed_then_destroyed}) {
    SCOPED_TRACE(static_cast<int>(end));
    this->f.put("old.txt", "old contents");
    // The first name has an old file that must keep its contents; the second has none, and none
    // may appear.
    for (const char* name : {"old.txt", "out.txt"}) {
      auto file = this->open(name);
      this->write(*file, "new");
      std::string error;
      // For End::destroyed nothing is called: the file goes at the end of this loop body, before
      // the entries are looked at.
      if (end == End::aborted) file->abort();
      if (end == End::closed_then_destroyed) {
        EXPECT_TRUE(file->close(error)) << error;
      }
      // An abort is final, so a later commit is refused.
      if (end == End::aborted) {
        EXPECT_FALSE(file->commit(error));
      }
    }
    EXPECT_EQ(this->f.contents("old.txt"), "old contents");
    EXPECT_EQ(this->f.entries(), std::vector<std::string>{"old.txt"});
  }
}

TYPED_TEST(ReplacementFileTest, AnEmptyFileReplacesAllTheSame) {
  this->f.put("out.txt", "old contents");
  auto file = this->open("out.txt");
  // A commit without a single write still replaces the old contents, with nothing.
  this->commit(*file);
  EXPECT_EQ(this->f.contents("out.txt"), "");
  EXPECT_EQ(this->f.entries(), std::vector<std::string>{"out.txt"});
}

TYPED_TEST(ReplacementFileTest, TwoAtOnceHaveNewFilesOfTheirOwn) {
  auto first = this->open("out.txt");
  auto second = this->open("out.txt");
  this->write(*first, "first");
  this->write(*second, "second");
  // No out.txt exists yet, so both entries are new files, each under its own name.
  EXPECT_EQ(this->f.entries().size(), 2u);
  this->commit(*second);
  EXPECT_EQ(this->f.contents("out.txt"), "second");
  // The last commit wins, whichever file was opened first.
  this->commit(*first);
  EXPECT_EQ(this->f.contents("out.txt"), "first");
  EXPECT_EQ(this->f.entries(), std::vector<std::string>{"out.txt"});
}

TEST(MemoryReplacementFile, EachFailingStepLeavesTheNameAsItWas) {
  struct Case {
    ReplacementStep step;
    const char* message;
  } cases[] = {{ReplacementStep::create, "Permission denied"},
               {ReplacementStep::write, "No space left on device"},
               {ReplacementStep::close, "Input/output error"},
               {ReplacementStep::rename, "Device or resource busy"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    MemoryFileSystem files;
    files.add_file("out.txt", "old contents");
    // Set before the file is opened, because the create step already fails inside
    // open_replacement.
    files.fail_replacement("out.txt", c.step, c.message);
    std::string error;
    auto file = files.open_replacement("out.txt", kNote, error);
    // Null only when creating fails; the other three steps fail later, in a write or in the
    // commit.
    if (file != nullptr) {
      // The && stops at the first failure, so no later call can write over its message in error.
      const bool written = file->write("new", error) && file->write("er", error);
      const bool committed = written && file->commit(error);
      EXPECT_FALSE(committed);
      std::string again;
      EXPECT_FALSE(file->commit(again));
      EXPECT_EQ(again, c.message);  // the failure holds
    }
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(files.contents("out.txt"), "old contents");
    EXPECT_TRUE(files.temporary_files().empty());
    // The file object still exists here, so the failure itself must have closed the new file and
    // removed it, not the destructor.
    EXPECT_EQ(files.open_files(), 0);
    // One failure although commit was called again: the second call repeats the kept message and
    // does not try the step anew.
    EXPECT_EQ(files.failures_given(), 1);
  }
}

TEST(MemoryReplacementFile, AWriteFailsAfterTheGoodOnes) {
  MemoryFileSystem files;
  // The 2 lets two writes succeed before the third fails.
  files.fail_replacement("out.txt", ReplacementStep::write, "No space left on device", 2);
  std::string error;
  auto file = files.open_replacement("out.txt", kNote, error);
  EXPECT_TRUE(file->write("a", error));
  EXPECT_TRUE(file->write("b", error));
  EXPECT_FALSE(file->write("c", error));
  EXPECT_FALSE(files.has("out.txt"));
  EXPECT_TRUE(files.temporary_files().empty());
}

TEST(MemoryReplacementFile, TheNotesOfTheFilesUnderWay) {
  MemoryFileSystem files;
  std::string error;
  auto first = files.open_replacement("a.txt", "a.txt not written\n", error);
  auto second = files.open_replacement("b.txt", "b.txt not written\n", error);
  EXPECT_EQ(files.interrupted_notes(), (std::vector<std::string>{"a.txt not written\n", "b.txt not written\n"}));
  EXPECT_TRUE(first->commit(error));
  EXPECT_EQ(files.interrupted_notes(), std::vector<std::string>{"b.txt not written\n"});
  // Destroying a file that was not committed withdraws its note, just as a commit does.
  second.reset();
  EXPECT_TRUE(files.interrupted_notes().empty());
}

TEST(MemoryReplacementFile, ALinkIsReplacedNotWrittenThrough) {
  MemoryFileSystem files;
  files.add_file("target.txt", "target contents");
  files.add_link("out.txt", "target.txt");
  std::string error;
  auto file = files.open_replacement("out.txt", kNote, error);
  EXPECT_TRUE(file->write("new", error));
  EXPECT_TRUE(file->commit(error));
  // The commit puts the new file in the place of the name, so the link is gone and the file it led
  // to keeps its contents.
  EXPECT_EQ(files.contents("out.txt"), "new");
  EXPECT_EQ(files.contents("target.txt"), "target contents");
  EXPECT_FALSE(files.same_file("out.txt", "target.txt"));
}

}  // namespace
}  // namespace recordio
