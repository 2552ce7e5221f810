// Bad input, one row a case: the files and answers a user might give, and
// what the run must come to: how its transcript ends, its exit status, and
// what the folder holds afterwards. Never a crash, a hang or a lost file.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif

#include "e2e/program_run.h"
#include "support/text_helpers.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Runs the program in a new scratch folder for each row and compares what it says, its exit status
// and the files it leaves. Two tables feed two parameterised tests: rows() answers the program's
// questions on its console input, batch_rows() passes arguments. Both write the row's files, let
// its Preparation add links, pipes or changed rights, run the program, give the rights back and
// then compare. The order matters: a Preparation may need the files, and the comparison needs the
// rights. A Preparation that returns text skips the row.
const std::string kOneSeries = "S1      1990   100   200   999\r\n";
// Put into an output file before a run that must fail; finding the same bytes afterwards shows
// that the run neither emptied nor replaced it.
const std::string kKept = "kept\r\n";
// The first line end closes the file name. Then come 1 for the kind, 1 for one last year for all
// series, 2000 as that year, and 2 at the reversal.
const std::string kAnswersForAll = "\n1\n1\n2000\n2\n";  // after the file name

// What a row needs of the folder beyond plain files. Returns why the row
// cannot run here, or nothing.
using Preparation = std::function<std::optional<std::string>(const ScratchFolder&)>;

// Serves both for what is written before a run and for what is expected after it. Before the run
// the bytes must be given, as the tests dereference them without asking; an empty string is an
// empty file, not a file that is gone.
struct FileState {
  std::string name;
  std::optional<std::string> bytes;  // none: the file must not be there
};

// The members are filled by position in the table, so a new one belongs at the end with a default,
// as prepare has, or every row must change.
struct BadInput {
  std::string name;
  std::vector<FileState> files;  // written before the run
  std::string answers;
  std::string transcript;  // the whole transcript, or its end
  // True compares the transcript from its first byte; false compares only the end, so that a row
  // about a late prompt need not spell out the dialogue before it.
  bool whole;
  int status;
  std::vector<FileState> after;
  Preparation prepare = nullptr;
};

// A whole transcript, banner included: these warnings come right after the file name, before any
// other question.
std::string warning(const std::string& line) {
  return banner_transcript() + " Warning\n\n " + line + "\n\n Program Terminating\n Hit RETURN to Quit\n";
}

// The name is padded to 40 characters. It is a std::string throughout, so a name with a zero byte
// in it keeps its full length.
std::string missing_file(const std::string& name) {
  return warning("This file " + padded(name, 40) + " DOES NOT exist in the current directory.");
}

std::string would_overwrite(const std::string& outname) {
  return warning("Output file " + padded(outname, 40) + " would overwrite the input file.");
}

// The first operand is a std::string because of its s suffix; two plain literals and pointers
// could not be joined with +.
std::string report(const char* heading, const std::string& message, const char* operation) {
  return "\n? "s + heading + "\n? " + message + "\n? " + operation + "\n";
}

// No question stands between the banner and the report, so the output is opened before the
// dialogue goes on, and the rest of kAnswersForAll plays no part.
std::string open_failure(const std::string& message) {
  return banner_transcript() + report("System Error:", message, "OPEN(UNIT=15,...");
}

// Has no banner, as it is mostly the end of a longer dialogue; the row that ends at the file name
// puts the banner before it and compares the whole.
std::string console_failure(const std::string& message) { return report("I/O Error:", message, "READ(UNIT=*,..."); }

// A run of one new last year, 2000, for all series of `inname`.
std::string run_for_all(const std::string& inname, const std::string& series_echoes, int series) {
  // The echoes may have messages among them, as in the row where CUT is dropped. The count is that
  // of the series kept, so that row passes 1 although its file starts two.
  return dialogue_transcript(inname, 1, true) + series_echoes + end_of_run_transcript(series);
}

// Called first by each Preparation that needs a Unix file type or Unix rights. A text means skip
// the row, nothing means go on.
std::optional<std::string> skip_on_windows() {
#ifdef _WIN32
  return "no such special files here";
#else
  return std::nullopt;
#endif
}

Preparation directory(const std::string& name) {
  // Captures the name by value: the function is stored in the table and called long after this one
  // has returned.
  return [name](const ScratchFolder& folder) -> std::optional<std::string> {
    fs::create_directory(folder.path() / name);
    return std::nullopt;
  };
}

