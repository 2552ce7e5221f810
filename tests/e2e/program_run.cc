#include "e2e/program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/scratch_folder.h"

#ifdef _WIN32
#include "recordio/utf16_text.h"
#else
#include <sys/wait.h>
#endif

namespace e2e {

namespace fs = std::filesystem;

namespace {

// Names are held in UTF-8, as the program holds them; a path made from a
// narrow text would read it in the system's code page on Windows. The files
// go by their ordinary names, as the program reaches them.
using testing_support::path_of;
using testing_support::utf8_name;

// Names of tests over a table hold a "/", which must not open a subfolder.
std::string folder_name() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? test->name() : "run";
  std::replace(name.begin(), name.end(), '/', '_');
  return "e2e_" + name;
}

}  // namespace

ScratchFolder::ScratchFolder() : folder_(folder_name()), path_(folder_.path()) {}

void ScratchFolder::write(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ / path_of(name), std::ios::binary);
  out << bytes;
}

std::string ScratchFolder::read(const std::string& name) const {
  std::ifstream in(path_ / path_of(name), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string without_console_carriage_returns(const std::string& transcript) {
  std::string lines;
  lines.reserve(transcript.size());
  for (size_t i = 0; i < transcript.size(); ++i)
    if (transcript.compare(i, 2, "\r\n") != 0) lines += transcript[i];
  return lines;
}

bool ScratchFolder::exists(const std::string& name) const { return fs::exists(path_ / path_of(name)); }

namespace {

#ifdef _WIN32
std::string with_line_feeds(const std::string& text, const char* stream) {
  const std::string lines = without_console_carriage_returns(text);
  EXPECT_EQ(text.size() - lines.size(), static_cast<size_t>(std::count(lines.begin(), lines.end(), '\n')))
      << "a line of " << stream << " that does not end in CR LF";
  return lines;
}
#endif

// One argument as the shell takes it and hands it on whole.
std::string quoted(const std::string& argument) {
#ifdef _WIN32
  // cmd.exe passes text in double quotes as it stands, but for "%"; the
  // program's start-up code takes backslashes literally except before a
  // quote, so those before the closing quote are doubled. A quote inside
  // cannot pass through both.
  if (argument.find_first_of("\"%") != std::string::npos) {
    ADD_FAILURE() << "an argument that cmd.exe cannot pass as it stands: " << argument;
  }
  const size_t last = argument.find_last_not_of('\\');
  const size_t trailing = argument.size() - (last == std::string::npos ? 0 : last + 1);
  return "\"" + argument + std::string(trailing, '\\') + "\"";
#else
  std::string q = "'";
  for (char c : argument) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
#endif
}

}  // namespace

RunResult ScratchFolder::run(const std::string& answers) const { return run_with_arguments({}, answers); }

RunResult ScratchFolder::run_with_arguments(const std::vector<std::string>& arguments, const std::string& input,
                                            const std::vector<Variable>& environment) const {
  write(".answers", input);
  std::string program = quoted(utf8_name(fs::path(RINGMEND_PROGRAM).make_preferred()));
  std::string variables;
  for (const Variable& v : environment) {
#ifdef _WIN32
    variables += "set \"" + v.name + "=" + v.value + "\" && ";
#else
    variables += v.name + "=" + quoted(v.value) + " ";
#endif
  }
  for (const std::string& argument : arguments) program.append(" ").append(quoted(argument));
#ifdef _WIN32
  const std::string command = "cd /d \"" + utf8_name(path_) + "\" && " + variables + program +
                              " < .answers > .transcript 2> .errors";
#else
  // A run that waits for ever fails the test instead of holding it up.
  static const bool has_timeout = std::system("command -v timeout > /dev/null 2>&1") == 0;
  const std::string limit = has_timeout ? "timeout 300 " : "";
  const std::string command = "cd '" + utf8_name(path_) + "' && " + variables + limit + program +
                              " < .answers > .transcript 2> .errors";
#endif
  RunResult result;
#ifdef _WIN32
  // Under a heavy load, wine now and then fails to start the command
  // interpreter: std::system gives -1, which the program's failure status
  // also is, and nothing has run. The redirection makes the transcript file
  // before the program starts, so a run without one is started again.
  // The command goes to cmd.exe in UTF-16: through the narrow code page a
  // name in another script would reach the program as a look-alike.
  const std::u16string units = recordio::utf16_from_utf8(command).value_or(u"");
  const std::wstring wide(units.begin(), units.end());
  // At times it starts but does not find the program, and gives 9009, its
  // status for a command it could not start, which the program never gives.
  constexpr int kNotStarted = 9009;
  int raw = _wsystem(wide.c_str());
  for (int retry = 0; retry < 3 && ((raw == -1 && !exists(".transcript")) || raw == kNotStarted); ++retry) {
    raw = _wsystem(wide.c_str());
  }
  EXPECT_TRUE(exists(".transcript")) << "the command never ran: " << command;
  result.status = raw;
#else
  const int raw = std::system(command.c_str());
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
#endif
  result.transcript = read(".transcript");
  result.errors = read(".errors");
#ifdef _WIN32
  // The Windows console ends its lines with CR LF (never CR CR LF), and so
  // does a redirected standard output or error; both are compared with line
  // feeds only, as everywhere else.
  result.transcript = with_line_feeds(result.transcript, "standard output");
  result.errors = with_line_feeds(result.errors, "standard error");
#endif
  fs::remove(path_ / ".answers");
  fs::remove(path_ / ".transcript");
  fs::remove(path_ / ".errors");
  return result;
}

std::set<std::string> names_in(const ScratchFolder& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path())) names.insert(entry.path().filename().string());
  return names;
}

