#pragma once
// A file named in full, run with everything known beforehand, as batch use
// runs its files, the years table and the master: the front that says its
// problems under its name, and what is said when its run ends.

#include <string>
#include <string_view>
#include <vector>

#include "driver/base/batch_messages.h"
#include "driver/run/file_run.h"
#include "recordio/file_system.h"

namespace driver {

// One file of the command line as a front of the file run: everything is
// known beforehand, and a problem is said under the file's name.
class BatchFileFront : public RunFront {
 public:
  BatchFileFront(const std::string& input, OutputNames outputs, RunSettings settings, recordio::FileSystem& files,
                 FileConsole& console)
      : input_(input), outputs_(std::move(outputs)), settings_(settings), files_(files), console_(console) {}

  RunFiles name_files(recordio::Channels&) override { return {input_, outputs_, recordio::FileNames::as_given}; }
  bool input_found(recordio::Channels&, const RunFiles&) override;
  void refuse_output(recordio::Channels&, const RunFiles&, std::string_view output) override;
  RunSettings settle(recordio::Channels&, const RunFiles&) override { return settings_; }

 protected:
  const std::string& input() const { return input_; }
  FileConsole& console() { return console_; }

 private:
  const std::string& input_;
  OutputNames outputs_;
  RunSettings settings_;
  recordio::FileSystem& files_;
  FileConsole& console_;
};

// How one file of the command line came out.
struct BatchFileEnd {
  RunEnding ending;
  RunFiles files;
  RunCounts counts;
  std::vector<std::string> written;  // the outputs that took their names
  // Read to its end, with series in it, and every output written.
  bool succeeded = false;
};

// Runs the file `input` with `front` and `work`, its outputs written whole
// (see WholeOutputs): they take their names when the run ends well, or by a
// stop of the reading (each one then said to hold only what was written
// before it), and go otherwise; each output not written is named. A file
// without series says `no_series`.
BatchFileEnd run_batch_file(const std::string& input, recordio::FileSystem& files, FileConsole& console,
                            RunFront& front, SeriesWork& work, std::string_view no_series = "no series read");

}  // namespace driver
