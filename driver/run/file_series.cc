#include "driver/run/file_series.h"

#include <algorithm>

#include "driver/run/batch_file.h"
#include "driver/run/file_run.h"

namespace driver {

using namespace recordio;

namespace {

// Keeps every series as it is read; there are no outputs.
class KeepingWork : public SeriesWork {
 public:
  KeepingWork(std::vector<FileSeries>& series, bool with_values) : series_(series), with_values_(with_values) {}

  void open_outputs(Channels&, const RunFiles&) override {}
  bool take(Channels&, decadal::Trrw& trrw, const RunSettings&, RunState&, SeriesTables& tables, int32_t t) override {
    FileSeries& kept = series_.emplace_back();
    kept.misreading = misreading_of(trrw);
    kept.id = std::string(taken_id(tables, t));
    kept.first_year = tables.fyom[t];
    kept.count = tables.nval[t];
    if (with_values_) {
      const std::span<const float> values = taken_values(tables, t);
      kept.values.assign(values.begin(), values.end());
    }
    return true;
  }
  void finish(Channels&, const RunSettings&, const SeriesTables&, const RunCounts&) override {}
  bool output_open() const override { return false; }

 private:
  std::vector<FileSeries>& series_;
  bool with_values_;
};

}  // namespace

Misreading misreading_of(const decadal::Trrw& trrw) {
  if (trrw.tabs_move_values()) return Misreading::tabs;
  return trrw.out_of_sequence() ? Misreading::out_of_sequence : Misreading::none;
}

std::optional<std::vector<FileSeries>> read_file_series(const std::string& name, decadal::SeriesKind kind,
                                                        bool with_values, FileSystem& files, Messages& messages,
                                                        std::string_view no_series,
                                                        decadal::ReadListener* listener) {
  std::vector<FileSeries> series;
  FileConsole console(messages, name);
  RunSettings settings;
  settings.kind = kind;
  settings.findings = listener;
  BatchFileFront front(name, OutputNames{}, {settings, {}}, files, console);
  KeepingWork work(series, with_values);
  if (!run_batch_file(name, files, console, front, work, no_series).succeeded) return std::nullopt;
  return series;
}

}  // namespace driver
