#include "driver/batch_run.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "driver/batch_console.h"
#include "driver/file_run.h"
#include "driver/output_name.h"
#include "driver/spans_plot.h"
#include "driver/years_table.h"
#include "recordio/channels.h"

namespace driver {

using namespace recordio;

namespace {

constexpr int32_t kTableChannel = 13;
constexpr int32_t kReportChannel = 16;
constexpr int32_t kPlotChannel = 17;
constexpr int32_t kEchoChannel = 18;

const Layout kTextLine = layout(text());

// Runs `work` on a channel table of its own whose console is `console`. A
// stop or a failure report inside it ends only this work, as a failure.
bool on_own_channels(Terminal& console, FileSystem& files, const std::function<bool(Channels&)>& work) {
  Channels channels(console, files);
  try {
    try {
      return work(channels);
    } catch (const std::bad_alloc&) {
      channels.fail(Result::failure("Not enough memory", FailureKind::system), "ALLOCATE", kConsole);
    }
  } catch (const RunEnd&) {
  }
  return false;
}

void print(std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); }

std::optional<YearsTable> load_years_table(const std::string& name, FileSystem& files) {
  FileMessages messages(name);
  YearsTable table;
  const bool loaded = on_own_channels(messages, files, [&](Channels& channels) {
    if (!channels.exists(name)) {
      messages.say("no such file");
      return false;
    }
    channels.open(kTableChannel, name, OpenStatus::old_file);
    bool readable = true;
    std::string_view line;
    for (int32_t number = 1; channels.read_line(kTableChannel, line, kEndBranch) == Outcome::completed; ++number) {
      if (const auto error = table.add_line(number, line)) {
        messages.say(*error);
        readable = false;
      }
    }
    channels.close(kTableChannel);
    return readable;
  });
  if (!loaded) return std::nullopt;
  return table;
}

// The files a run writes, named after its whole input name: unlike the
// dialogue's, a name here comes whole from the command line, blanks and all.
struct OutputNames {
  std::string output;
  std::string report;
  std::string plot;
};

OutputNames output_names(const std::string& input) {
  return {input + std::string(kOutputSuffix), input + "_report.txt", input + "_spans.svg"};
}

class FileRun {
 public:
  FileRun(const BatchOptions& options, YearsTable* table, const std::string& input, FileSystem& files, EchoLines& echo)
      : options_(options),
        table_(table),
        input_(input),
        names_(output_names(input)),
        files_(files),
        messages_(input),
        echo_(echo) {}

  // True when the file was read and everything asked of it written.
  bool run() {
    const bool done = on_own_channels(messages_, files_, [this](Channels& channels) { return write_all(channels); });
    if (!done && output_open_) messages_.say(names_.output + " holds only what was written before the stop");
    if (done && options_.verbosity != Verbosity::quiet) print(summary_line());
    return done;
  }

 private:
  bool write_all(Channels& channels) {
    if (!open_files(channels)) return false;
    const std::unique_ptr<SeriesStore> store = make_series_store();
    prepare(*store);
    read_every_series(channels, *store, echo_channel_,
                      [this](SeriesStore& s, int32_t t) { give_new_last_year(s, t); });
    channels.close(kInputChannel);
    store->nfiles = 1;
    series_ = store->nfromfile;

    const auto summary = report(channels, *store);
    channels.close(kOutputChannel);
    output_open_ = false;
    if (options_.plot) write_plot(channels, summary);
    channels.close(kEchoChannel);
    return true;
  }

  // The input, the output and, when asked for, the echo lines; false when
  // the input is missing or would be written over.
  bool open_files(Channels& channels) {
    if (!channels.exists(input_)) {
      messages_.say("no such file");
      return false;
    }
    channels.open(kInputChannel, input_, OpenStatus::old_file);
    if (refuses_to_overwrite_input()) return false;
    channels.open(kOutputChannel, names_.output, OpenStatus::unknown);
    output_open_ = true;
    if (options_.verbosity == Verbosity::verbose) {
      channels.attach(kEchoChannel, std::make_unique<ConsoleChannel>(echo_));
      echo_channel_ = kEchoChannel;
    }
    return true;
  }

  bool refuses_to_overwrite_input() {
    std::vector<const std::string*> written = {&names_.output};
    if (options_.report == ReportPlace::separate) written.push_back(&names_.report);
    if (options_.plot) written.push_back(&names_.plot);
    for (const std::string* name : written) {
      if (names_same_file(files_, input_, *name)) {
        messages_.say("output file " + *name + " would overwrite the input file");
        return true;
      }
    }
    return false;
  }

