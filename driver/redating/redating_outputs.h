#pragma once
// What a re-dating run writes after its series: the common-interval report
// where the settings put it, and the span plot, which shades the interval
// the report finds.

#include <optional>
#include <span>
#include <string>

#include "driver/outputs/spans_plot.h"
#include "driver/run/file_run.h"
#include "driver/run/run_settings.h"
#include "driver/run/series_store.h"
#include "recordio/channels.h"
#include "stats/commint.h"

namespace driver {

// The report of the series in `tables`: at the end of the output (still open
// on kOutputChannel), in the file `files.outputs.report`, or nowhere. Gives
// what the report says, also when only the plot wants it.
std::optional<stats::CommonIntervalSummary> write_common_interval(recordio::Channels& channels,
                                                                  const RunSettings& settings, const RunFiles& files,
                                                                  const SeriesTables& tables, const RunCounts& counts);

// The plot of `spans` to `files.outputs.plot`, the report's best interval
// shaded when it found one.
void write_spans_plot(recordio::Channels& channels, const RunFiles& files, std::span<const SeriesSpan> spans,
                      const std::optional<stats::CommonIntervalSummary>& summary);

}  // namespace driver
