#pragma once
// Batch runs take their files on several threads, while what they give out
// is exactly what one thread taking the files in turn would give: each task
// hands over its deeds (a line said, a file ended), held until every earlier
// task has had all of its own done, and then done in the order given. The
// task whose turn it is has its deeds done at once, so that its lines appear
// as they are made.

#include <cstddef>
#include <functional>
#include <vector>

namespace driver {

// What one task gives out, a deed at a time.
class TaskOutput {
 public:
  virtual ~TaskOutput() = default;
  // Does `deed` now when the task's turn has come, or else when it comes,
  // after every deed given before it. No two deeds of any tasks are done at
  // once.
  virtual void give(std::function<void()> deed) = 0;
};

// One file's work: `k` is its place in the order, `output` its own. Gives
// the status of the file.
using FileTask = std::function<int(size_t k, TaskOutput& output)>;

// The most threads a batch run takes: a file run has at most four new files
// under way at once, each in a slot of the interrupt cleanup, and a slot
// that is missing would fail a file that one thread writes.
inline constexpr unsigned kMostJobs = 64;

// The threads a batch run takes when none are asked for: one a core, at
// most kMostJobs.
unsigned default_jobs();

// Runs task k for k = 0 .. count - 1 on up to `jobs` threads (kMostJobs at
// most) and gives their statuses in order. With one job (or none) every task
// runs on the calling thread in turn, its deeds done as it gives them. An
// exception out of task k comes out of here as it would with one thread:
// after every deed of tasks 0 .. k is done, and without a deed of any later
// task (those already under way run to their end unseen; no further one
// starts).
std::vector<int> run_in_file_order(size_t count, unsigned jobs, const FileTask& task);

}  // namespace driver
