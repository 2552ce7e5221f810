#pragma once
// The reading of a file into the library's series, through any file system:
// the program's reading of a FILE, with every series kept, every finding and
// every line it says.

#include <string>
#include <string_view>
#include <vector>

#include "dating/series_as_read.h"
#include "decadal/read_findings.h"
#include "decadal/trrw.h"
#include "recordio/file_system.h"
#include "ringmend/ringmend.h"

namespace ringmend {

// Why the values of the series `trrw` read last may not be those the file
// meant. Tabs come first: they move values to other years too, and so bring
// line years out of sequence.
Misreading misreading_of(const decadal::Trrw& trrw);

// Reads `name` from `files` as series of `kind`; `listener`, when lent, is
// told of each finding too, as the reader makes it.
FileReading read_through(recordio::FileSystem& files, const std::string& name, Kind kind,
                         decadal::ReadListener* listener = nullptr);

// What a front says of `read` under the file's name: what the reading said,
// and `no_series` for a file read to its end without any.
std::vector<std::string> said_of(const FileReading& read, std::string_view no_series = "no series read");

}  // namespace ringmend
