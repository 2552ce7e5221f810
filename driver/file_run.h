#pragma once
// One file's run: every step from the check of its input to the last file
// written, the same for the dialogue and the command line. Each of them is a
// front on it that names the files, says what happens when the input is
// missing or would be written over, and settles the run's settings; the run
// does the rest: it opens the files, reads, edits and writes every series,
// makes the report and the plot, and closes the files. It runs inside the one
// guard: a stop or a failure report ends it, and so does running out of
// memory, with the failure report.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "driver/output_name.h"
#include "driver/run_settings.h"
#include "driver/series_store.h"
#include "driver/spans_plot.h"
#include "recordio/channels.h"
#include "stats/commint.h"

namespace driver {

struct RunFiles {
  std::string input;
  OutputNames outputs;
  recordio::FileNames names = recordio::FileNames::trimmed;  // how the channels take them
};

class RunFront {
 public:
  virtual ~RunFront() = default;
  // The names of the run's files (the dialogue shows its banner and asks here).
  virtual RunFiles name_files(recordio::Channels& channels) = 0;
  // True when the input is there to be read; otherwise the front has said so.
  virtual bool input_found(recordio::Channels& channels, const RunFiles& files) = 0;
  // `output` would write over the input: nothing is written.
  virtual void refuse_output(recordio::Channels& channels, const RunFiles& files, std::string_view output) = 0;
  // The settings, decided with the files open (the dialogue asks here).
  virtual RunSettings settle(recordio::Channels& channels, const RunFiles& files) = 0;
  // Series `id` would be written with `year`, which no decadal file can
  // hold; the run ends without writing more.
  virtual void refuse_series(recordio::Channels&, std::string_view /*id*/, int64_t /*year*/) {}
  // Every series has been read, before the report.
  virtual void input_read(recordio::Channels&, const RunCounts&) {}
  // Every file has been written.
  virtual void files_written(recordio::Channels&, const RunCounts&) {}
};

struct RunEnding {
  enum How { completed, refused, stopped, failed };
  How how = completed;
  int status = 0;  // the status the stop or the failure report gave
  // The output was open when the run ended: it holds what was written.
  bool output_cut = false;
};

class FileRun {
 public:
  // Files are reached through `file_system`, the one that `channels` use.
  FileRun(recordio::Channels& channels, recordio::FileSystem& file_system, RunFront& front)
      : channels_(channels), file_system_(file_system), front_(front) {}

  RunEnding run();

  const RunFiles& files() const { return files_; }
  const RunCounts& counts() const { return counts_; }

 private:
  RunEnding::How run_steps();
  RunEnding::How open_files();
  bool read_every_series(SeriesTables& tables);
  bool years_fit(const SeriesTables& tables, int32_t t);
  void open_echo_channel();
  std::optional<stats::CommonIntervalSummary> report(const SeriesTables& tables);
  std::optional<stats::CommonIntervalSummary> report_to(const SeriesTables& tables, std::optional<int32_t> channel);
  void plot(const std::optional<stats::CommonIntervalSummary>& summary);

  recordio::Channels& channels_;
  recordio::FileSystem& file_system_;
  RunFront& front_;
  RunFiles files_;
  RunSettings settings_;
  RunCounts counts_;
  std::optional<int32_t> echo_channel_;
  std::vector<SeriesSpan> spans_;  // for the plot
  bool output_open_ = false;
};

}  // namespace driver
