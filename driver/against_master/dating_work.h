#pragma once
// Dating, the work of a run: each series, as it is read, is handed to the
// threads that place it against the master, check it segment by segment and
// search it for a ring missing or false; at the end the years table, the
// report, the table of mends and the span plot are written, with the tables
// and the bench view of a series when they are asked for, each as one
// thread writes it. Nothing is re-dated, and a file without series gets no
// files.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dating/series_dating.h"
#include "driver/against_master/collection_check.h"
#include "driver/against_master/dating_report.h"
#include "driver/against_master/master_build.h"
#include "driver/against_master/plotted_series.h"
#include "driver/against_master/series_pool.h"
#include "driver/run/file_run.h"

namespace driver {

// What dating writes beyond the years table, the report and the table of mends.
struct DatingExtras {
  bool tables = false;      // the segments, the placements and the summary, tab-separated
  std::string series_plot;  // the identifier of the series drawn on its own; empty for none
};

class DatingWork : public SeriesWork {
 public:
  // The series are dated on `threads` threads, their texts as with one.
  DatingWork(const RunMaster& master, const dating::SeriesDatingSettings& settings, DatingExtras extras = {},
             unsigned threads = 1);

  void open_outputs(recordio::Channels& channels, const RunFiles& files) override;
  bool take(recordio::Channels& channels, decadal::Trrw& trrw, const RunSettings& settings, RunState& state,
            SeriesTables& tables, int32_t t) override;
  void finish(recordio::Channels& channels, const RunSettings& settings, const SeriesTables& tables,
              const RunCounts& counts) override;
  bool output_open() const override { return writing_; }

  // `dated` is told the number of series dated so far, as it grows.
  void tell_progress(std::function<void(int64_t dated)> dated) { dated_ = std::move(dated); }
  // The file is its own master: the report adds the check of a whole file.
  void check_whole_file() {
    check_ = true;
    settings_.keep_prepared = true;
  }

  // What was written; complete once the run has finished.
  const DatingTexts& texts() const { return texts_; }
  // What the series plot's identifier found in the file.
  const PlottedSeries& plotted() const { return plotted_; }

 private:
  void write(recordio::Channels& channels, int32_t unit, const std::string& name, const std::string& text);
  void write_extras(recordio::Channels& channels);
  void tell_dated(size_t dated);
  std::string plot() const;

  const RunMaster& master_;
  dating::SeriesDatingSettings settings_;
  DatingExtras extras_;
  unsigned threads_;  // for the series and for the summary of them all
  const RunFiles* files_ = nullptr;
  SeriesPool pool_;
  size_t taken_ = 0;
  size_t told_ = 0;                           // the series dated, as told last
  std::vector<dating::SeriesDating> series_;  // once all are dated
  DatingTexts texts_;
  bool writing_ = false;
  std::function<void(int64_t)> dated_;
  bool check_ = false;
  CollectionParts collection_;  // for the check of a whole file, or its tables
  PlottedSeries plotted_;
};

}  // namespace driver
