#include "driver/redating/redating_outputs.h"

#include "driver/outputs/text_file.h"

namespace driver {

using namespace recordio;

namespace {

const Layout kReportSkipped =
    layout(skip(2), " Common interval report skipped: over " + std::to_string(kSeriesCapacity) + " series");

// The tables' slot 1 is their element 1: the report reads from there.
template <typename Table>
auto report_slots(const Table& table) {
  return std::span(table).subspan(1, kSeriesCapacity);
}

// The report on `channel`, or without one only what it would say. Over
// kSeriesCapacity series it is skipped with a line on the console.
std::optional<stats::CommonIntervalSummary> report_to(Channels& channels, const SeriesTables& tables,
                                                      const RunCounts& counts, std::optional<int32_t> channel) {
  if (counts.ntotal > kSeriesCapacity) {
    channels.write(kConsole, kReportSkipped);
    return std::nullopt;
  }
  const auto fyom = report_slots(tables.fyom);
  const auto id = report_slots(tables.id);
  const auto nval = report_slots(tables.nval);
  if (!channel) return stats::summarise_common_interval(fyom, id, nval, counts.ntotal);
  return stats::commint(channels, kSeriesCapacity, fyom, id, nval, counts.ntotal, *channel);
}

}  // namespace

std::optional<stats::CommonIntervalSummary> write_common_interval(Channels& channels, const RunSettings& settings,
                                                                  const RunFiles& files, const SeriesTables& tables,
                                                                  const RunCounts& counts) {
  switch (settings.report) {
    case ReportPlace::end:
      return report_to(channels, tables, counts, ringmend::kOutputChannel);
    case ReportPlace::separate: {
      // Opened even when the report is skipped, so that no older report stays beside the new output.
      channels.open(ringmend::kReportChannel, files.outputs.report, OpenStatus::unknown);
      const auto summary = report_to(channels, tables, counts, ringmend::kReportChannel);
      channels.close(ringmend::kReportChannel);
      return summary;
    }
    case ReportPlace::none:
      break;
  }
  if (!settings.plot) return std::nullopt;
  return report_to(channels, tables, counts, std::nullopt);
}

void write_spans_plot(Channels& channels, const RunFiles& files, std::span<const SeriesSpan> spans,
                      const std::optional<stats::CommonIntervalSummary>& summary) {
  std::optional<PlotInterval> interval;
  if (summary && summary->readable && summary->best.rings > 0) {
    interval = PlotInterval{summary->best.first_year, summary->best.last_year, summary->best.series};
  }
  write_text_file(channels, ringmend::kPlotChannel, files.outputs.plot, spans_svg(files.input, spans, interval));
}

}  // namespace driver
