#pragma once
// Re-dating, the work of a run: each series gets its new years and is written
// to the output, then the common-interval report and the span plot follow.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "driver/redating/change_log.h"
#include "driver/run/file_run.h"
#include "driver/outputs/spans_plot.h"
#include "stats/commint.h"

namespace driver {

class RedatingWork : public SeriesWork {
 public:
  // A series refused for its years is named to `front`.
  explicit RedatingWork(RunFront& front) : front_(front) {}

  void open_outputs(recordio::Channels& channels, const RunFiles& files) override;
  void begin(recordio::Channels& channels, const RunSettings& settings) override;
  bool take(recordio::Channels& channels, decadal::Trrw& trrw, const RunSettings& settings, RunState& state,
            SeriesTables& tables, int32_t t) override;
  void finish(recordio::Channels& channels, const RunSettings& settings, const SeriesTables& tables,
              const RunCounts& counts) override;
  bool output_open() const override { return output_open_; }

 private:
  bool years_fit(recordio::Channels& channels, const SeriesTables& tables, int32_t t);
  bool mended(recordio::Channels& channels, const decadal::Trrw& trrw, const RunSettings& settings, MendsTable& table,
              SeriesTables& tables, int32_t t);
  void log_move(const RunSettings& settings, const NewYears& new_years, const SeriesTables& tables, int32_t t,
                const YearsChange& years);
  std::optional<stats::CommonIntervalSummary> report(recordio::Channels& channels, const RunSettings& settings,
                                                     const SeriesTables& tables, const RunCounts& counts);
  std::optional<stats::CommonIntervalSummary> report_to(recordio::Channels& channels, const SeriesTables& tables,
                                                        const RunCounts& counts, std::optional<int32_t> channel);
  void plot(recordio::Channels& channels, const std::optional<stats::CommonIntervalSummary>& summary);

  RunFront& front_;
  const RunFiles* files_ = nullptr;
  bool output_open_ = false;
  std::optional<int32_t> echo_channel_;
  std::vector<SeriesSpan> spans_;  // for the plot
  std::set<std::string, std::less<>> mended_ids_;  // of the series the mends table named
  ChangeLog log_;  // written when the outputs name a record of changes
};

}  // namespace driver
