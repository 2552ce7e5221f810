#pragma once
// A file named in full, run with everything known beforehand, as batch use
// runs its files, the years table and the master: the front that says its
// problems under its name, and what is said when its run ends.

#include <optional>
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
  BatchFileFront(const std::string& input, OutputNames outputs, SettledRun settled, recordio::FileSystem& files,
                 FileConsole& console)
      : input_(input), outputs_(std::move(outputs)), settled_(std::move(settled)), files_(files), console_(console) {}

  RunFiles name_files(recordio::Channels&) override { return {input_, outputs_, recordio::FileNames::as_given}; }
  bool input_found(recordio::Channels&, const RunFiles&) override;
  void refuse_output(recordio::Channels&, const RunFiles&, std::string_view output) override;
  SettledRun settle(recordio::Channels&, const RunFiles&) override { return settled_; }
  void input_read(recordio::Channels&, const RunCounts&) override { read_whole_ = true; }

  const OutputNames& outputs() const { return outputs_; }
  // What the file says when its run ends before every series was read: the
  // tables that its run applies to each series were not applied to all.
  void name_unapplied_tables(std::optional<std::string> note) { unapplied_tables_ = std::move(note); }
  // The input was opened but not read to its end.
  bool read_in_part() const { return opened_ && !read_whole_; }
  // That the file was not written, after the tables not applied to it.
  std::string not_written() const;
  // Why the run refused to go on, said last, before the file is named as not
  // written; none when it did not.
  const std::optional<std::string>& refusal() const { return refusal_; }

 protected:
  const std::string& input() const { return input_; }
  FileConsole& console() { return console_; }
  void refuse_file(std::string why) { refusal_ = std::move(why); }

 private:
  const std::string& input_;
  OutputNames outputs_;
  SettledRun settled_;
  recordio::FileSystem& files_;
  FileConsole& console_;
  std::optional<std::string> refusal_;
  std::optional<std::string> unapplied_tables_;
  bool opened_ = false;
  bool read_whole_ = false;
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
// (see WholeOutputs): they take their names only when the whole file was read
// and gave series; otherwise every one goes and the older files of their
// names stay as they were. A file that fails says last why, and that it was
// not written (`no_series` when it gave no series); an output that failed is
// named with the system's reason before that.
BatchFileEnd run_batch_file(const std::string& input, recordio::FileSystem& files, FileConsole& console,
                            BatchFileFront& front, SeriesWork& work, std::string_view no_series = "no series read");

}  // namespace driver
