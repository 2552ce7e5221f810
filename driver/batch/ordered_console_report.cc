/*
 * Hands each file's task a console report to write to: this one when the files run in turn, a
 * fresh one over the task's own held streams otherwise.
 */
#include "driver/batch/ordered_console_report.h"

#include "driver/batch/parallel_files.h"

namespace driver {

void OrderedConsoleReport::run_begun(const RunPlan& plan) {
  // Only the address is kept, so the plan must outlive run_files.
  plan_ = &plan;
  ConsoleReport::run_begun(plan);
}

void OrderedConsoleReport::run_files(size_t count, unsigned jobs, const ReportedTask& task) {
  const unsigned threads = jobs != 0 ? jobs : default_jobs();
  run_in_file_order(count, threads, streams_, [&](size_t k, const StandardStreams& streams) {
    if (&streams.out == &streams_.out) {
      task(k, *this);  // in turn, on the streams themselves
      return 0;
    }
    ConsoleReport own(streams);
    if (plan_ != nullptr) own.run_begun(*plan_);
    task(k, own);
    return 0;
  });
}

}  // namespace driver
