/*
 * Reads the master file into memory through the batch file run, without writing outputs.
 * read_master_file settles the kind, sets up a front with no output names, and lets run_batch_file
 * drive a MasterWork, which copies the series it is handed out of the run's tables into the
 * result. A run that does not succeed gives no master at all, even when some series had already
 * been kept.
 */
#include "driver/master_file.h"

#include <algorithm>

#include "driver/batch_file.h"
#include "driver/file_run.h"

namespace driver {

using namespace recordio;

namespace {

// Keeps every series as it is read; the master has no outputs.
class MasterWork : public SeriesWork {
 public:
  explicit MasterWork(std::vector<MasterSeries>& series) : series_(series) {}

  void open_outputs(Channels&, const RunFiles&) override {}
  // Id, first year and count are looked up by `t`, but the values are read from the start of
  // `tables.values`, so they must be copied during this call, while they belong to this series.
  bool take(Channels&, decadal::Trrw&, RunSettings&, SeriesTables& tables, int32_t t) override {
    // The clamp keeps the copied range inside the table: a count of -3 becomes 0, and the series
    // is still kept, with no values.
    const int32_t count = std::clamp(tables.nval[t], int32_t{0}, kValueCapacity);
    MasterSeries& kept = series_.emplace_back();
    kept.id = std::string(trim_blanks(view(tables.id[t])));
    kept.first_year = tables.fyom[t];
    kept.values.assign(tables.values.begin(), tables.values.begin() + count);
    return true;
  }
  void finish(Channels&, const RunSettings&, const SeriesTables&, const RunCounts&) override {}
  bool output_open() const override { return false; }

 private:
  std::vector<MasterSeries>& series_;
};

std::string no_series_message(decadal::SeriesKind kind) {
  return kind == decadal::SeriesKind::chronology
             ? "no series read as a chronology (--master-kind rrw reads measurements)"
             : "no series read as measurements (--master-kind crn reads a chronology)";
}

}  // namespace

std::optional<MasterFile> read_master_file(const DatingOptions& options, FileSystem& files, BatchMessages& messages) {
  MasterFile master{options.master, options.master_kind.value_or(kind_for_name(options.master)), {}};
  FileConsole console(messages, options.master);
  RunSettings settings;
  settings.kind = master.kind;
  BatchFileFront front(options.master, OutputNames{}, settings, files, console);
  // The work holds a reference to `master.series`, so `master` has to outlive the run.
  MasterWork work(master.series);
  if (!run_batch_file(options.master, files, console, front, work, no_series_message(master.kind)).succeeded) {
    return std::nullopt;
  }
  return master;
}

}  // namespace driver
