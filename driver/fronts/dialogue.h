#pragma once
// What the dialogue shows and asks on the console, step by step.

#include <cstdint>

#include "driver/run/new_years.h"
#include "driver/run/series_store.h"
#include "recordio/channels.h"
#include "recordio/fixed_text.h"

namespace driver {

void show_banner(recordio::Channels& channels);
// The typed input name `inname`: the first 40 characters of the answer.
recordio::FixedText<40> ask_file_name(recordio::Channels& channels);
void show_input_file(recordio::Channels& channels, const recordio::FixedText<40>& inname);
// The answer to "Measurements or Chronologies?": 1 or 2, or any other number.
int32_t ask_kind(recordio::Channels& channels);
// One year for all series, asked at once, or a year asked for each series.
NewYears ask_new_years(recordio::Channels& channels);
bool ask_reversal(recordio::Channels& channels);
void show_table_head(recordio::Channels& channels, bool measurements);
void show_counts(recordio::Channels& channels, const RunCounts& counts);
void show_end_of_run(recordio::Channels& channels, const RunCounts& counts);

// The two endings before anything is written: a missing input file, and an
// output name that would write over the input. Both wait for Return and stop.
[[noreturn]] void end_for_missing_file(recordio::Channels& channels, const recordio::FixedText<40>& inname);
[[noreturn]] void end_for_overwrite(recordio::Channels& channels, const recordio::FixedText<40>& outname);

}  // namespace driver