fs::path cases_folder() { return fs::path(RINGMEND_SOURCE_DIR) / "tests" / "e2e" / "cases"; }

std::vector<fs::path> case_folders() {
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(cases_folder()))
    if (entry.is_directory()) folders.push_back(entry.path());
  std::sort(folders.begin(), folders.end());
  return folders;
}

std::string numbered_series(int count) {
  std::string file;
  char line[64];
  for (int k = 1; k <= count; ++k) {
    std::snprintf(line, sizeof line, "S%-7d1990   100   999\r\n", k);
    file += line;
  }
  return file;
}

std::string long_series(const char* id, int values) {
  std::string file;
  char field[32];
  int year = 1990;
  int placed = 0;
  while (placed <= values) {
    std::snprintf(field, sizeof field, "%-8s%4d", id, year);
    file += field;
    for (int j = 0; j < 10 && placed <= values; ++j, ++placed) file += placed == values ? "   999" : "   100";
    file += "\r\n";
    year += 10;
  }
  return file;
}

std::string padded(const std::string& text, size_t width) {
  return text.size() >= width ? text.substr(0, width) : text + std::string(width - text.size(), ' ');
}

std::string changed_series(const std::string& id, int fyom, int lyom, int n, const std::string& mean, int new_fyom,
                           int new_lyom) {
  auto state = [&](int first, int last) {
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%8d%8d%8d%8s", first, last, n, mean.c_str());
    return padded(id, 8) + numbers + std::string(13, ' ') + "\n";  // the identifier may hold a zero byte
  };
  return "Changing :" + state(fyom, lyom) + "     to :>" + state(new_fyom, new_lyom) + "\n";
}

std::string banner_transcript() {
  return "\n"
         "             Program Ringmend changes the last year of measure\n"
         "             for all series in a measurement file or chronology file. \n"
         "               Max: records in a single file =    50000\n"
         "               Max: record length            =     5000\n"
         "\n"
         "             Fenmoor 10/2018 rvq\n"
         "\n"
         "             Enter file name :  ";
}

std::string dialogue_transcript(const std::string& inname, int kind, bool lyom_for_all) {
  std::string t = banner_transcript();
  t += "\n";  // the next line's leading line end closes the open prompt
  t += "             Input file for this run : " + padded(inname, 40) + "\n";
  t += "\n             Measurements or Chronologies?\n"
       "             [1] rrw  [2] crn  : ";
  t += "\n             To automatically change LYOM for all series\n"
       "              Enter [1])\n"
       "             To change LYOM for each series case by case\n"
       "              Enter [2]) :> ";
  if (lyom_for_all) {
    t += "\n             Ok then tell me what is the new LYOM for \n"
         "              every series? Enter it here => ";
  }
  t += "\n             Reverse Measurement ORDER?\n"
       "             This will reverse the order in which measurements \n"
       "             were made. Meaning; the value positioned in the  \n"
       "             first postion will be the moved to the last position \n"
       "             and vis-a-versa.\n"
       "             [1] YES: reverse ORDER  \n"
       "             [2] NO: do not reverse ORDER\n"
       "             Enter response {1 or 2} :> ";
  t += " \n";  // the empty free-form line continues the open prompt
  t += kind == 1 ? "          ID          FYOM    LYOM      N    m_rrw      Ext.ID\n"
                 : "          ID          FYOM    LYOM      N    m_indx     Ext.ID\n";
  return t;
}

std::string end_of_run_transcript(int series) {
  auto int8 = [](int v) {
    std::string s = std::to_string(v);
    return std::string(8 - s.size(), ' ') + s;
  };
  auto int10 = [](int v) {
    std::string s = std::to_string(v);
    return std::string(10 - s.size(), ' ') + s;
  };
  return "\n   Series Read from file= " + int8(series) + "\n" + "   Total Series Read= " + int8(series) + "\n" +
         " \n"
         "             Normal termination of program\n"
         "                1 files \n" +
         "             " + int10(series) + " records \n" + " \n";
}

}  // namespace e2e

namespace e2e {

std::string report_lines(long long span_start, long long span_end, long long series_in_file, long long first,
                         long long last, long long years, long long series, long long rings) {
  auto field = [](long long v, size_t w) {
    std::string s = std::to_string(v);
    return s.size() > w ? std::string(w, '*') : std::string(w - s.size(), ' ') + s;
  };
  const std::string frame = "   " + std::string(42, '*') + "\r\n";
  return "\r\n" + frame +                                                                                   //
         "   **  Time span of chronology: " + field(span_start, 5) + " to" + field(span_end, 5) + "\r\n" +  //
         "   **  Number of series in chronology: " + field(series_in_file, 6) + "\r\n" +                    //
         "   **  Optimum common interval: " + field(first, 5) + " to" + field(last, 5) + "\r\n" +           //
         "   **  Number of years included: " + field(years, 12) + "\r\n" +                                  //
         "   **  Number of Series included:     " + field(series, 7) + "\r\n" +                             //
         "   **  Number of rings:               " + field(rings, 7) + "\r\n" + frame;
}

}  // namespace e2e
