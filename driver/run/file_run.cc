/*
 * Drives one input from naming its files to closing its outputs. run() puts run_steps() inside the
 * guard and turns a guarded end into a RunEnding, while run_steps() calls the front and the work
 * in a fixed order, with outputs opened before the settings are settled. The reading loop advances
 * counts_, which the front, the work and the restoring of lent tables then use.
 */
#include "driver/run/file_run.h"

#include <memory>

#include "recordio/run_guard.h"

namespace driver {

using namespace recordio;

RunEnding FileRun::run() {
  RunEnding ending;
  // Lent tables are put back however the run ends, a stop included.
  struct PutBack {
    SeriesTables* tables;
    const RunCounts& counts;
    ~PutBack() {
      if (tables != nullptr) tables->restore(counts.ntotal);
    }
  } put_back{lent_tables_, counts_};
  const std::optional<int> ended = run_guarded(channels_, [&] { ending.how = run_steps(); });
  // A guarded end leaves run_steps() before it returns a value, so the status decides: 0 is a
  // stop, anything else a failure. output_cut is filled in afterwards because this assignment
  // resets it.
  if (ended) ending = {*ended == 0 ? RunEnding::stopped : RunEnding::failed, *ended, false};
  ending.output_cut = work_.output_open();
  return ending;
}

RunEnding::How FileRun::run_steps() {
  files_ = front_.name_files(channels_);
  if (!open_input()) return RunEnding::refused;
  work_.open_outputs(channels_, files_);
  SettledRun settled = front_.settle(channels_, files_);
  settings_ = std::move(settled.settings);
  state_ = std::move(settled.state);
  work_.begin(channels_, settings_);

  std::unique_ptr<SeriesTables> own_tables;
  SeriesTables& tables = lent_tables_ != nullptr ? *lent_tables_ : *(own_tables = make_series_tables());
  counts_ = {};
  if (!read_every_series(tables)) return RunEnding::refused;
  channels_.close(ringmend::kInputChannel);
  front_.input_read(channels_, counts_);
  work_.finish(channels_, settings_, tables, counts_);
  front_.files_written(channels_, counts_);
  return RunEnding::completed;
}

// False when the input is missing or an output would write over it.
bool FileRun::open_input() {
  if (!front_.input_found(channels_, files_)) return false;
  channels_.open(ringmend::kInputChannel, files_.input, OpenStatus::old_file);
  if (const auto over = output_over_input(file_system_, files_.names, files_.input, files_.outputs)) {
    front_.refuse_output(channels_, files_, *over);
    return false;
  }
  return true;
}

// Reads every series into the tables and hands it to the work; false when
// the work refused one.
bool FileRun::read_every_series(SeriesTables& tables) {
  decadal::Trrw trrw(channels_);
  trrw.listen(settings_.findings);
  const std::string_view read_mode = settings_.kind ? settings_.kind->read_mode() : std::string_view();
  for (;;) {
    // With ntotal 0 the first series takes slot 1; from ntotal 50000 on, each takes the spare slot
    // 50001, so no index passes the arrays.
    const int32_t t = SeriesTables::slot_for(wrap_add(counts_.ntotal, 1));
    trrw.trrw(tables.slot(t, counts_.nread), ringmend::kInputChannel, read_mode);
    // The call that meets the end of input uses a slot but is not counted.
    if (counts_.nread <= 0) return true;
    if (!work_.take(channels_, trrw, settings_, state_, tables, t)) return false;
    counts_.ntotal = wrap_add(counts_.ntotal, 1);
    counts_.nfromfile = wrap_add(counts_.nfromfile, 1);
  }
}

}  // namespace driver
