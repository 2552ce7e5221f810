// Mending real archive series. From every measurement file of a folder of
// real files (the argument, or RINGMEND_CORPUS_DIR), the series that date
// cleanly in their own file are planted, with a fixed seed, in four ways: a
// ring taken out or split in two at a random year (a third left clean); a
// ring taken out in one of the narrowest tenth of the years of the file's
// other series (each width over its series' mean; a third left clean); an
// error 25 rings from either end; two errors 80 years apart. A ring split in
// two is split in the file's own unit, so that its halves add up to its
// field. Each planted series, dated by its outermost ring, is dated against
// the master of the rest of its file as the program dates a file against
// itself (dating::date_series, its last year known, the file's fields
// given). Unless --quick, beside it:
//   exhaustive  every year tried as insert and as merge, the mended series
//               detrended, indexed, prewhitened anew and scored by the same
//               t where it stands; the best kept when it adds min_gain, and
//               the search gone on on the mended series; nothing else;
// and how many series the search with its first look mends otherwise than
// scoring every mend in full.
// For each planting and way: the errors found at their year with the right
// kind, within 2 and 10 years, missed (no mend, and of those how many were
// said to be between the years given), wrong (the other kind, or more than
// one mend for one error), far (mends more than 2 years from every error),
// moved (the dates table's last year not the true one), false alarms (mends
// of clean series), the rings at their true years before and after the
// mends, and the true year's rank in the list of where to look.

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>

#include "dating/mend.h"
#include "dating/mend_acceptance.h"
#include "dating/mend_search.h"
#include "dating/placement.h"
#include "dating/position_score.h"
#include "dating/prepared_series.h"
#include "dating/series_dating.h"
#include "mend_planting.h"
#include "mend_tally.h"

namespace {

using mend_bench::Outcome;
using mend_bench::PlantedSeries;

struct Work {
  PlantedSeries planted;
  const dating::Master* master = nullptr;
  mend_bench::Planting planting = mend_bench::Planting::random_years;
  Outcome ringmend, exhaustive;
  bool first_look_differs = false;
};

// As the program dates a file's series against the rest of it.
Outcome ringmend_way(const PlantedSeries& p, const dating::Master& master) {
  dating::SeriesDatingSettings settings;
  settings.outer_year_known = true;
  const dating::SeriesDating dated = dating::date_series({"P", p.first_year, p.widths, {}, p.file()}, master, settings);
  Outcome out;
  for (const dating::FoundMend& f : dated.search.mends) {
    mend_bench::ProposedMend m{f.mend.kind, f.mend.year, {}, f.look_first, f.look_last};
    for (const dating::LookYear& l : f.looks) m.looks.push_back(l.year);
    out.mends.push_back(m);
  }
  if (dated.mended() || !dated.moved_whole()) {
    for (const dating::EndError& e : dated.search.end_errors) out.said.push_back({e.look_first, e.look_last});
  }
  out.last_year = dated.has_new_years() ? dated.new_last_year() : p.true_last;
  return out;
}

// The mends of dating's search alone, with or without its first look.
std::vector<dating::Mend> searched(const PlantedSeries& p, const dating::Master& master, bool first_pass) {
  const dating::Placement placement = dating::place_series(dating::prepare_series(p.first_year, p.widths), master);
  dating::MendSettings settings;
  settings.outer_year_known = true;
  settings.file = p.file();
  settings.first_pass = first_pass;
  const std::optional<int32_t> best = placement.has_best ? std::optional<int32_t>(placement.shift) : std::nullopt;
  return dating::mends_of(dating::keep_mends(dating::search_mends(p.first_year, p.widths, master, best, settings),
                                             p.first_year, p.widths, master)
                              .search);
}

// The series in the course of the exhaustive search: values as written,
// each ring's year in the file, and whether a mend made or moved it.
struct Exhausted {
  int32_t first_year = 0;
  std::vector<double> values;
  std::vector<int32_t> file_years;
  std::vector<uint8_t> mended;
  std::vector<int64_t> fields;