Preparation link(const std::string& name, const std::string& target) {
  return [name, target](const ScratchFolder& folder) -> std::optional<std::string> {
    std::error_code error;
    // The target is stored as it is given and read from the link's own folder. It need not exist,
    // and one row uses that to point an output into a folder that is not there. The error_code
    // form reports a system without links as a reason to skip instead of throwing.
    fs::create_symlink(target, folder.path() / name, error);
    if (error) return "no symbolic links here: " + error.message();
    return std::nullopt;
  };
}

// A second name of the same file: the kind of link every Windows user can make.
Preparation hard_link(const std::string& name, const std::string& target) {
  return [name, target](const ScratchFolder& folder) -> std::optional<std::string> {
    std::error_code error;
    // Both paths are full ones, since a hard link's target is looked up at once and from the
    // current directory. The target must exist by now, which it does because the row's files are
    // written first.
    fs::create_hard_link(folder.path() / target, folder.path() / name, error);
    if (error) return "no hard links here: " + error.message();
    return std::nullopt;
  };
}

Preparation link_to_a_device(const std::string& name) {
  return [name](const ScratchFolder& folder) -> std::optional<std::string> {
    if (auto reason = skip_on_windows()) return reason;
    // link only makes a Preparation; the second pair of brackets runs it on this folder.
    return link(name, "/dev/null")(folder);
  };
}

// Opening a pipe for reading waits until someone opens it for writing, so a program that opened
// this one as a file would hang rather than fail.
Preparation named_pipe(const std::string& name) {
  return [name](const ScratchFolder& folder) -> std::optional<std::string> {
    if (auto reason = skip_on_windows()) return reason;
    // The single quotes let the folder's path hold blanks; neither the path nor the name may hold
    // a single quote itself.
    const std::string command = "cd '" + folder.path().string() + "' && mkfifo '" + name + "'";
    if (std::system(command.c_str()) != 0) return "mkfifo is not available"s;
    return std::nullopt;
  };
}

// A socket leaves its name in the folder after it is closed.
Preparation socket_file(const std::string& name) {
  return [name](const ScratchFolder& folder) -> std::optional<std::string> {
    if (auto reason = skip_on_windows()) return reason;
    const std::string path = (folder.path() / name).string();
#ifndef _WIN32
    sockaddr_un address{};
    // sun_path is a short array of fixed size. With >= the path must leave room for its closing
    // zero, which copy does not write; it is there because address starts out all zero.
    if (path.size() >= sizeof address.sun_path) return "the folder's path is too long for a socket"s;
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, path.size());
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (s < 0) return "no sockets here"s;
    // bind is what makes the name in the folder, so the socket need not listen, and it can be
    // closed before the program runs.
    const bool bound = ::bind(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(s);
    if (!bound) return "a socket cannot be bound here"s;
#endif
    return std::nullopt;
  };
}

