#include "web/run_records.h"

#include <emscripten/emscripten.h>

namespace web {

using namespace driver;

namespace {

// Reading reports its progress to the page after each of these many bytes.
constexpr uint64_t kProgressStep = 1 << 22;

EM_JS(void, report_read_progress, (const char* name, double bytes_read), {
  if (Module["onReadProgress"]) Module["onReadProgress"](UTF8ToString(name), bytes_read);
});

EM_JS(void, report_series_progress, (const char* name, double done, double total), {
  if (Module["onSeriesProgress"]) Module["onSeriesProgress"](UTF8ToString(name), done, total);
});

// How the bytes of a text reach the page: as UTF-8, or one character a byte.
enum class Bytes { utf8, one_char_each };

void append_json(std::string& json, std::string_view text, Bytes bytes = Bytes::utf8) {
  static constexpr char kHex[] = "0123456789abcdef";
  json += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      json.append(1, '\\').append(1, c);
    } else if (byte < 0x20 || (byte >= 0x80 && bytes == Bytes::one_char_each)) {
      json.append("\\u00").append(1, kHex[byte >> 4]).append(1, kHex[byte & 15]);
    } else {
      json += c;
    }
  }
  json += '"';
}

template <typename Items, typename Append>
void append_list(std::string& json, const Items& items, Append append) {
  json += '[';
  bool first = true;
  for (const auto& item : items) {
    if (!first) json += ',';
    first = false;
    append(item);
  }
  json += ']';
}

void append_strings(std::string& json, const std::vector<std::string>& texts) {
  append_list(json, texts, [&](const std::string& text) { append_json(json, text); });
}

// What dating found in a file: its years table and its table of mends, how
// many it dated and how many it would mend, its placements.
void append_dating(std::string& json, const PlannedFile& file, const DatedFile& dating) {
  json += ",\"dating\":{\"dates\":";
  append_json(json, file.outputs.output);
  json += ",\"mends\":";
  append_json(json, file.outputs.mends);
  json += ",\"dated\":" + std::to_string(dating.dated) + ",\"mended\":" + std::to_string(dating.mended) + ",\"rows\":";
  append_list(json, dating.placement_rows, [&](const PlacementRow& row) {
    json += "{\"verdict\":";
    append_json(json, verdict_words(row.verdict));
    json += std::string(",\"mended\":") + (row.mended ? "true" : "false");
    json += ",\"cells\":";
    append_list(json, row.cells, [&](const std::string& cell) { append_json(json, cell, Bytes::one_char_each); });
    json += ",\"looks\":";
    append_list(json, row.looks, [&](const std::string& look) { append_json(json, look, Bytes::one_char_each); });
    json += '}';
  });
  json += '}';
}

// Each line of `text`, ended by a line feed or by its end.
std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  return lines;
}

}  // namespace

void RunRecords::say(std::string_view subject, std::string_view message) {
  ConsoleReport::say(subject, message);
  said(subject, std::string(subject) + ": " + std::string(message));
}

void RunRecords::say(std::string_view message) {
  ConsoleReport::say(message);
  said({}, message);
}

void RunRecords::said(std::string_view subject, std::string_view text) {
  for (std::string& line : lines_of("ringmend: " + std::string(text)))
    said_.push_back({std::string(subject), std::move(line)});
}

void RunRecords::run_begun(const RunPlan& plan) {
  ConsoleReport::run_begun(plan);
  files_.assign(plan.files.size(), File{});
}

void RunRecords::file_said(const PlannedFile& file, std::string_view message) {
  ConsoleReport::file_said(file, message);
  files_[file.place].messages.push_back("ringmend: " + file.input + ": " + std::string(message));
}

void RunRecords::shown(const PlannedFile& file, std::string_view text) {
  ConsoleReport::shown(file, text);
  std::vector<std::string>& shown = files_[file.place].shown;
  for (std::string& line : lines_of(text)) shown.push_back(std::move(line));
}

void RunRecords::file_ended(const FileOutcome& outcome) {
  ConsoleReport::file_ended(outcome);
  std::string& json = files_[outcome.file.place].ending;
  json = "\"place\":" + std::to_string(outcome.file.place) + ",\"input\":";
  append_json(json, outcome.file.input);
  json += ",\"ended\":";
  append_json(json, file_end_words(outcome.end));
  json += ",\"outputs\":";
  append_strings(json, outcome.written);
  json += ",\"series\":" + std::to_string(outcome.counts.nfromfile);
  if (outcome.dating) append_dating(json, outcome.file, *outcome.dating);
}

uint64_t RunRecords::progress_step() const { return kProgressStep; }

void RunRecords::read_progress(std::string_view name, uint64_t bytes_read) {
  report_read_progress(std::string(name).c_str(), static_cast<double>(bytes_read));
}

// Told at each whole percent, and at the last series: no more than a hundred
// messages a file, however many series it holds.
void RunRecords::series_progress(const PlannedFile& file, int64_t done, int64_t total) {
  if (done != total && done * 100 / total == (done - 1) * 100 / total) return;
  report_series_progress(file.input.c_str(), static_cast<double>(done), static_cast<double>(total));
}

std::string RunRecords::json() const {
  std::string json = "{\"said\":";
  append_list(json, said_, [&](const Said& said) {
    json += "{\"subject\":";
    append_json(json, said.subject);
    json += ",\"line\":";
    append_json(json, said.line);
    json += '}';
  });
  json += ",\"files\":";
  // A file of a run that stopped short has no ending, and is left out.
  std::vector<const File*> ended;
  for (const File& file : files_)
    if (!file.ending.empty()) ended.push_back(&file);
  append_list(json, ended, [&](const File* file) {
    json += '{' + file->ending + ",\"messages\":";
    append_strings(json, file->messages);
    json += ",\"shown\":";
    append_strings(json, file->shown);
    json += '}';
  });
  return json + '}';
}

}  // namespace web