  Exhausted after(dating::MendKind kind, size_t at) const {
    Exhausted out{first_year + (kind == dating::MendKind::insert ? -1 : 1),
                  dating::mended_values(values, kind, at),
                  {},
                  {},
                  dating::spliced<int64_t>(fields, kind, at, 0, std::plus<>())};
    std::vector<uint8_t> marks = mended;
    marks[at] = 1;
    out.file_years =
        dating::spliced<int32_t>(file_years, kind, at, file_years[at], [](int32_t, int32_t b) { return b; });
    out.mended = dating::spliced<uint8_t>(marks, kind, at, 1, [](uint8_t, uint8_t) { return uint8_t{1}; });
    return out;
  }
  bool can_mend(dating::MendKind kind, size_t at, const dating::FileFields& file) const {
    if (mended[at]) return false;
    return kind == dating::MendKind::insert || (!mended[at - 1] && values[at - 1] > 0.0 && values[at] > 0.0 &&
                                                dating::holds_merge(fields[at - 1], fields[at], file));
  }
  std::optional<double> t(const dating::Master& master) const {
    const auto score = dating::score_at(dating::prepare_series(first_year, values), 0, master, 50);
    return score ? std::optional<double>(score->t) : std::nullopt;
  }
};

Outcome exhaustive_way(const PlantedSeries& p, const dating::Master& master) {
  const dating::FileFields limits = p.file();
  constexpr double kMinGain = 1.5;
  constexpr int kRounds = 4;
  Exhausted series{p.first_year, p.widths, {}, std::vector<uint8_t>(p.widths.size(), 0), p.fields};
  for (size_t i = 0; i < p.widths.size(); ++i) series.file_years.push_back(p.first_year + static_cast<int32_t>(i));
  Outcome out;
  out.last_year = p.true_last;
  for (int round = 0; round < kRounds; ++round) {
    const std::optional<double> before = series.t(master);
    if (!before) break;
    std::optional<std::pair<double, size_t>> best;
    dating::MendKind best_kind = dating::MendKind::insert;
    for (size_t at = 1; at + 1 < series.values.size(); ++at) {
      for (const dating::MendKind kind : {dating::MendKind::insert, dating::MendKind::merge}) {
        if (!series.can_mend(kind, at, limits)) continue;
        const std::optional<double> t = series.after(kind, at).t(master);
        if (t && (!best || *t > best->first)) {
          best = {*t, at};
          best_kind = kind;
        }
      }
    }
    if (!best || best->first < *before + kMinGain) break;
    const int32_t year = series.file_years[best->second];
    out.mends.push_back({best_kind, year, {year}, year, year});
    series = series.after(best_kind, best->second);
  }
  return out;
}

bool same_mends(const std::vector<dating::Mend>& a, const std::vector<dating::Mend>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].kind != b[i].kind || a[i].year != b[i].year) return false;
  }
  return true;
}

void run_all(std::vector<Work>& works, bool exhaustive) {
  std::atomic<size_t> next{0};
  const auto worker = [&] {
    for (size_t i = next++; i < works.size(); i = next++) {
      Work& w = works[i];
      w.ringmend = ringmend_way(w.planted, *w.master);
      if (!exhaustive) continue;
      w.first_look_differs = !same_mends(searched(w.planted, *w.master, true), searched(w.planted, *w.master, false));
      w.exhaustive = exhaustive_way(w.planted, *w.master);
    }
  };
  std::vector<std::thread> threads;
  const unsigned count = std::max(1u, std::thread::hardware_concurrency() / 2);
  for (unsigned k = 0; k < count; ++k) threads.emplace_back(worker);
  for (std::thread& t : threads) t.join();
}

}  // namespace

int main(int argc, char** argv) {
  const char* folder = argc > 1 ? argv[1] : std::getenv("RINGMEND_CORPUS_DIR");
  if (!folder || !std::filesystem::is_directory(folder)) {
    std::fprintf(
        stderr, "usage: mend_corpus_bench FOLDER [--quick] (or RINGMEND_CORPUS_DIR): a folder of real decadal files\n");
    return 2;
  }
  const bool exhaustive = !(argc > 2 && std::string(argv[2]) == "--quick");
  std::vector<mend_bench::Site> sites;
  for (const auto& path : mend_bench::site_files(folder)) sites.push_back(mend_bench::read_site(path));
  std::vector<Work> works;
  for (const mend_bench::Planting planting : mend_bench::kPlantings) {
    std::mt19937 random(2026 + static_cast<uint32_t>(planting));
    for (const mend_bench::Site& site : sites) {
      for (const size_t k : mend_bench::cleanly_dated(site)) {
        works.push_back({mend_bench::plant(site, k, planting, random), &site.masters[k], planting, {}, {}, false});
      }
    }
  }
  const auto start = std::chrono::steady_clock::now();
  run_all(works, exhaustive);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s", mend_bench::tally_heading().c_str());
  int differ = 0;
  for (const mend_bench::Planting planting : mend_bench::kPlantings) {
    mend_bench::Tally ringmend, exhausted;
    for (const Work& w : works) {
      if (w.planting != planting) continue;
      mend_bench::count(w.planted, w.ringmend, ringmend);
      if (!exhaustive) continue;
      mend_bench::count(w.planted, w.exhaustive, exhausted);
      differ += w.first_look_differs;
    }
    std::printf("%s", mend_bench::tally_row(mend_bench::planting_name(planting), "ringmend", ringmend).c_str());
    if (exhaustive) std::printf("%s", mend_bench::tally_row("", "exhaustive", exhausted).c_str());
  }
  if (exhaustive)
    std::printf("series mended otherwise with the first look than scoring every mend in full: %d\n", differ);
  std::printf("%zu series planted, %.1f s\n", works.size(), seconds);
  return 0;
}
