/*
 * Makes again, from a master file already read, the indices a run does not otherwise keep, and
 * averages them with one series left out. The identifiers and the indices grow together in one
 * loop, so position k in both is the same series, and the leaving out relies on that.
 */
#include "driver/against_master/master_indices.h"

#include "dating/prepared_series.h"

namespace driver {

dating::IndexChronology MasterIndices::without(std::string_view id) const {
  std::vector<dating::SeriesIndex> others;
  for (size_t k = 0; k < indices.size(); ++k) {
    // A blank identifier names no series, so it drops nothing: of A, blank and B, leaving out A
    // keeps two, and leaving out a blank keeps all three.
    if (ids[k].empty() || ids[k] != id) others.push_back(indices[k]);
  }
  return dating::index_chronology(others);
}

MasterIndices master_indices(const MasterFile& file, bool statistics) {
  MasterIndices out;
  std::vector<dating::PreparedSeries> prepared;
  for (const FileSeries& s : file.series) {
    if (s.misreading != Misreading::none) continue;
    const dating::ReadValues read = dating::read_values(s.first_year, s.values);
    const bool chronology = file.kind == decadal::SeriesKind::chronology;
    out.ids.push_back(chronology ? std::string() : s.id);
    out.indices.push_back(chronology ? dating::SeriesIndex{read.first_year, read.values} : dating::series_index(read));
    if (statistics) prepared.push_back(dating::prepare_read_series(s.first_year, s.values));
    if (chronology) break;  // the master is the file's first series
  }
  if (statistics) out.statistics = dating::master_statistics(prepared, dating::index_chronology(out.indices));
  return out;
}

}  // namespace driver
