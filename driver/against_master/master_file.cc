#include "driver/against_master/master_file.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace driver {

using namespace recordio;

namespace {

std::string no_series_message(decadal::SeriesKind kind) {
  return kind == decadal::SeriesKind::chronology
             ? "no series read as a chronology (--master-kind rrw reads measurements)"
             : "no series read as measurements (--master-kind crn reads a chronology)";
}

// What the reading said, held until it is known whether it is worth saying.
class HeldMessages : public Messages {
 public:
  void say(std::string_view subject, std::string_view message) override { held_.emplace_back(subject, message); }
  void say(std::string_view message) override { held_.emplace_back(std::nullopt, message); }
  // Every message but those that are `left_out`.
  void give_out(Messages& messages, std::string_view left_out = {}) const {
    for (const auto& [subject, message] : held_) {
      if (!left_out.empty() && message == left_out) continue;
      if (subject) messages.say(*subject, message);
      else messages.say(message);
    }
  }

 private:
  std::vector<std::pair<std::optional<std::string>, std::string>> held_;
};

// What the reading of a chronology found that tells why it gave none.
class ChronologyFindings : public decadal::ReadListener {
 public:
  void found(const decadal::Finding& finding) override {
    if (&finding.kind == &decadal::finding::no_end_marker) open_at_the_end = std::string(finding.series);
    // A line of measurements read as one of a chronology carries another year.
    if (&finding.kind == &decadal::finding::out_of_sequence || &finding.kind == &decadal::finding::too_many_values)
      runs_on = true;
  }
  std::optional<std::string> open_at_the_end;  // the chronology the file ended inside
  bool runs_on = false;                        // lines out of sequence, or over 5000 values
};

// A chronology master. When it gives none, the reading tells more than
// that: a file of measurements reads as one chronology that runs on past
// 5000 values or without an end, which says nothing of what is wrong; and a
// chronology without its closing line is dropped at the end of the file.
std::optional<std::vector<FileSeries>> read_chronology(const std::string& name, FileSystem& files, Messages& messages) {
  HeldMessages held;
  ChronologyFindings found;
  const std::string no_series = no_series_message(decadal::SeriesKind::chronology);
  auto series = read_file_series(name, decadal::SeriesKind::chronology, true, files, held, no_series, &found);
  if (series) {
    held.give_out(messages);
    return series;
  }
  NoMessages unsaid;
  if (found.runs_on && read_file_series(name, decadal::SeriesKind::measurement, false, files, unsaid)) {
    messages.say(name, "it reads as measurements, not as a chronology: try --master-kind rrw");
  } else if (found.open_at_the_end) {
    held.give_out(messages, no_series);
    messages.say(name, "the chronology " + *found.open_at_the_end +
                           " has no closing line (9990 after its last value): the file ends inside it, and it was "
                           "dropped");
  } else {
    held.give_out(messages);
  }
  return std::nullopt;
}

}  // namespace

std::optional<MasterFile> read_master_file(const std::string& name, decadal::SeriesKind kind, FileSystem& files,
                                           Messages& messages) {
  MasterFile master{name, kind, {}};
  auto series = kind == decadal::SeriesKind::chronology
                    ? read_chronology(name, files, messages)
                    : read_file_series(name, kind, true, files, messages, no_series_message(kind));
  if (!series) return std::nullopt;
  master.series = std::move(*series);
  return master;
}

}  // namespace driver