  void prepare(SeriesStore& store) const {
    store.kind = options_.kind.value_or(kind_for_name(input_));
    store.rmode = make_text<2>(store.kind == 2 ? "ir" : "mr");
    store.autolyom = true;  // the new years are known: nothing is asked
    store.reverse = options_.reverse;
    store.nfromfile = 0;
    store.ntotal = 0;
  }

  // Sets the new last year of slot t as the dialogue's answer would.
  void give_new_last_year(SeriesStore& store, int32_t t) {
    const int32_t count = store.nval[t];
    const int32_t present_last = wrap_sub(wrap_add(store.fyom[t], count), 1);
    switch (options_.years_from) {
      case YearsFrom::last_year:
        store.newlyom = options_.years;
        break;
      case YearsFrom::shift:
        store.newlyom = wrap_add(present_last, options_.years);
        break;
      case YearsFrom::table:
        store.newlyom = table_->year_for(view(store.id[t])).value_or(present_last);
        break;
    }
    if (options_.plot) {
      spans_.push_back({std::string(trim_trailing(view(store.id[t]))), count, store.fyom[t],
                        wrap_add(wrap_sub(store.newlyom, count), 1)});
    }
  }

  std::optional<stats::CommonIntervalSummary> report(Channels& channels, const SeriesStore& store) {
    switch (options_.report) {
      case ReportPlace::end:
        return report_common_interval(channels, store, kOutputChannel);
      case ReportPlace::separate: {
        // Opened even when the report is skipped, so that no older report stays beside the new output.
        channels.open(kReportChannel, names_.report, OpenStatus::unknown);
        const auto summary = report_common_interval(channels, store, kReportChannel);
        channels.close(kReportChannel);
        return summary;
      }
      case ReportPlace::none:
        break;
    }
    if (!options_.plot) return std::nullopt;
    return report_common_interval(channels, store, std::nullopt);
  }

  void write_plot(Channels& channels, const std::optional<stats::CommonIntervalSummary>& summary) {
    std::optional<PlotInterval> interval;
    if (summary && summary->readable && summary->best.rings > 0) {
      interval = PlotInterval{summary->best.first_year, summary->best.last_year, summary->best.series};
    }
    const std::string svg = spans_svg(input_, spans_, interval);
    channels.open(kPlotChannel, names_.plot, OpenStatus::unknown);
    for (size_t start = 0; start < svg.size();) {
      const size_t end = svg.find('\n', start);
      channels.write(kPlotChannel, kTextLine, {std::string_view(svg).substr(start, end - start)});
      start = end + 1;
    }
    channels.close(kPlotChannel);
  }

  std::string summary_line() const {
    std::string line = input_ + ": " + std::to_string(series_) + " series written to " + names_.output;
    if (options_.report == ReportPlace::separate) line += ", report to " + names_.report;
    if (options_.plot) line += ", plot to " + names_.plot;
    return line + "\n";
  }

  const BatchOptions& options_;
  YearsTable* table_;
  const std::string& input_;
  const OutputNames names_;
  FileSystem& files_;
  FileMessages messages_;
  EchoLines& echo_;
  bool output_open_ = false;
  std::optional<int32_t> echo_channel_;
  int32_t series_ = 0;
  std::vector<SeriesSpan> spans_;
};

}  // namespace

int run_batch(const BatchOptions& options, FileSystem& files) {
  std::optional<YearsTable> table;
  if (options.years_from == YearsFrom::table) {
    table = load_years_table(options.years_table, files);
    if (!table) return 1;
  }
  EchoLines echo(stdout);
  bool all_written = true;
  for (const std::string& file : options.files) {
    FileRun run(options, table ? &*table : nullptr, file, files, echo);
    all_written = run.run() && all_written;
    std::fflush(stdout);
  }
  if (table) {
    FileMessages messages(options.years_table);
    for (const YearsTable::Entry* entry : table->unmatched()) {
      messages.say("line " + std::to_string(entry->line) + ": no series named " + entry->id);
      all_written = false;
    }
  }
  return all_written ? 0 : 1;
}

int run_command_line(std::span<const std::string_view> arguments, FileSystem& files) {
  const CommandLine line = parse_command_line(arguments);
  switch (line.action) {
    case CommandLine::Action::help:
      print(help_text());
      return 0;
    case CommandLine::Action::version:
      print(version_text());
      return 0;
    case CommandLine::Action::usage_error:
      std::fprintf(stderr, "ringmend: %s\n%s\n", line.error.c_str(), std::string(kHelpHint).c_str());
      return 2;
    case CommandLine::Action::run:
      break;
  }
  return run_batch(line.options, files);
}

}  // namespace driver
