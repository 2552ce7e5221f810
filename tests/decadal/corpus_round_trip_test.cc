// Every series of the real files in the shared corpus, read and written back
// with its own years, reads again as the same file integers.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "decadal/trrw_fixture.h"
#include "support/text_helpers.h"

namespace decadal {
namespace {

namespace fs = std::filesystem;

struct Series {
  std::string id;
  int32_t fyom;
  std::vector<float> values;
  std::vector<int32_t> depth;
};

using testing_support::slurp;

// Reads every series of `text` in `mode`; a run stopped by a limit ends the file.
std::vector<Series> read_all(const std::string& text, std::string_view mode, std::string* written_back,
                             int* scaled) {
  TrrwBench bench(text);
  std::vector<Series> all;
  try {
    for (;;) {
      bench.id = recordio::make_text<8>("");
      bench.read(mode);
      if (bench.nread <= 0) break;
      if (bench.nval < 1) continue;  // a series of no values writes no line
      Series s{text_of(bench.id), bench.fyom, {}, {}};
      s.values.assign(bench.values.begin(), bench.values.begin() + bench.nval);
      s.depth.assign(bench.depth.begin(), bench.depth.begin() + bench.nval);
      all.push_back(s);
      if (written_back != nullptr) {
        const size_t console_before = bench.console().size();
        bench.write(mode == "mr" ? "mw" : "iw");
        if (bench.console().size() != console_before) {
          ++*scaled;
          all.back().values.clear();  // scaled indices do not come back
        }
      }
    }
  } catch (const recordio::RunEnd&) {
  }
  if (written_back != nullptr) *written_back = bench.written;
  return all;
}

TEST(CorpusRoundTrip, EverySeriesComesBackAsTheSameFileIntegers) {
  const fs::path corpus(RINGMEND_CORPUS_DIR);
  if (!fs::is_directory(corpus)) GTEST_SKIP() << "no corpus at " << corpus;
  int files = 0;
  int series_checked = 0;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    const std::string ext = entry.path().extension().string();
    const bool chronology = ext == ".crn" || ext == ".CRN";
    if (ext != ".rwl" && !chronology) continue;
    ++files;
    const std::string mode = chronology ? "ir" : "mr";
    std::string written;
    int scaled = 0;
    const std::vector<Series> original = read_all(slurp(entry.path()), mode, &written, &scaled);
    const std::vector<Series> again = read_all(written, mode, nullptr, nullptr);
    ASSERT_EQ(again.size(), original.size()) << entry.path().filename();
    for (size_t k = 0; k < original.size(); ++k) {
      const Series& a = original[k];
      const Series& b = again[k];
      const std::string where = entry.path().filename().string() + " series " + std::to_string(k + 1) + " " + a.id;
      EXPECT_EQ(b.fyom, a.fyom) << where;
      if (a.values.empty()) continue;
      // Values equal as floats exactly when their file integers are equal.
      EXPECT_EQ(b.values, a.values) << where;
      if (chronology) {
        const bool counted = a.depth[0] > 0;
        for (size_t i = 0; i < a.depth.size(); ++i) EXPECT_EQ(b.depth[i], counted ? a.depth[i] : 1) << where;
      } else {
        EXPECT_EQ(b.id, a.id) << where;
      }
      ++series_checked;
    }
  }
  EXPECT_GT(files, 0);
  EXPECT_GT(series_checked, 0);
  std::cout << files << " files, " << series_checked << " series checked\n";
}

}  // namespace
}  // namespace decadal
