#pragma once
// Re-dating, the work of a run: each series is mended, gets its new years
// and is written to the output, then the common-interval report, the span
// plot and the record of changes follow.

#include <cstdint>
#include <optional>
#include <vector>

#include "driver/outputs/spans_plot.h"
#include "driver/redating/change_log.h"
#include "driver/redating/mends_step.h"
#include "driver/run/file_run.h"

namespace driver {

class RedatingWork : public SeriesWork {
 public:
  // A series refused for its years or its mends is named to `front`.
  explicit RedatingWork(RunFront& front) : front_(front), mends_(front, log_) {}

  void open_outputs(recordio::Channels& channels, const RunFiles& files) override;
  void begin(recordio::Channels& channels, const RunSettings& settings) override;
  bool take(recordio::Channels& channels, decadal::Trrw& trrw, const RunSettings& settings, RunState& state,
            SeriesTables& tables, int32_t t) override;
  void finish(recordio::Channels& channels, const RunSettings& settings, const SeriesTables& tables,
              const RunCounts& counts) override;
  bool output_open() const override { return output_open_; }

 private:
  bool keeps_log() const { return !files_->outputs.changes.empty(); }
  bool years_fit(recordio::Channels& channels, const SeriesTables& tables, int32_t t);

  RunFront& front_;
  const RunFiles* files_ = nullptr;
  bool output_open_ = false;
  std::optional<int32_t> echo_channel_;
  std::vector<SeriesSpan> spans_;  // for the plot
  ChangeLog log_;                  // written when the outputs name a record of changes
  MendsStep mends_;
};

}  // namespace driver
