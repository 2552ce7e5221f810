#pragma once
// The dialogue's run: the questions on the console, then the one file's run.

#include "recordio/console.h"
#include "recordio/console_window.h"
#include "recordio/file_system.h"

namespace driver {

// Runs the dialogue on `terminal` and the files of `files`, and gives its exit
// status: 0 for an orderly stop, recordio::kFailureStatus when the run ended
// with a failure report. A console `window` of the program's own stays open
// at the end until Return.
int run_dialogue(recordio::Terminal& terminal, recordio::FileSystem& files,
                 const recordio::ConsoleWindow& window = recordio::shared_console());

struct SeriesTables;

// The same on series tables that outlive the run, for a caller that makes
// many runs: the tables are large to make, and the run leaves them as made.
int run_dialogue(recordio::Terminal& terminal, recordio::FileSystem& files, SeriesTables& tables);

}  // namespace driver
