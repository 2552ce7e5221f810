#pragma once
// Errors planted in real series, as the mend benches plant them: the series
// of a folder of real measurement files that date cleanly in their own file,
// each given errors of a planting's kind (a ring taken out, or one split in
// two), dated by their outermost ring, with the years the mends that right
// them are named by.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "dating/file_fields.h"
#include "dating/master.h"
#include "dating/mend.h"

namespace mend_bench {

// One series of a file, its widths in millimetres as the reader gives them,
// beside the whole numbers of its unit (that of its end marker) it holds them as.
struct SiteSeries {
  std::string id;
  int32_t first_year = 0;
  std::vector<double> widths;
  std::vector<int64_t> fields;
  int32_t end_marker = 0;
  bool misread = false;  // a line year out of sequence or tabs between values
};

// The measurement series of a file, and the master of each without it.
struct Site {
  std::string name;
  std::vector<SiteSeries> series;
  std::vector<dating::Master> masters;  // masters[k]: of every series but series[k]
};

// Every file of `folder` whose name ends in .rwl (any case), read in name order.
std::vector<std::filesystem::path> site_files(const std::filesystem::path& folder);
Site read_site(const std::filesystem::path& file);

// The series that date cleanly where they stand against the master of the
// rest of their file (dated at shift 0, no segment flagged), long enough to
// plant in, with no value that is not a width.
std::vector<size_t> cleanly_dated(const Site& site);

enum class Planting { random_years, narrow_years, near_ends, pairs };
inline constexpr Planting kPlantings[] = {Planting::random_years, Planting::narrow_years, Planting::near_ends,
                                          Planting::pairs};
const char* planting_name(Planting planting);

// An error as planted: the mend that rights it, named by the file's year.
struct PlantedError {
  dating::MendKind kind = dating::MendKind::insert;
  int32_t year = 0;
};

// A ring of the planted series: the index of the true ring it is, -1 for
// one put in, or -2 - index for half of a split one.
using RingIds = std::vector<int64_t>;

struct PlantedSeries {
  int32_t first_year = 0;  // in the file: the outermost ring keeps its year
  std::vector<double> widths;
  std::vector<int64_t> fields;  // as its file would hold the widths: a ring split in two in the file's own unit
  int32_t end_marker = 0;
  RingIds ids;
  int32_t true_first = 0;            // of the true series
  int32_t true_last = 0;             // the year of its outermost ring, before and after the planting
  std::vector<PlantedError> errors;  // none for a series left clean

  // How the file would hold it (lends `fields`).
  dating::FileFields file() const;
};

// The years of the file's other series whose mean width over each series'
// own mean is in the narrowest tenth, among those at least three of them hold.
std::vector<int32_t> narrow_years(const Site& site, size_t left_out);

// Series `k` of the site with the planting's errors, drawn from `random`.
PlantedSeries plant(const Site& site, size_t k, Planting planting, std::mt19937& random);

// The ring ids after `mends` (years of the file) are applied, from the earliest.
RingIds mended_ids(RingIds ids, int64_t first_year, std::vector<dating::Mend> mends);

// Rings at their true years when the series' last ring stands at last_year.
int64_t right_rings(const RingIds& ids, int64_t last_year, int64_t true_first);

}  // namespace mend_bench