// A folder whose files cannot be created; root may create them anyway.
Preparation read_only_folder(const std::string& name) {
  return [name](const ScratchFolder& folder) -> std::optional<std::string> {
    if (auto reason = skip_on_windows()) return reason;
#ifndef _WIN32
    // Root passes over the write bits, so the run would succeed and the row would test nothing.
    if (::geteuid() == 0) return "running as root, which may write into a read-only folder"s;
#endif
    // Takes away only the write bits. Reading and searching must remain, because the input file
    // lies in the same folder and has to be found and read. The folder itself exists because
    // writing ro/d.rwl made it.
    fs::permissions(folder.path() / name, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    return std::nullopt;
  };
}

// Numbers the lines so that no two are alike. The row that uses it asks for 26, one more than the
// 25 the program accepts.
std::string text_lines(int count) {
  std::string lines;
  for (int k = 0; k < count; ++k) lines += "a text line that is no data " + std::to_string(k) + "\r\n";
  return lines;
}

// Most rows with a good series work out alike. kOneSeries has the values 100 and 200 for 1990 and
// 1991 and then the end marker 999. With 2000 as the new last year it moves by nine years to 1999
// and 2000, which makes two output lines because a new decade starts in 2000, and its mean shows
// as 1.500.
std::vector<BadInput> rows() {
  // Exactly as long as the name field. The ending added for the output falls outside the 40
  // characters, so the output name comes out equal to the input name.
  const std::string forty(40, 'a');
  // Used for input lines far longer than the 80 columns, and for an answer with as much text after
  // its number; what lies beyond must have no effect.
  const std::string megabyte(size_t{1} << 20, 'x');
  // Much longer than the output that replaces it, so any rest of the old file would show behind
  // the new text.
  const std::string old_output = std::string(100000, 'o') + "\r\n";
  // clang-format off
  std::vector<BadInput> r = {
      // Names that are no input file.
      {"MissingFileThenReturn", {}, "nofile.rwl\n\n", missing_file("nofile.rwl"), true, 0,
       {{"nofile.rwl_inc.txt", std::nullopt}}},
      {"MissingFileThenTheEndOfInput", {}, "nofile.rwl\n", missing_file("nofile.rwl"), true, 0,
       {{"nofile.rwl_inc.txt", std::nullopt}}},
      {"BlankName", {}, "   \n",
       banner_transcript() + report("I/O Error:", "Bad file specification", "INQUIRE(UNIT=*,..."), true, kFailureStatus, {}},
      {"NameWithAZeroByte", {{"d.rwl", kOneSeries}}, "d\0.rwl\n\n"s, missing_file("d\0.rwl"s), true, 0,
       {{"d.rwl", kOneSeries}}},
      {"DirectoryName", {}, "adir\n\n", missing_file("adir"), true, 0, {{"adir_inc.txt", std::nullopt}},
       directory("adir")},
      {"DeviceName", {}, "/dev/null\n\n", missing_file("/dev/null"), true, 0, {}},
      // Windows' device names stand for no file in any folder; elsewhere they
      // are ordinary names of missing files.
      {"ConsoleDeviceName", {}, "CON\n\n", missing_file("CON"), true, 0, {}},
      {"NullDeviceName", {}, "nul\n\n", missing_file("nul"), true, 0, {}},
      {"NullDeviceNameWithAnExtension", {}, "NUL.rwl\n\n", missing_file("NUL.rwl"), true, 0, {}},
      {"SerialPortName", {}, "COM1\n\n", missing_file("COM1"), true, 0, {}},
      {"LinkToADevice", {}, "null.rwl\n\n", missing_file("null.rwl"), true, 0, {{"null.rwl_inc.txt", std::nullopt}},
       link_to_a_device("null.rwl")},
      {"NamedPipe", {}, "pipe.rwl\n\n", missing_file("pipe.rwl"), true, 0, {{"pipe.rwl_inc.txt", std::nullopt}},
       named_pipe("pipe.rwl")},
      {"Socket", {}, "sock.rwl\n\n", missing_file("sock.rwl"), true, 0, {{"sock.rwl_inc.txt", std::nullopt}},
       socket_file("sock.rwl")},

      // Output names that cannot be written.
      {"OutputIsANamedPipe", {{"out.rwl", kOneSeries}}, "out.rwl" + kAnswersForAll,
       open_failure("Not a regular file"), true, kFailureStatus, {{"out.rwl", kOneSeries}}, named_pipe("out.rwl_inc.txt")},
      {"OutputIsALinkToADevice", {{"out.rwl", kOneSeries}}, "out.rwl" + kAnswersForAll,
       open_failure("Not a regular file"), true, kFailureStatus, {{"out.rwl", kOneSeries}}, link_to_a_device("out.rwl_inc.txt")},
      {"OutputIsASocket", {{"out.rwl", kOneSeries}}, "out.rwl" + kAnswersForAll, open_failure("Not a regular file"),
       true, kFailureStatus, {{"out.rwl", kOneSeries}}, socket_file("out.rwl_inc.txt")},
      {"OutputIsADirectory", {{"out.rwl", kOneSeries}}, "out.rwl" + kAnswersForAll, open_failure(std::make_error_code(std::errc::is_a_directory).message()),
       true, kFailureStatus, {{"out.rwl", kOneSeries}}, directory("out.rwl_inc.txt")},
      {"OutputInAFolderThatDoesNotExist", {{"out.rwl", kOneSeries}}, "out.rwl" + kAnswersForAll,
       open_failure("No such file or directory"), true, kFailureStatus, {{"out.rwl", kOneSeries}, {"nodir", std::nullopt}},
       link("out.rwl_inc.txt", "nodir/out.txt")},
      {"OutputInAReadOnlyFolder", {{"ro/d.rwl", kOneSeries}}, "ro/d.rwl" + kAnswersForAll,
       open_failure("Permission denied"), true, kFailureStatus, {{"ro/d.rwl", kOneSeries}, {"ro/d.rwl_inc.txt", std::nullopt}},
       read_only_folder("ro")},

      // The output would be the input.
      {"OutputNameIsTheInputName", {{forty, kOneSeries}}, forty + "\n\n", would_overwrite(forty), true, 0,
       {{forty, kOneSeries}}},
      {"OutputNameAfterALeadingBlank", {{"_inc.txt", kOneSeries}}, " _inc.txt\n\n", would_overwrite("_inc.txt"), true,
       0, {{"_inc.txt", kOneSeries}}},
      {"OutputNameReachesTheInputByALink", {{"series_inc.txt", kOneSeries}}, "series\n\n",
       would_overwrite("series_inc.txt"), true, 0, {{"series_inc.txt", kOneSeries}},
       link("series", "series_inc.txt")},
      {"OutputNameReachesTheInputByAHardLink", {{"series_inc.txt", kOneSeries}}, "series\n\n",
       would_overwrite("series_inc.txt"), true, 0, {{"series_inc.txt", kOneSeries}},
       hard_link("series", "series_inc.txt")},
      {"OutputNameIsTheInputThenTheEndOfInput", {{forty, kOneSeries}}, forty + "\n", would_overwrite(forty), true, 0,
       {{forty, kOneSeries}}},

      // Answers that are no numbers, and the end of the console input at
      // every prompt. An output file already there is left as it was.
      {"LetterForTheKind", {{"d.rwl", kOneSeries}, {"d.rwl_inc.txt", kKept}}, "d.rwl\nx\n",
       console_failure("Illegal character in numeric input"), false, kFailureStatus, {{"d.rwl_inc.txt", kKept}}},
      {"WordForTheLyomMode", {{"d.rwl", kOneSeries}, {"d.rwl_inc.txt", kKept}}, "d.rwl\n1\ntwo\n",
       console_failure("Illegal character in numeric input"), false, kFailureStatus, {{"d.rwl_inc.txt", kKept}}},
      {"RealForTheLyomMode", {{"d.rwl", kOneSeries}, {"d.rwl_inc.txt", kKept}}, "d.rwl\n1\n2.0\n",
       console_failure("Illegal character in numeric input"), false, kFailureStatus, {{"d.rwl_inc.txt", kKept}}},
      {"LetterForTheNewLyom", {{"d.rwl", kOneSeries}, {"d.rwl_inc.txt", kKept}}, "d.rwl\n1\n1\n20O0\n",
       console_failure("Illegal character in numeric input"), false, kFailureStatus, {{"d.rwl_inc.txt", kKept}}},
      {"CtrlZForTheKind", {{"d.rwl", kOneSeries}, {"d.rwl_inc.txt", kKept}}, "d.rwl\n\x1a\n",
       console_failure("Illegal character in numeric input"), false, kFailureStatus,
       {{"d.rwl_inc.txt", kKept}}},  // a Ctrl-Z is a character, not the end of the answers
      {"EndAtTheFileName", {{"d.rwl", kOneSeries}}, "",
       banner_transcript() + console_failure("Attempt to read past end of file"), true, kFailureStatus,
       {{"d.rwl_inc.txt", std::nullopt}}},
      {"EndAtTheKind", {{"d.rwl", kOneSeries}, {"d.rwl_inc.txt", kKept}}, "d.rwl\n",
       console_failure("Attempt to read past end of file"), false, kFailureStatus, {{"d.rwl_inc.txt", kKept}}},
      {"EndAtTheLyomMode", {{"d.rwl", kOneSeries}, {"d.rwl_inc.txt", kKept}}, "d.rwl\n1\n",
       console_failure("Attempt to read past end of file"), false, kFailureStatus, {{"d.rwl_inc.txt", kKept}}},
      {"EndAtTheNewLyomForAll", {{"d.rwl", kOneSeries}, {"d.rwl_inc.txt", kKept}}, "d.rwl\n1\n1\n",
       console_failure("Attempt to read past end of file"), false, kFailureStatus, {{"d.rwl_inc.txt", kKept}}},
      {"EndAtTheReversal", {{"d.rwl", kOneSeries}, {"d.rwl_inc.txt", kKept}}, "d.rwl\n1\n1\n2000\n",
       console_failure("Attempt to read past end of file"), false, kFailureStatus, {{"d.rwl_inc.txt", kKept}}},
      {"EndAtTheLyomOfASeries", {{"d.rwl", kOneSeries}, {"d.rwl_inc.txt", kKept}}, "d.rwl\n1\n2\n2\n",
       console_failure("Attempt to read past end of file"), false, kFailureStatus, {{"d.rwl_inc.txt", kKept}}},

      // Input files with trouble in them.
      {"MoreThan25TextLines", {{"t.rwl", kOneSeries + text_lines(26) + "S2      1990   100   999\r\n"}},
       "t.rwl" + kAnswersForAll,
       dialogue_transcript("t.rwl", 1, true) + changed_series("S1", 1990, 1991, 2, "1.500", 1999, 2000) +
           "sbr trrw:  over 25 text lines\n",
       true, 0, {{"t.rwl_inc.txt", "S1      1999   100\r\nS1      2000   200   999\r\n"}}},
      {"SeriesWithoutAnEndMarker",
       {{"e.rwl", "S1      1990   100   999\r\n\r\n   \x1a\r\nCUT     1990   100   200\r\n"}}, "e.rwl" + kAnswersForAll,
       run_for_all("e.rwl", changed_series("S1", 1990, 1990, 1, "1.000", 2000, 2000) +
                                ">> sbr trrw:  no end marker, series CUT dropped\n",
                   1),
       true, 0, {{"e.rwl_inc.txt", "S1      2000   100   999\r\n" + report_lines(2000, 2000, 1, 2000, 2000, 1, 1, 1)}}},
      {"ValuesAfterAnEndMarker", {{"v.rwl", "S1      1990   100   999   200\r\nS2      1990   300   999\r\n"}},
       "v.rwl" + kAnswersForAll,
       run_for_all("v.rwl",
                   ">> sbr trrw:  values after the end marker of series S1 dropped\n" +
                       changed_series("S1", 1990, 1990, 1, "1.000", 2000, 2000) +
                       changed_series("S2", 1990, 1990, 1, "3.000", 2000, 2000),
                   2),
       true, 0,
       {{"v.rwl_inc.txt", "S1      2000   100   999\r\nS2      2000   300   999\r\n" +
                              report_lines(2000, 2000, 2, 2000, 2000, 1, 2, 2)}}},
      {"BlankLinesAndALoneEndOfFileMark", {{"b.rwl", "\r\n\r\n   \t \r\n\x1a\r\n\r\n"}}, "b.rwl" + kAnswersForAll,
       run_for_all("b.rwl", "", 0), true, 0, {{"b.rwl_inc.txt", report_lines(0, 0, 0, 0, 0, 0, 0, 0)}}},
      {"ALetterInTheYearMakesATextLine", {{"y.rwl", "S0      19x0   100   999\r\n" + kOneSeries}},
       "y.rwl" + kAnswersForAll, run_for_all("y.rwl", changed_series("S1", 1990, 1991, 2, "1.500", 1999, 2000), 1),
       true, 0,
       {{"y.rwl_inc.txt",
         "S1      1999   100\r\nS1      2000   200   999\r\n" + report_lines(1999, 2000, 1, 1999, 2000, 2, 1, 2)}}},
      {"ZeroBytesAndBytesBeyondAscii",
       {{"z.rwl", "Stand \xE9t\xE9 \xC3\xA4 \0header\r\n\0\0\0\0\r\nS\xE9\0     1990   100   999\r\n"s}},
       "z.rwl" + kAnswersForAll,
       run_for_all("z.rwl", changed_series("S\xE9\0"s, 1990, 1990, 1, "1.000", 2000, 2000), 1),
       true, 0,
       {{"z.rwl_inc.txt", "S\xE9\0     2000   100   999\r\n"s + report_lines(2000, 2000, 1, 2000, 2000, 1, 1, 1)}}},
      {"LinesOfAMegabyte",
       {{"l.rwl", megabyte + megabyte + "\r\n" + padded("S1      1990   100   999", 80) + megabyte + "\r\n"}},
       "l.rwl\n1\n1\n2000\n2 " + megabyte + "\n",
       run_for_all("l.rwl", changed_series("S1", 1990, 1990, 1, "1.000", 2000, 2000), 1), true, 0,
       {{"l.rwl_inc.txt", "S1      2000   100   999\r\n" + report_lines(2000, 2000, 1, 2000, 2000, 1, 1, 1)}}},
      {"AnOutputFileLongerThanTheNewOutput", {{"d.rwl", kOneSeries}, {"d.rwl_inc.txt", old_output}},
       "d.rwl" + kAnswersForAll, run_for_all("d.rwl", changed_series("S1", 1990, 1991, 2, "1.500", 1999, 2000), 1),
       true, 0,
       {{"d.rwl_inc.txt",
         "S1      1999   100\r\nS1      2000   200   999\r\n" + report_lines(1999, 2000, 1, 1999, 2000, 2, 1, 2)}}},
  };
  // clang-format on
  return r;
}

// Rows show by their names in test listings.
void PrintTo(const BadInput& row, std::ostream* out) { *out << row.name; }

// Needs no members: each test makes its own folder, so rows can run in any order.
class BadInputRun : public ::testing::TestWithParam<BadInput> {};

TEST_P(BadInputRun, EndsAsItShould) {
  const BadInput& row = GetParam();
  ScratchFolder folder;
  for (const FileState& file : row.files) {
    // A name such as ro/d.rwl needs its folder first. For a plain name the parent is the scratch
    // folder, which is there already, and nothing happens.
    fs::create_directories((folder.path() / file.name).parent_path());
    folder.write(file.name, *file.bytes);
  }
  if (row.prepare) {
    // GTEST_SKIP returns from the function it stands in, so it has to be here in the test body and
    // not in a helper.
    if (const std::optional<std::string> reason = row.prepare(folder)) GTEST_SKIP() << *reason;
  }
  const RunResult run = folder.run(row.answers);
  // Whatever the row did to the folder's rights, the folder must go again.
  for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
    if (entry.is_directory()) fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);

  EXPECT_EQ(run.status, row.status);
  if (row.whole) {
    EXPECT_EQ(run.transcript, row.transcript);
  } else {
    // Guards the subtraction below: with a transcript shorter than expected the unsigned
    // difference would wrap round to a huge start, and substr would throw instead of showing the
    // text.
    ASSERT_GE(run.transcript.size(), row.transcript.size()) << run.transcript;
    EXPECT_EQ(run.transcript.substr(run.transcript.size() - row.transcript.size()), row.transcript);
  }
  for (const FileState& file : row.after) {
    if (file.bytes) {
      // Reads through links as well as plain files, and compares every byte, line ends included.
      EXPECT_EQ(folder.read(file.name), *file.bytes) << file.name;
    } else {
      EXPECT_FALSE(folder.exists(file.name)) << file.name;
    }
  }
}

