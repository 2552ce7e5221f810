// Mending real archive series. From every measurement file of a folder of
// real files (the argument, or RINGMEND_CORPUS_DIR), the series that date
// cleanly in their own file (dated where they stand against the master of the
// others, no segment flagged) are taken; about a third are left clean, and in
// the others one ring is taken out or split in two at a random year between
// the 60th ring and the 60th from the end, the series then dated by its
// outermost ring. Each is dated as the program dates a series
// (dating::date_series), against the master of the rest of its file, and the
// figures printed: the right kind found within 2 years, within 10, missed,
// and how often the true year is among the years given to look at; mends
// proposed for clean series; series moved (their line in the dates table not
// their own last year); the share of the planted series' rings at their true
// years before mending and after.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "dating/master.h"
#include "dating/mend.h"
#include "dating/mend_search.h"
#include "dating/placement.h"
#include "dating/prepared_series.h"
#include "dating/segment_check.h"
#include "dating/series_dating.h"
#include "measurement_file.h"
#include "recordio/file_system.h"

namespace {

constexpr size_t kEdge = 60;  // rings at either end left alone

struct Tally {
  int clean = 0, clean_mended = 0, planted = 0, within2 = 0, within10 = 0, missed = 0, moved = 0, looked = 0;
  int64_t rings = 0, right_before = 0, right_after = 0;
};

// A ring of the planted series: the index of the true ring it is, -1 for a
// ring put in, or -2 - index for half of a split one.
using RingIds = std::vector<int64_t>;

RingIds mended_ids(RingIds ids, int64_t first_year, std::vector<dating::Mend> mends) {
  std::sort(mends.begin(), mends.end(), [](const dating::Mend& a, const dating::Mend& b) { return a.year < b.year; });
  for (const dating::Mend& m : mends) {
    const auto at = static_cast<size_t>(int64_t{m.year} - first_year);
    ids = dating::spliced(std::span<const int64_t>(ids), m.kind, at, int64_t{-1},
                          [](int64_t a, int64_t b) { return a == b && a <= -2 ? -2 - a : int64_t{-1}; });
    first_year += m.kind == dating::MendKind::insert ? -1 : 1;
  }
  return ids;
}

// Rings at their true years, when the series' last ring stands at last_year.
int64_t right_rings(const RingIds& ids, int64_t last_year, int64_t true_first) {
  int64_t right = 0;
  const int64_t first = last_year - static_cast<int64_t>(ids.size()) + 1;
  for (size_t i = 0; i < ids.size(); ++i) right += ids[i] >= 0 && first + static_cast<int64_t>(i) == true_first + ids[i];
  return right;
}

bool dates_cleanly(const dating::PreparedSeries& s, const dating::Master& master) {
  const dating::Placement p = dating::place_series(s, master);
  if (p.verdict != dating::Verdict::dated || p.shift != 0) return false;
  const dating::SegmentReport report = dating::check_segments_at(s, 0, master);
  return std::none_of(report.segments.begin(), report.segments.end(),
                      [](const dating::Segment& g) { return g.flag_a || g.flag_b; });
}

void try_series(const bench::MeasurementSeries& s, const dating::Master& master, std::mt19937& random, Tally& tally) {
  const size_t n = s.values.size();
  const int64_t last = int64_t{s.first_year} + static_cast<int64_t>(n) - 1;
  const int kind = static_cast<int>(random() % 3);  // 0 clean, 1 a ring out, 2 a ring split
  const size_t at = kEdge + random() % (n - 2 * kEdge);
  std::vector<double> values = s.values;
  RingIds ids(n);
  for (size_t i = 0; i < n; ++i) ids[i] = static_cast<int64_t>(i);
  int64_t true_year = 0;
  if (kind == 1) {
    values.erase(values.begin() + static_cast<std::ptrdiff_t>(at));
    ids.erase(ids.begin() + static_cast<std::ptrdiff_t>(at));
    true_year = s.first_year + static_cast<int64_t>(at);
  } else if (kind == 2) {
    const double part = 0.3 + 0.4 * static_cast<double>(random() % 1000) / 1000.0;
    const double whole = values[at];
    values[at] = std::round(whole * part);
    values.insert(values.begin() + static_cast<std::ptrdiff_t>(at) + 1, whole - values[at]);
    ids[at] = -2 - static_cast<int64_t>(at);
    ids.insert(ids.begin() + static_cast<std::ptrdiff_t>(at), ids[at]);
    true_year = s.first_year + static_cast<int64_t>(at);
  }
  const auto first = static_cast<int32_t>(last - static_cast<int64_t>(values.size()) + 1);
  const dating::SeriesDating dated = dating::date_series({s.id, first, values}, master, {});
  const dating::MendSearch& search = dated.search;
  const int64_t line = dated.has_new_years() ? dated.new_last_year() : last;
  tally.moved += line != last;
  if (kind == 0) {
    ++tally.clean;
    tally.clean_mended += !search.mends.empty();
    return;
  }
  ++tally.planted;
  const dating::MendKind planted = kind == 1 ? dating::MendKind::insert : dating::MendKind::merge;
  const auto right_kind = std::find_if(search.mends.begin(), search.mends.end(), [&](const dating::FoundMend& f) {
    return f.mend.kind == planted && std::abs(f.mend.year - true_year) <= 10;
  });
  if (right_kind == search.mends.end()) {
    ++tally.missed;
  } else {
    ++tally.within10;
    tally.within2 += std::abs(right_kind->mend.year - true_year) <= 2;
    tally.looked += right_kind->look_first <= true_year && true_year <= right_kind->look_last;
  }
  const std::vector<dating::Mend> mends = dating::mends_of(search);
  tally.rings += static_cast<int64_t>(n);
  tally.right_before += right_rings(ids, last, s.first_year);
  tally.right_after += right_rings(mended_ids(ids, first, mends), line, s.first_year);
}

void try_file(const std::filesystem::path& path, std::mt19937& random, Tally& tally) {
  static const auto files = recordio::make_system_file_system();
  const auto read = bench::read_measurements(path.string(), *files);
  if (!read || read->size() < 5) return;
  const std::vector<bench::MeasurementSeries>& series = *read;
  std::vector<dating::PreparedSeries> prepared;
  for (const bench::MeasurementSeries& s : series) prepared.push_back(dating::prepare_series(s.first_year, s.values));
  const dating::MeasurementMaster all(prepared);
  for (size_t k = 0; k < series.size(); ++k) {
    const std::vector<double>& v = series[k].values;
    if (v.size() < 3 * kEdge || std::any_of(v.begin(), v.end(), [](double x) { return !(x >= 0.0); })) continue;
    const dating::Master master = all.without(k);
    if (dates_cleanly(prepared[k], master)) try_series(series[k], master, random, tally);
  }
}

double share(int64_t part, int64_t whole) { return whole ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0.0; }

}  // namespace

