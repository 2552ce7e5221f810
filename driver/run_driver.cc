/*
 * Runs one file through a console dialogue, from the banner to the closing message. Answers and
 * counts gather in a single store that is passed from step to step; the input is opened before the
 * output, and the questions about the series come before the series are read. The run does not
 * return normally: its end travels as a RunEnd exception, whose status becomes the result.
 */
#include "driver/run_driver.h"

#include <new>

#include "driver/dialogue.h"
#include "driver/file_run.h"
#include "driver/output_name.h"
#include "driver/series_store.h"
#include "recordio/channels.h"

namespace driver {

using namespace recordio;

namespace {

[[noreturn]] void run(Channels& channels, FileSystem& files, SeriesStore& store) {
  show_banner(channels);
  ask_file_name(channels, store);
  if (!channels.exists(view(store.inname))) end_for_missing_file(channels, store);
  channels.open(kInputChannel, view(store.inname), OpenStatus::old_file);
  store.outname = output_name_for(store.inname);
  // This check has to come before the output is opened: writing under the input's own name would
  // destroy series not yet read.
  if (names_same_file(files, view(store.inname), view(store.outname))) end_for_overwrite(channels, store);
  channels.open(kOutputChannel, view(store.outname), OpenStatus::unknown);
  show_input_file(channels, store);
  ask_kind(channels, store);
  ask_lyom_mode(channels, store);
  ask_reversal(channels, store);
  store.nfromfile = 0;
  store.ntotal = 0;
  show_table_head(channels, store);

  read_every_series(channels, store);
  channels.close(kInputChannel);
  show_counts(channels, store);
  store.nfiles = 1;

  report_common_interval(channels, store, kOutputChannel);
  channels.close(kOutputChannel);
  channels.close(kInputChannel);
  show_end_of_run(channels, store);
  channels.stop(" ");
}

}  // namespace

int run_ringmend(Terminal& terminal, FileSystem& files, const ConsoleWindow& window) {
  Channels channels(terminal, files, window);
  // The blocks are nested because fail throws from inside the bad_alloc handler, and a catch
  // standing beside that handler would not receive it.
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