// rows() runs once, when the tests are registered, so it may not depend on any scratch folder.
// googletest takes the names as parts of test names: each must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rows, BadInputRun, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<BadInput>& info) { return info.param.name; });

// Bad input on the command line, one row a case: the files, the arguments,
// all of standard error, the status, and every file of the folder
// afterwards: nothing else is there, no new file half written.
struct BatchBadInput {
  std::string name;
  std::vector<FileState> files;  // written before the run
  std::vector<std::string> arguments;
  std::string errors;
  int status;
  std::vector<FileState> after;  // with `files`, all the folder holds; none: gone
  // What it makes need not be listed in after: the check for leftovers lets folders and links
  // pass.
  Preparation prepare = nullptr;
};

// googletest finds this through the namespace of the row type, so the two must stay together.
// Without it a failure would show the raw bytes of the row.
void PrintTo(const BatchBadInput& row, std::ostream* out) { *out << row.name; }

// A file the program may not read; root may read it anyway.
Preparation unreadable(const std::string& name) {
  return [name](const ScratchFolder& folder) -> std::optional<std::string> {
    if (auto reason = skip_on_windows()) return reason;
#ifndef _WIN32
    // A skip here keeps the row from failing for root, for whom the file would open.
    if (::geteuid() == 0) return "running as root, which may read any file"s;
#endif
    // Takes the owner's rights too, as the program runs as the owner. The test gives them back
    // before it looks at the files.
    fs::permissions(folder.path() / name, fs::perms::all, fs::perm_options::remove);
    return std::nullopt;
  };
}