int main(int argc, char** argv) {
  const char* folder = argc > 1 ? argv[1] : std::getenv("RINGMEND_CORPUS_DIR");
  if (!folder || !std::filesystem::is_directory(folder)) {
    std::fprintf(stderr, "usage: mend_corpus_bench FOLDER (or RINGMEND_CORPUS_DIR): a folder of real decadal files\n");
    return 2;
  }
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".rwl") paths.push_back(entry.path());
  }
  std::sort(paths.begin(), paths.end());
  std::mt19937 random(2026);
  Tally t;
  const auto start = std::chrono::steady_clock::now();
  for (const auto& p : paths) try_file(p, random, t);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("files %zu, series that date cleanly %d: %d left clean, %d planted\n", paths.size(), t.clean + t.planted,
              t.clean, t.planted);
  std::printf("planted: right kind within 2 years %d (%.1f%%), within 10 years %d (%.1f%%), missed %d\n", t.within2,
              share(t.within2, t.planted), t.within10, share(t.within10, t.planted), t.missed);
  std::printf("planted: the true year among the years given to look at %d (%.1f%%)\n", t.looked, share(t.looked, t.planted));
  std::printf("clean series mended %d; series moved %d\n", t.clean_mended, t.moved);
  std::printf("planted rings at their true years: before %.1f%%, after mending %.1f%%\n", share(t.right_before, t.rings),
              share(t.right_after, t.rings));
  std::printf("%.1f s\n", seconds);
  return 0;
}
