#pragma once
// The texts the findings of a check (the library's, see ringmend/findings.h)
// are shown in: a line of standard output, a row of the table, and the table
// of kinds for the help.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "decadal/read_findings.h"
#include "ringmend/findings.h"

namespace driver {

// Every kind a check can find: the reader's, then the check's own.
using ringmend::check_finding_kinds;

using CheckedFinding = ringmend::Finding;

// "changes-reading" or "note".
std::string_view sort_word(decadal::FindingSort sort);

// "FILE:LINE: series ID: NAME: message", LINE and the series left out where
// there are none, with its line end.
std::string finding_line(std::string_view file, const CheckedFinding& finding);

// The table's header and one row of it: file, line, series, name, sort,
// message, each ended by a line feed. A tab or a line end inside a field is
// written as a blank, so that every row has its six fields.
std::string table_header();
std::string table_row(std::string_view file, const CheckedFinding& finding);

// The kinds as the help shows them: a name, its sort, and its meaning
// folded to the width of a console.
std::string kinds_help();

}  // namespace driver
