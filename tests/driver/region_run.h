#pragma once
// What the runs of dating, of mending and of the change log share: a whole
// run of the command line on a file system in memory, the region's files
// with a site's series cut out of its trees, and a tree measured with one
// ring missing or false.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dating/placement.h"
#include "driver/batch/run_report.h"
#include "support/memory_file_system.h"

namespace driver_testing {

struct RunResult {
  int status = -1;
  std::string shown;
  std::string messages;
};

// Runs the command line on `files`; what dating found in each file goes to
// `dated` when given.
RunResult run(testing_support::MemoryFileSystem& files, const std::vector<std::string>& arguments,
              std::vector<std::pair<std::string, driver::DatedFile>>* dated = nullptr);

// The values of `attribute` of every element of an SVG of class `cls`, in
// their order (the class is an element's first attribute).
std::vector<std::string> svg_attributes(const std::string& svg, const std::string& cls, const std::string& attribute);

// The lines of `text`, without their line ends.
std::vector<std::string> lines_of(const std::string& text);

// The region's chronology over 1000-1699, whose years 1500-1599 repeat
// 1300-1399: a series of those years fits two places.
std::string repeating_chronology();

struct SiteSeries {
  std::string id;
  int32_t shown_first;  // in the file
  std::vector<double> widths;
  dating::Verdict against_trees;
  dating::Verdict against_chronology;
  int32_t true_last;  // of a series that is dated
};

std::vector<SiteSeries> site_series();
std::string site_file();

// The region's trees (trees.rwl), its repeating chronology (repeat.crn) and
// the site (site.rwl).
testing_support::MemoryFileSystem region_files();

// A tree of 1150-1349 with its widths in whole thousandths, as a file holds
// them, and the same tree as measured with one error at 1250, its outer ring
// still at 1349.
struct PlantedError {
  const char* kind;  // of the mend that puts it right
  std::vector<double> true_widths;
  std::vector<double> measured;
  int32_t measured_first = 0;
};

std::vector<double> in_thousandths(std::vector<double> widths);
// Widths in millimetres, written in thousandths, as the reader makes them of the file.
std::vector<double> as_read(const std::vector<double>& widths);
PlantedError planted(bool missing);

}  // namespace driver_testing
