// Files in and out: a file read into series, series written as a file's
// bytes, files checked.
#include <cpp11.hpp>
#include <string>
#include <vector>

#include "glue.h"
#include "unfused.h"

using namespace cpp11::literals;

namespace {

std::string end_word(ringmend::ReadEnd end) {
  switch (end) {
    case ringmend::ReadEnd::unreadable:
      return "unreadable";
    case ringmend::ReadEnd::stopped:
      return "stopped";
    case ringmend::ReadEnd::failed:
      return "failed";
    case ringmend::ReadEnd::read:
      break;
  }
  return "read";
}

}  // namespace

// The series of the file `path` as `kind` gives them (0: by its name).
[[cpp11::register]] cpp11::list rm_read(std::string path, int kind) {
  const ringmend::FileReading read = kind == 0 ? ringmend::read_file(path)
                                               : ringmend::read_file(path, glue::kind_of(kind));
  return cpp11::writable::list({"kind"_nm = glue::kind_code(read.kind), "set"_nm = glue::set_of(read.series, read.kind),
                                "findings"_nm = glue::findings_of({path}, {read.findings}),
                                "end"_nm = end_word(read.end), "problem"_nm = glue::native(read.problem())});
}

// The bytes of the series of `set` written as a file of `kind`, or the
// problem that stops them.
[[cpp11::register]] cpp11::list rm_write(cpp11::list set, int kind) {
  const ringmend::Kind k = glue::kind_of(kind);
  const ringmend::Written written = ringmend::write_series(glue::series_of(set, k), k);
  cpp11::writable::raws bytes(static_cast<R_xlen_t>(written.bytes.size()));
  for (size_t i = 0; i < written.bytes.size(); ++i)
    bytes[static_cast<R_xlen_t>(i)] = static_cast<uint8_t>(written.bytes[i]);
  return cpp11::writable::list({"bytes"_nm = bytes, "said"_nm = glue::native_strings(written.said),
                                "problem"_nm = glue::native(written.problem)});
}

// The findings of every file, as --check gives them, and the series read of each.
[[cpp11::register]] cpp11::list rm_check(cpp11::strings paths, int kind) {
  std::vector<std::string> files;
  std::vector<std::vector<ringmend::Finding>> findings;
  cpp11::writable::integers series;
  for (const auto& path : paths) {
    const std::string name(path);
    const ringmend::CheckedFile checked = kind == 0 ? ringmend::check_file(name)
                                                    : ringmend::check_file(name, glue::kind_of(kind));
    files.push_back(name);
    findings.push_back(checked.findings);
    series.push_back(checked.series);
  }
  return cpp11::writable::list({"findings"_nm = glue::findings_of(files, findings), "series"_nm = series});
}

// The present year, after which no tree grew.
[[cpp11::register]] int rm_present_year() { return ringmend::present_year(); }
