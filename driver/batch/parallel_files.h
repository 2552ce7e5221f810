#pragma once
// Batch runs take their files on several threads, while standard output and
// standard error show exactly what one thread taking the files in turn would
// show: each task writes to streams of its own, held until every earlier task
// has shown all it wrote, and then shown in the order written, both streams
// interleaved as they were. The task whose turn it is writes straight
// through, so that its lines appear as they are made.

#include <cstddef>
#include <functional>
#include <vector>

#include "driver/base/standard_streams.h"

namespace driver {

// One file's work: `k` is its place in the order, `streams` are its own.
// Gives the status of the file.
using FileTask = std::function<int(size_t k, const StandardStreams& streams)>;

// The most threads a batch run takes: a file run has at most four new files
// under way at once, each in a slot of the interrupt cleanup, and a slot
// that is missing would fail a file that one thread writes.
inline constexpr unsigned kMostJobs = 64;

// The threads a batch run takes when none are asked for: one a core, at
// most kMostJobs.
unsigned default_jobs();

// Runs task k for k = 0 .. count - 1 on up to `jobs` threads (kMostJobs at
// most) and gives their statuses in order. With one job (or none) every task
// runs on the calling thread in turn, on `streams` themselves. An exception
// out of task k comes out of here as it would with one thread: after all
// that tasks 0 .. k wrote is shown, and without a line of any later task
// (those already under way run to their end unseen; no further one starts).
std::vector<int> run_in_file_order(size_t count, unsigned jobs, const StandardStreams& streams, const FileTask& task);

}  // namespace driver
