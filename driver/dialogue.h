#pragma once
// What the run shows and asks on the console, step by step.

#include "driver/series_store.h"
#include "recordio/channels.h"

namespace driver {

void show_banner(recordio::Channels& channels);
void ask_file_name(recordio::Channels& channels, SeriesStore& store);
void show_input_file(recordio::Channels& channels, const SeriesStore& store);
void ask_kind(recordio::Channels& channels, SeriesStore& store);
void ask_lyom_mode(recordio::Channels& channels, SeriesStore& store);
void ask_reversal(recordio::Channels& channels, SeriesStore& store);
void show_table_head(recordio::Channels& channels, const SeriesStore& store);
void show_counts(recordio::Channels& channels, const SeriesStore& store);
void show_report_skipped(recordio::Channels& channels);
void show_end_of_run(recordio::Channels& channels, const SeriesStore& store);

// The two endings before anything is written: a missing input file, and an
// output name that would write over the input. Both wait for Return and stop.
[[noreturn]] void end_for_missing_file(recordio::Channels& channels, const SeriesStore& store);
[[noreturn]] void end_for_overwrite(recordio::Channels& channels, const SeriesStore& store);

}  // namespace driver
