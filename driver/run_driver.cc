#include "driver/run_driver.h"

#include <new>

#include "decadal/trrw.h"
#include "driver/dialogue.h"
#include "driver/output_name.h"
#include "driver/series_edit.h"
#include "driver/series_store.h"
#include "recordio/channels.h"
#include "stats/commint.h"

namespace driver {

using namespace recordio;

namespace {

constexpr int32_t kInputChannel = 13;
constexpr int32_t kOutputChannel = 15;

void read_every_series(Channels& channels, decadal::Trrw& trrw, SeriesStore& store) {
  const std::string_view rmode = view(store.rmode);
  for (;;) {
    const int32_t t = SeriesStore::slot_for(wrap_add(store.ntotal, 1));
    trrw.trrw(store.slot(t), kInputChannel, rmode);
    if (store.nread <= 0) break;
    edit_series(channels, trrw, store, t, kOutputChannel);
    store.ntotal = wrap_add(store.ntotal, 1);
    store.nfromfile = wrap_add(store.nfromfile, 1);
  }
}

[[noreturn]] void run(Channels& channels, FileSystem& files, SeriesStore& store) {
  show_banner(channels);
  ask_file_name(channels, store);
  if (!channels.exists(view(store.inname))) end_for_missing_file(channels, store);
  channels.open(kInputChannel, view(store.inname), OpenStatus::old_file);
  store.outname = output_name_for(store.inname);
  if (names_same_file(files, view(store.inname), view(store.outname))) end_for_overwrite(channels, store);
  channels.open(kOutputChannel, view(store.outname), OpenStatus::unknown);
  show_input_file(channels, store);
  ask_kind(channels, store);
  ask_lyom_mode(channels, store);
  ask_reversal(channels, store);
  store.nfromfile = 0;
  store.ntotal = 0;
  show_table_head(channels, store);

  decadal::Trrw trrw(channels);
  read_every_series(channels, trrw, store);
  channels.close(kInputChannel);
  show_counts(channels, store);
  store.nfiles = 1;

  if (store.ntotal <= kSeriesCapacity) {
    // The tables' slot 1 is their element 1: the report reads from there.
    const auto slots = [](const auto& table) { return std::span(table).subspan(1, kSeriesCapacity); };
    stats::commint(channels, kSeriesCapacity, slots(store.fyom), slots(store.id), slots(store.nval), store.ntotal,
                   kOutputChannel);
  } else {
    show_report_skipped(channels);
  }
  channels.close(kOutputChannel);
  channels.close(kInputChannel);
  show_end_of_run(channels, store);
  channels.stop(" ");
}

}  // namespace

int run_ringmend(Terminal& terminal, FileSystem& files, const ConsoleWindow& window) {
  Channels channels(terminal, files, window);
  try {
    try {
      std::unique_ptr<SeriesStore> store = make_series_store();
      run(channels, files, *store);
    } catch (const std::bad_alloc&) {
      channels.fail(Result::failure("Not enough memory", FailureKind::system), "ALLOCATE", kConsole);
    }
  } catch (const RunEnd& end) {
    return end.status;
  }
  return 0;  // not reached: every run ends through a stop or a failure report
}

}  // namespace driver
