#include "driver/fronts/dialogue_run.h"

#include <string>

#include "driver/fronts/dialogue.h"
#include "driver/redating/redating_work.h"
#include "driver/run/file_run.h"

namespace driver {

using namespace recordio;

namespace {

// The dialogue as a front of the file run: it asks for the file, then for the
// settings, and ends the run with its own lines and the stop.
class DialogueFront : public RunFront {
 public:
  RunFiles name_files(Channels& channels) override {
    show_banner(channels);
    inname_ = ask_file_name(channels);
    outname_ = output_name_for(inname_);
    return {std::string(view(inname_)), {std::string(view(outname_)), {}, {}}};
  }

  bool input_found(Channels& channels, const RunFiles&) override {
    if (!channels.exists(view(inname_))) end_for_missing_file(channels, inname_);
    return true;
  }

  void refuse_output(Channels& channels, const RunFiles&, std::string_view) override {
    end_for_overwrite(channels, outname_);
  }

  SettledRun settle(Channels& channels, const RunFiles&) override {
    show_input_file(channels, inname_);
    SettledRun settled;
    const int32_t kind = ask_kind(channels);
    settled.settings.kind = decadal::SeriesKind::from_answer(kind);
    settled.state.new_years = ask_new_years(channels);
    settled.settings.reverse = ask_reversal(channels);
    show_table_head(channels, kind == 1);
    return settled;
  }

  void input_read(Channels& channels, const RunCounts& counts) override { show_counts(channels, counts); }

  void files_written(Channels& channels, const RunCounts& counts) override {
    show_end_of_run(channels, counts);
    channels.stop(" ");
  }

 private:
  FixedText<40> inname_;   // the input file name as typed
  FixedText<40> outname_;  // the output file name built from it
};

int run_on_tables(Terminal& terminal, FileSystem& files, const ConsoleWindow& window, SeriesTables* tables) {
  Channels channels(terminal, files, window);
  DialogueFront front;
  RedatingWork work(front);
  return FileRun(channels, files, front, work, tables).run().status;
}

}  // namespace

int run_dialogue(Terminal& terminal, FileSystem& files, const ConsoleWindow& window) {
  return run_on_tables(terminal, files, window, nullptr);
}

int run_dialogue(Terminal& terminal, FileSystem& files, SeriesTables& tables) {
  return run_on_tables(terminal, files, shared_console(), &tables);
}

}  // namespace driver
