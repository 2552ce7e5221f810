#include "driver/batch/parallel_files.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

#include "recordio/interrupt_cleanup.h"

namespace driver {
namespace {

// The deeds of a task on a thread of its own: held until its turn, then
// done as they come.
class HeldOutput : public TaskOutput {
 public:
  void give(std::function<void()> deed) override {
    std::lock_guard hold(lock_);
    if (dropped_) return;
    if (shown_) return deed();
    held_.push_back(std::move(deed));
  }

  // Does what was held; from now on the task's deeds are done at once. True
  // when the task has ended, so that the next one's turn has come. A deed
  // that throws comes out of here, and the task's later deeds are dropped,
  // as they would never have come on one thread.
  bool show() {
    std::lock_guard hold(lock_);
    if (!shown_) {
      shown_ = true;
      std::vector<std::function<void()>> held = std::move(held_);
      try {
        for (const std::function<void()>& deed : held) deed();
      } catch (...) {
        dropped_ = true;
        throw;
      }
    }
    return ended_;
  }

  void end() {
    std::lock_guard hold(lock_);
    ended_ = true;
  }

 private:
  std::mutex lock_;
  bool shown_ = false;
  bool ended_ = false;
  bool dropped_ = false;
  std::vector<std::function<void()>> held_;
};

// The deeds of a task that runs alone, in its turn.
class DoneAtOnce : public TaskOutput {
 public:
  void give(std::function<void()> deed) override { deed(); }
};

constexpr size_t kNone = std::numeric_limits<size_t>::max();

class OrderedRun {
 public:
  OrderedRun(size_t count, const FileTask& task) : outputs_(count), statuses_(count), task_(task) {
    show_in_order();  // the first task's deeds are done from its start
  }

  // Takes the next task until none is left, or none that one thread would
  // have come to.
  void work() {
    for (size_t k = next_.fetch_add(1); k < outputs_.size() && k <= failed_.load(); k = next_.fetch_add(1)) run_task(k);
  }

  std::vector<int> statuses() {
    if (failure_) std::rethrow_exception(failure_);
    return std::move(statuses_);
  }

 private:
  void run_task(size_t k) {
    try {
      statuses_[k] = task_(k, outputs_[k]);
    } catch (...) {
      failed(k, std::current_exception());
    }
    outputs_[k].end();
    show_in_order();
  }

  void failed(size_t k, std::exception_ptr failure) {
    std::lock_guard hold(order_lock_);
    keep_first_failure(k, std::move(failure));
  }

  // Under order_lock_.
  void keep_first_failure(size_t k, std::exception_ptr failure) {
    if (k >= failed_.load()) return;
    failed_.store(k);
    failure_ = std::move(failure);
  }

  // Shows every task whose turn has come, up to the first that failed. A
  // held deed that throws fails its task, as it would have on one thread.
  void show_in_order() {
    std::lock_guard hold(order_lock_);
    try {
      while (shown_ < outputs_.size() && shown_ <= failed_.load() && outputs_[shown_].show()) ++shown_;
    } catch (...) {
      keep_first_failure(shown_, std::current_exception());
    }
  }

  std::vector<HeldOutput> outputs_;
  std::vector<int> statuses_;
  const FileTask& task_;
  std::atomic<size_t> next_{0};
  std::atomic<size_t> failed_{kNone};  // the first task that threw
  std::mutex order_lock_;              // over shown_, failed_ and failure_ changing
  size_t shown_ = 0;                   // the tasks before it are shown whole
  std::exception_ptr failure_;
};

std::vector<int> run_in_turn(size_t count, const FileTask& task) {
  DoneAtOnce output;
  std::vector<int> statuses(count);
  for (size_t k = 0; k < count; ++k) statuses[k] = task(k, output);
  return statuses;
}

}  // namespace

static_assert(kMostJobs * 4 <= recordio::kInterruptSlots);

// The page in the browser is built without threads: it takes its files in turn.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
constexpr bool kThreads = false;
#else
constexpr bool kThreads = true;
#endif

unsigned default_jobs() { return kThreads ? std::clamp(std::thread::hardware_concurrency(), 1u, kMostJobs) : 1u; }

std::vector<int> run_in_file_order(size_t count, unsigned jobs, const FileTask& task) {
  const size_t threads = kThreads ? std::min<size_t>(std::min(jobs, kMostJobs), count) : 1;
  if (threads <= 1) return run_in_turn(count, task);
  OrderedRun run(count, task);
  std::vector<std::thread> workers;
  for (size_t k = 0; k < threads; ++k) {
    try {
      workers.emplace_back([&run] {
        recordio::leave_interrupts_to_other_threads();
        run.work();
      });
    } catch (const std::system_error&) {
      break;  // the threads there are take every task
    }
  }
  // This thread waits, and so takes the interrupts; should the system give
  // no thread at all, it works alone.
  if (workers.empty()) run.work();
  for (std::thread& worker : workers) worker.join();
  return run.statuses();
}

}  // namespace driver
