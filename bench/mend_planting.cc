/*
 * Reads measurement files into sites, picks the series that date cleanly, plants known errors in
 * copies of them and counts the rings that stand at their true years. read_site gives the series
 * and their masters, cleanly_dated the indices fit for planting, and plant the damaged copy. That
 * copy carries ring ids beside its widths, and mended_ids and right_rings work on the ids alone,
 * so mends are judged without comparing widths. The outermost ring is the fixed point: taking out
 * or splitting a ring moves the years of the rings before it, not after.
 */
#include "mend_planting.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "dating/placement.h"
#include "dating/prepared_series.h"
#include "dating/segment_check.h"
#include "decadal/measurement_unit.h"
#include "decadal/trrw_fixture.h"  // tests/decadal

namespace mend_bench {
namespace {

constexpr size_t kEdge = 60;       // rings at either end left alone by the plantings inside
constexpr size_t kFromEnd = 25;    // rings between an error near an end and that end
constexpr size_t kPairApart = 80;  // years between the two errors of a pair

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Error {
  size_t at;  // the true ring's index
  dating::MendKind kind;
};

// The series as a file holds it with the errors planted, dated by its outermost ring.
PlantedSeries planted(const SiteSeries& s, std::vector<Error> errors, std::mt19937& random) {
  // The loop below looks only at errors[next], so an error out of order would never be reached.
  std::sort(errors.begin(), errors.end(), [](const Error& a, const Error& b) { return a.at < b.at; });
  PlantedSeries p;
  p.end_marker = s.end_marker;
  p.true_first = s.first_year;
  p.true_last = static_cast<int32_t>(s.first_year + static_cast<int64_t>(s.widths.size()) - 1);
  std::vector<std::pair<dating::MendKind, size_t>> at_file;  // each error's ring in the file
  size_t next = 0;
  for (size_t i = 0; i < s.widths.size(); ++i) {
    const bool here = next < errors.size() && errors[next].at == i;
    if (here && errors[next].kind == dating::MendKind::insert) {
      // A ring taken out is marked by the last ring written before it, so at least one must
      // precede it. The plantings leave 25 or more in front.
      at_file.emplace_back(dating::MendKind::insert, p.widths.size() - 1);
    } else if (here) {
      // Split in the file's own unit, so that the two halves add up to the ring's field.
      const double part = 0.3 + 0.4 * static_cast<double>(random() % 1000) / 1000.0;
      const int64_t first = std::llround(static_cast<double>(s.fields[i]) * part);
      for (const int64_t field : {first, s.fields[i] - first}) {
        p.fields.push_back(field);
        p.widths.push_back(decadal::value_in_unit(field, s.end_marker));
      }
      // Both halves get the same id, offset by 2 to stay clear of -1 even for ring 0. Ring 5
      // becomes -7 twice.
      p.ids.insert(p.ids.end(), 2, -2 - static_cast<int64_t>(i));
      at_file.emplace_back(dating::MendKind::merge, p.widths.size() - 1);
    } else {
      p.widths.push_back(s.widths[i]);
      p.fields.push_back(s.fields[i]);
      p.ids.push_back(static_cast<int64_t>(i));
    }
    next += here;
  }
  // Known only now that the rings are counted. For 1801 to 2000 with ring 100 taken out, 199 rings
  // are left and the file starts in 1802; the error's mark at index 99 then reads 1901, the
  // missing ring's true year.
  p.first_year = static_cast<int32_t>(int64_t{p.true_last} - static_cast<int64_t>(p.widths.size()) + 1);
  for (const auto& [kind, k] : at_file) {
    p.errors.push_back({kind, static_cast<int32_t>(int64_t{p.first_year} + static_cast<int64_t>(k))});
  }
  return p;
}

dating::MendKind either_kind(std::mt19937& random) {
  return random() % 2 ? dating::MendKind::merge : dating::MendKind::insert;
}

// Draws the errors for series k. The random and narrow plantings also leave about one series in
// three clean, and make both their draws before returning, so a clean series uses up as many
// numbers here as one with an error.
std::vector<Error> errors_of(const Site& site, size_t k, Planting planting, std::mt19937& random) {
  const size_t n = site.series[k].widths.size();
  switch (planting) {
    case Planting::random_years: {
      const uint32_t kind = random() % 3;
      // Gives 60 to n - 61. The modulus needs n above 120, which the 180 rings asked by
      // cleanly_dated ensure.
      const size_t at = kEdge + random() % (n - 2 * kEdge);
      if (kind == 0) return {};
      return {{at, kind == 1 ? dating::MendKind::insert : dating::MendKind::merge}};
    }
    case Planting::narrow_years: {
      const bool clean = random() % 3 == 0;
      std::vector<size_t> inside;
      for (int32_t year : narrow_years(site, k)) {
        const int64_t at = int64_t{year} - site.series[k].first_year;
        // Compared as signed numbers, since a narrow year may lie before this series begins and
        // give a negative index.
        if (at >= static_cast<int64_t>(kEdge) && at < static_cast<int64_t>(n - kEdge))
          inside.push_back(static_cast<size_t>(at));
      }
      const size_t pick = random();
      if (clean || inside.empty()) return {};
      return {{inside[pick % inside.size()], dating::MendKind::insert}};
    }
    case Planting::near_ends: {
      const dating::MendKind kind = either_kind(random);
      return {{random() % 2 ? n - 1 - kFromEnd : kFromEnd, kind}};
    }
    case Planting::pairs: {
      // The places open to the first error, such that the second, 80 rings on, still has 60 rings
      // after it. With 201 rings there is one: 60, paired with 140.
      const size_t room = n - 2 * kEdge - kPairApart;
      const size_t at = kEdge + random() % room;
      const dating::MendKind first = either_kind(random), second = either_kind(random);
      return {{at, first}, {at + kPairApart, second}};
    }
  }
  return {};
}

}  // namespace

dating::FileFields PlantedSeries::file() const { return {fields, end_marker, decadal::kWidestMeasurementField}; }

std::vector<std::filesystem::path> site_files(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> paths;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string ext = entry.path().extension().string();
    // Taken as unsigned char because tolower is undefined for negative values other than EOF.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".rwl") paths.push_back(entry.path());
  }
  // Directory iteration has no set order; sorting keeps runs over the same folder comparable.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Reads series until the reader has no more or throws RunEnd; those already pushed are kept in
// either case. Masters are built afterwards, since they need the whole file.
Site read_site(const std::filesystem::path& file) {
  Site site{file.filename().string(), {}, {}};
  decadal::TrrwBench bench(slurp(file));
  try {
    for (;;) {
      bench.id = recordio::make_text<8>("");
      bench.read("mr");
      if (bench.nread <= 0) break;
      if (bench.nval < 1) continue;
      SiteSeries s{decadal::text_of(bench.id),
                   bench.fyom,
                   {},
                   {},
                   decadal::written_end_marker(bench.trrw.end_marker()),
                   bench.trrw.out_of_sequence() || bench.trrw.tabs_move_values()};
      s.widths.assign(bench.values.begin(), bench.values.begin() + bench.nval);
      for (const double w : s.widths) s.fields.push_back(decadal::whole_in_unit(static_cast<float>(w), s.end_marker));
      site.series.push_back(std::move(s));
    }
  } catch (const recordio::RunEnd&) {
  }
  std::vector<dating::PreparedSeries> prepared;
  for (const SiteSeries& s : site.series) {
    // A misread series keeps an empty place here, so that index k means the same series in
    // prepared, series and masters.
    prepared.push_back(s.misread ? dating::PreparedSeries{} : dating::prepare_series(s.first_year, s.widths));
  }
  const dating::MeasurementMaster all(prepared);
  for (size_t k = 0; k < site.series.size(); ++k) site.masters.push_back(all.without(k));
  return site;
}

std::vector<size_t> cleanly_dated(const Site& site) {
  std::vector<size_t> chosen;
  if (site.series.size() < 5) return chosen;
  for (size_t k = 0; k < site.series.size(); ++k) {
    const std::vector<double>& v = site.series[k].widths;
    if (site.series[k].misread || v.size() < 3 * kEdge) continue;
    // Written as a negation so that NaN is turned down along with negative widths.
    if (std::any_of(v.begin(), v.end(), [](double x) { return !(x >= 0.0); })) continue;
    const dating::PreparedSeries s = dating::prepare_series(site.series[k].first_year, v);
    // Placed against the master without it, so the series cannot vouch for its own dating.
    const dating::Placement p = dating::place_series(s, site.masters[k]);
    if (p.verdict != dating::Verdict::dated || p.shift != 0) continue;
    const dating::SegmentReport report = dating::check_segments_at(s, 0, site.masters[k]);
    if (std::none_of(report.segments.begin(), report.segments.end(),
                     [](const dating::Segment& g) { return g.flag_a || g.flag_b; })) {
      chosen.push_back(k);
    }
  }
  return chosen;
}

const char* planting_name(Planting planting) {
  switch (planting) {
    case Planting::random_years:
      return "random years";
    case Planting::narrow_years:
      return "missing rings in narrow years";
    case Planting::near_ends:
      return "25 rings from an end";
    case Planting::pairs:
      return "pairs 80 years apart";
  }
  return "";
}

std::vector<int32_t> narrow_years(const Site& site, size_t left_out) {
  std::map<int32_t, std::pair<double, int>> by_year;  // sum of widths over their series' mean, and how many
  for (size_t j = 0; j < site.series.size(); ++j) {
    const SiteSeries& s = site.series[j];
    if (j == left_out || s.misread || s.widths.empty()) continue;
    double sum = 0.0;
    // Negative values add nothing to the sum here and are passed over again when the years are
    // filled.
    for (double w : s.widths) sum += std::max(w, 0.0);
    const double mean = sum / static_cast<double>(s.widths.size());
    // Turns down a mean of zero, which could not be divided by, and NaN.
    if (!(mean > 0.0)) continue;
    for (size_t i = 0; i < s.widths.size(); ++i) {
      if (s.widths[i] < 0.0) continue;
      auto& [total, count] = by_year[s.first_year + static_cast<int32_t>(i)];
      total += s.widths[i] / mean;
      ++count;
    }
  }
  std::vector<std::pair<double, int32_t>> years;
  for (const auto& [year, sums] : by_year) {
    if (sums.second >= 3) years.emplace_back(sums.first / sums.second, year);
  }
  // Sorts by relative width, with the earlier year first on a tie. The result is therefore in
  // order of narrowness, not of time.
  std::sort(years.begin(), years.end());
  std::vector<int32_t> narrow;
  // The tenth is rounded down: 57 years give 5, and fewer than 10 give none.
  for (size_t i = 0; i < years.size() / 10; ++i) narrow.push_back(years[i].second);
  return narrow;
}

PlantedSeries plant(const Site& site, size_t k, Planting planting, std::mt19937& random) {
  const SiteSeries& s = site.series[k];
  std::vector<Error> errors;
  // A pair needs 201 rings; at 200 the room for the first error would be 0 and the modulus in
  // errors_of would divide by it. A shorter series goes through without errors.
  if (planting != Planting::pairs || s.widths.size() >= 2 * kEdge + kPairApart + 1) {
    errors = errors_of(site, k, planting, random);
  }
  return planted(s, errors, random);
}

RingIds mended_ids(RingIds ids, int64_t first_year, std::vector<dating::Mend> mends) {
  // A mend moves only the years before it, so going from the earliest leaves the years of the
  // later mends valid.
  std::sort(mends.begin(), mends.end(), [](const dating::Mend& a, const dating::Mend& b) { return a.year < b.year; });
  for (const dating::Mend& m : mends) {
    const int64_t at = int64_t{m.year} - first_year;
    // Passes over years outside the series, and a merge at the first ring, which has no ring
    // before it to join.
    if (at < 0 || at >= static_cast<int64_t>(ids.size()) || (m.kind == dating::MendKind::merge && at == 0)) continue;
    // Two halves of one ring give back its index, so -7 and -7 make 5. Other pairs become -1, like
    // a ring put in, and can never count as right.
    ids = dating::spliced(std::span<const int64_t>(ids), m.kind, static_cast<size_t>(at), int64_t{-1},
                          [](int64_t a, int64_t b) { return a == b && a <= -2 ? -2 - a : int64_t{-1}; });
    // The last ring keeps its year, so one ring more starts the series a year earlier and one
    // fewer a year later.
    first_year += m.kind == dating::MendKind::insert ? -1 : 1;
  }
  return ids;
}

// Only whole true rings can count; those put in and loose halves have negative ids. With ring 100
// of 200 taken out, the 100 rings before it stand a year late and the 99 after it are right.
int64_t right_rings(const RingIds& ids, int64_t last_year, int64_t true_first) {
  int64_t right = 0;
  const int64_t first = last_year - static_cast<int64_t>(ids.size()) + 1;
  for (size_t i = 0; i < ids.size(); ++i)
    right += ids[i] >= 0 && first + static_cast<int64_t>(i) == true_first + ids[i];
  return right;
}

}  // namespace mend_bench
