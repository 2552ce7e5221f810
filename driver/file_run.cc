#include "driver/file_run.h"

#include <span>

#include "decadal/trrw.h"
#include "driver/dialogue.h"
#include "driver/series_edit.h"

namespace driver {

using namespace recordio;

void read_every_series(Channels& channels, SeriesStore& store, std::optional<int32_t> echo_channel,
                       const BeforeEdit& before_edit) {
  decadal::Trrw trrw(channels);
  const std::string_view rmode = view(store.rmode);
  for (;;) {
    const int32_t t = SeriesStore::slot_for(wrap_add(store.ntotal, 1));
    trrw.trrw(store.slot(t), kInputChannel, rmode);
    if (store.nread <= 0) break;
    if (before_edit) before_edit(store, t);
    edit_series(channels, trrw, store, t, kOutputChannel, echo_channel);
    store.ntotal = wrap_add(store.ntotal, 1);
    store.nfromfile = wrap_add(store.nfromfile, 1);
  }
}

std::optional<stats::CommonIntervalSummary> report_common_interval(Channels& channels, const SeriesStore& store,
                                                                   std::optional<int32_t> report_channel) {
  if (store.ntotal > kSeriesCapacity) {
    show_report_skipped(channels);
    return std::nullopt;
  }
  // The tables' slot 1 is their element 1: the report reads from there.
  const auto slots = [](const auto& table) { return std::span(table).subspan(1, kSeriesCapacity); };
  if (!report_channel) return stats::summarise_common_interval(slots(store.fyom), slots(store.id), slots(store.nval),
                                                               store.ntotal);
  return stats::commint(channels, kSeriesCapacity, slots(store.fyom), slots(store.id), slots(store.nval), store.ntotal,
                        *report_channel);
}

}  // namespace driver
