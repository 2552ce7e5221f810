// The console of the program: standard input and standard output. Linked
// only into the program, which alone may write to them.
#include <cstdio>

#include "recordio/console.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace recordio {
namespace {

constexpr size_t kMaxAnswerKept = size_t{1} << 20;

class StandardTerminal : public Terminal {
 public:
  StandardTerminal() {
#ifdef _WIN32
    // Answers are read byte for byte as elsewhere (a Ctrl-Z in redirected
    // answers is no end of the input); carriage returns are dropped later.
    // The transcript keeps the console's text mode: its lines end in CR LF.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
  }
  void write(std::string_view text) override { std::fwrite(text.data(), 1, text.size(), stdout); }
  bool read_line(std::string& line) override {
    line.clear();
    // An answer is taken whole but kept in part: up to kMaxAnswerKept of its
    // leading blanks (more than any text answer's width, and blanks mean
    // nothing to a number), then up to kMaxAnswerKept characters from the
    // first one that is not a blank, so that a long run of blanks never hides
    // the answer behind it.
    const auto is_leading_blank = [](int c) { return c == ' ' || c == '\t' || c == '\r'; };
    size_t answer_start = std::string::npos;  // where the answer begins in `line`
    bool begun = false;
    int c;
    while ((c = std::getchar()) != EOF) {
      begun = true;
      if (c == '\n') return true;
      if (answer_start == std::string::npos && !is_leading_blank(c)) answer_start = line.size();
      const size_t limit = answer_start == std::string::npos ? kMaxAnswerKept : answer_start + kMaxAnswerKept;
      if (line.size() < limit) line.push_back(static_cast<char>(c));
    }
    return begun;
  }
  void flush() override { std::fflush(stdout); }
};

}  // namespace

std::unique_ptr<Terminal> make_standard_terminal() { return std::make_unique<StandardTerminal>(); }

}  // namespace recordio