// A file the program may read but not write; root may write it anyway.
Preparation read_only(const std::string& name) {
  return [name](const ScratchFolder& folder) -> std::optional<std::string> {
    if (auto reason = skip_on_windows()) return reason;
#ifndef _WIN32
    if (::geteuid() == 0) return "running as root, which may write any file"s;
#endif
    // The read bits stay, so what fails is the writing and not the finding of the old output.
    fs::permissions(folder.path() / name, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    return std::nullopt;
  };
}

// The folder is fixed when the tests are built. The file is read while the table is made, before
// any test runs.
std::string fixture(const std::string& name) { return testing_support::slurp(fs::path(RINGMEND_FIXTURE_DIR) / name); }

// One line of standard error. Messages of several lines are built by joining calls, since the
// file's name stands before each line.
std::string said(const std::string& file, const std::string& message) {
  return "ringmend: " + file + ": " + message + "\n";
}

// The year is the one that does not fit, worked out from kOneSeries. Shifted by -12000 it starts
// in 1990 - 12000 = -10010. With the last year 9999 both values fit, but the end marker falls in
// 10000. Shifted by 2147483647 the first year passes the top of 32 bits and wraps to -2147481659.
std::string year_refused(const std::string& year) {
  return said("a.rwl", "a.rwl_inc.txt not written") +
         said("a.rwl", "series S1 would be written with the year " + year +
                           ", which no decadal file can hold; a.rwl not written");
}

// The status is 0 when each file was written, 1 when one failed, and 2 when the command line was
// refused. A file that fails does not stop the others: in the first row a.rwl is refused, while
// a.rwl_inc.txt still gets an output of its own.
std::vector<BatchBadInput> batch_rows() {
  // kOneSeries moved by five years: 1995 and 1996 lie in one decade, so it stays on one line.
  const std::string shifted = "S1      1995   100   200   999\r\n";
  const std::string hint = "Try 'ringmend --help' for more information.\n";
  const FileState one = {"a.rwl", kOneSeries};
  // In rows that must fail this older output is among the files and not in after, so it has to
  // come through unchanged.
  const FileState kept = {"a.rwl_inc.txt", kKept};
  // Serves as the input and, from after its first line end, as the expected output: a shift of 0
  // gives back every line but the first.
  const std::string bc = fixture("bc_years_in_five_columns.rwl");
  // clang-format off
  std::vector<BatchBadInput> rows = {
      // No output may be an input of the same run.
      {"AnOutputIsAnotherFileOfTheRun", {one, {"a.rwl_inc.txt", kOneSeries}},
       {"--shift", "5", "--report", "none", "a.rwl", "a.rwl_inc.txt"},
       said("a.rwl", "its output a.rwl_inc.txt is also an input of this run; a.rwl not written"), 1,
       {{"a.rwl_inc.txt_inc.txt", shifted}}},
      {"AnOutputIsALinkToAnotherInput", {one, {"b.rwl", kOneSeries}},
       {"--shift", "5", "--report", "none", "a.rwl", "b.rwl"},
       said("a.rwl", "its output a.rwl_inc.txt is also an input of this run; a.rwl not written"), 1,
       {{"b.rwl_inc.txt", shifted}, {"a.rwl_inc.txt", kOneSeries}}, link("a.rwl_inc.txt", "b.rwl")},
      {"AnOutputIsTheYearsTable", {one, {"a.rwl_inc.txt", "S1 2000\n"}}, {"--years", "a.rwl_inc.txt", "a.rwl"},
       said("a.rwl",
            "its output a.rwl_inc.txt is also an input of this run; a.rwl_inc.txt not applied to a.rwl; a.rwl not "
            "written"),
       1, {}},

      // Numbers and years that fit.
      {"ASignAfterASign", {one}, {"--shift", "+-5", "a.rwl"},
       "ringmend: --shift needs a whole number of years, not '+-5'\n" + hint, 2, {{"a.rwl_inc.txt", std::nullopt}}},
      {"TheMarkerInTheYear10000", {one, kept}, {"--last-year", "9999", "a.rwl"}, year_refused("10000"), 1, {}},
      {"AYearBeforeMinus9999", {one, kept}, {"--shift", "-12000", "a.rwl"}, year_refused("-10010"), 1, {}},
      {"AYearOfFiveDigits", {one, kept}, {"--last-year", "99999", "a.rwl"}, year_refused("99998"), 1, {}},
      {"AShiftThatWouldWrap", {one, kept}, {"--shift", "2147483647", "a.rwl"}, year_refused("-2147481659"), 1, {}},

      // A file that gives no series fails, and its older output stays.
      {"AMeasurementFileReadAsChronologies", {one, kept}, {"--kind", "crn", "--shift", "5", "a.rwl"},
       said("a.rwl", ">> sbr trrw:  no end marker, series S1 dropped") +
           said("a.rwl", "no series read; a.rwl not written"),
       1, {}},
      {"AFileOfZeroBytes", {{"a.rwl", std::string(1000, '\0')}, kept}, {"--shift", "5", "a.rwl"},
       said("a.rwl", "no series read; a.rwl not written"), 1, {}},

      // Files that are there but cannot be read say why.
      {"AFolder", {}, {"--shift", "5", "adir"}, said("adir", "Is a directory"), 1, {{"adir_inc.txt", std::nullopt}},
       directory("adir")},
      {"ADevice", {}, {"--shift", "5", "null.rwl"}, said("null.rwl", "not a regular file"), 1,
       {{"null.rwl_inc.txt", std::nullopt}}, link_to_a_device("null.rwl")},
      {"AFileThatMayNotBeRead", {one}, {"--shift", "5", "a.rwl"}, said("a.rwl", "Permission denied"), 1,
       {{"a.rwl_inc.txt", std::nullopt}}, unreadable("a.rwl")},
      {"AnOldOutputThatMayNotBeWritten", {one, kept}, {"--shift", "5", "a.rwl"},
       said("a.rwl", "? I/O Error:") + said("a.rwl", "? File not open for write") + said("a.rwl", "? WRITE(UNIT=15,...") +
           said("a.rwl", "a.rwl_inc.txt not written: Permission denied") + said("a.rwl", "a.rwl not written"),
       1, {}, read_only("a.rwl_inc.txt")},

      // Values after an end marker are named, years before -999 take five columns.
      {"ValuesAfterAnEndMarker", {{"v.rwl", fixture("values_after_end_marker.rwl")}},
       {"--shift", "0", "--report", "none", "v.rwl"},
       said("v.rwl", ">> sbr trrw:  values after the end marker of series A1 dropped") +
           said("v.rwl", ">> sbr trrw:  values after the end marker of series GAP01 dropped"),
       0,
       {{"v.rwl_inc.txt",
         "A1      1990   101   102   103   104   105   106   107   108   109   110\r\n"
         "A1      2000   111   112   999\r\n"
         "GAP01   1995   201   202   203   204   205\r\n"
         "GAP01   2000   206   999\r\n"
         "GAP01   2010   211   212   213   999\r\n"
         "OK01    2001   301   302   999\r\n"}}},
      {"YearsBeforeMinus999ComeBackAsTheyWere", {{"bc.rwl", bc}}, {"--shift", "0", "--report", "none", "bc.rwl"}, "", 0,
       {{"bc.rwl_inc.txt", bc.substr(bc.find('\n') + 1)}}},
      {"ASeriesMovedBeforeMinus999", {one}, {"--shift", "-3000", "--report", "none", "a.rwl"}, "", 0,
       {{"a.rwl_inc.txt", "S1     -1010   100   200   999\r\n"}}},

      // Names as given, blanks at their start included (Windows drops those
      // at the end of a name itself).
      {"NamesWithBlanksAtTheirStart", {one}, {"--shift", "5", " a.rwl"}, said(" a.rwl", "no such file"), 1,
       {{" a.rwl_inc.txt", std::nullopt}, {"a.rwl_inc.txt", std::nullopt}}},
  };
  // clang-format on
#ifndef _WIN32
  rows.push_back({"NamesWithBlanksAtTheirEnd",
                  {one},
                  {"--shift", "5", "a.rwl "},
                  said("a.rwl ", "no such file"),
                  1,
                  {{"a.rwl _inc.txt", std::nullopt}, {"a.rwl_inc.txt", std::nullopt}}});
#endif
  return rows;
}

class BatchBadInputRun : public ::testing::TestWithParam<BatchBadInput> {};

TEST_P(BatchBadInputRun, EndsAsItShould) {
  const BatchBadInput& row = GetParam();
  ScratchFolder folder;
  // Makes no folders, unlike the other test, so the names in these rows must be plain file names.
  for (const FileState& file : row.files) folder.write(file.name, *file.bytes);
  if (row.prepare) {
    if (const std::optional<std::string> reason = row.prepare(folder)) GTEST_SKIP() << *reason;
  }
  const RunResult run = folder.run_with_arguments(row.arguments);
  // Gives rights back on files as well as folders: a file that was made unreadable could not be
  // compared below.
  for (const auto& entry : fs::recursive_directory_iterator(folder.path()))
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);

  EXPECT_EQ(run.status, row.status);
  EXPECT_EQ(run.errors, row.errors);
  std::map<std::string, std::optional<std::string>> expected;
  // The files of the row go in first and those of after write over them, so a row lists only what
  // changed. A file left out of after must have kept its bytes.
  for (const FileState& file : row.files) expected[file.name] = file.bytes;
  for (const FileState& file : row.after) expected[file.name] = file.bytes;
  for (const auto& [name, bytes] : expected) {
    if (bytes) {
      EXPECT_EQ(folder.read(name), *bytes) << name;
    } else {
      EXPECT_FALSE(folder.exists(name)) << name;
    }
  }
  // The second half of the check: the loop above finds what is missing or different, this one what
  // should not be there, such as a half-written file under another name.
  for (const auto& entry : fs::directory_iterator(folder.path())) {
    const std::string name = entry.path().filename().string();
    const auto it = expected.find(name);
    // The end of the map is tested first, as it must not be dereferenced. An entry without bytes
    // was expected to be gone, so finding it counts as left over too.
    EXPECT_TRUE((it != expected.end() && it->second) || entry.is_directory() || entry.is_symlink())
        << "left in the folder: " << name;
  }
}

// The prefix is the same as above, but the test class differs, so the full names do not clash.
INSTANTIATE_TEST_SUITE_P(Rows, BatchBadInputRun, ::testing::ValuesIn(batch_rows()),
                         [](const ::testing::TestParamInfo<BatchBadInput>& info) { return info.param.name; });

}  // namespace
}  // namespace e2e
