#pragma once
// One file's run: every step from the check of its input to the last file
// written, the same for the dialogue and the command line. Each of them is a
// front on it that names the files, says what happens when the input is
// missing or would be written over, and settles the run's settings; the run
// opens the input, reads every series of it and hands each one to its work
// (re-dating, or dating), which writes the outputs. It runs inside the one
// guard: a stop or a failure report ends it, and so does running out of
// memory, with the failure report.

#include <cstdint>
#include <string>
#include <string_view>

#include "decadal/trrw.h"
#include "driver/outputs/output_name.h"
#include "driver/run/run_settings.h"
#include "driver/run/run_state.h"
#include "driver/run/series_store.h"
#include "recordio/channels.h"
#include "ringmend/channel_numbers.h"

namespace driver {

struct RunFiles {
  std::string input;
  OutputNames outputs;
  recordio::FileNames names = recordio::FileNames::trimmed;  // how the channels take them
};

// What a front settles before the series are read: the settings, fixed for
// the run, and the state the run starts from.
struct SettledRun {
  RunSettings settings;
  RunState state;
};

class RunFront {
 public:
  virtual ~RunFront() = default;
  // The names of the run's files (the dialogue shows its banner and asks here).
  virtual RunFiles name_files(recordio::Channels& channels) = 0;
  // True when the input is there to be read; otherwise the front has said so.
  virtual bool input_found(recordio::Channels& channels, const RunFiles& files) = 0;
  // `output` would write over the input: nothing is written.
  virtual void refuse_output(recordio::Channels& channels, const RunFiles& files, std::string_view output) = 0;
  // The settings and the state, decided with the outputs open (the dialogue
  // asks here).
  virtual SettledRun settle(recordio::Channels& channels, const RunFiles& files) = 0;
  // Series `id` would be written with `year`, which no decadal file can
  // hold; the run ends without writing more.
  virtual void refuse_series(recordio::Channels&, std::string_view /*id*/, int64_t /*year*/) {}
  // A mend of the table cannot be applied, as `why` says; the run ends
  // without writing more.
  virtual void refuse_mend(recordio::Channels&, std::string_view /*why*/) {}
  // Every series has been read, before the work writes what is left.
  virtual void input_read(recordio::Channels&, const RunCounts&) {}
  // Every file has been written.
  virtual void files_written(recordio::Channels&, const RunCounts&) {}
};

// What a run does with the series it reads.
class SeriesWork {
 public:
  virtual ~SeriesWork() = default;
  // The input is open and no output would write over it.
  virtual void open_outputs(recordio::Channels& channels, const RunFiles& files) = 0;
  // The settings are settled; the series come next.
  virtual void begin(recordio::Channels&, const RunSettings&) {}
  // Series t has just been read by `trrw`, which writes it too (the unit of
  // the last marker read is the writer's); it may change the run's `state`.
  // False ends the run: the series was refused.
  virtual bool take(recordio::Channels& channels, decadal::Trrw& trrw, const RunSettings& settings, RunState& state,
                    SeriesTables& tables, int32_t t) = 0;
  // Every series has been read and the input closed: the rest is written and
  // every output closed.
  virtual void finish(recordio::Channels& channels, const RunSettings& settings, const SeriesTables& tables,
                      const RunCounts& counts) = 0;
  // True while an output is open: an end now leaves it cut.
  virtual bool output_open() const = 0;
};

struct RunEnding {
  enum How { completed, refused, stopped, failed };
  How how = completed;
  int status = 0;  // the status the stop or the failure report gave
  // An output was open when the run ended: it holds what was written.
  bool output_cut = false;
};

class FileRun {
 public:
  // Files are reached through `file_system`, the one that `channels` use.
  // The run makes its own series tables, or works on `tables` when given,
  // which it leaves as they were made however it ends.
  FileRun(recordio::Channels& channels, recordio::FileSystem& file_system, RunFront& front, SeriesWork& work,
          SeriesTables* tables = nullptr)
      : channels_(channels), file_system_(file_system), front_(front), work_(work), lent_tables_(tables) {}

  RunEnding run();

  const RunFiles& files() const { return files_; }
  const RunCounts& counts() const { return counts_; }

 private:
  RunEnding::How run_steps();
  bool open_input();
  bool read_every_series(SeriesTables& tables);

  recordio::Channels& channels_;
  recordio::FileSystem& file_system_;
  RunFront& front_;
  SeriesWork& work_;
  RunFiles files_;
  RunSettings settings_;
  RunState state_;
  RunCounts counts_;
  SeriesTables* lent_tables_;
};

}  // namespace driver
