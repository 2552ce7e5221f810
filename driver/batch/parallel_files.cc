#include "driver/batch/parallel_files.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <limits>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "recordio/interrupt_cleanup.h"

namespace driver {
namespace {

// A stretch of text written to one stream, or a flush of it.
struct HeldWrite {
  bool to_err;
  bool flush;
  std::string text;
};

// What one task writes: held until its turn, then written through.
class TaskOutput {
 public:
  void write(const StandardStreams& real, bool to_err, std::string_view text) {
    std::lock_guard hold(lock_);
    if (shown_) return stream(real, to_err).write(text);
    if (!held_.empty() && held_.back().to_err == to_err && !held_.back().flush)
      held_.back().text += text;
    else
      held_.push_back({to_err, false, std::string(text)});
  }

  void flush(const StandardStreams& real, bool to_err) {
    std::lock_guard hold(lock_);
    if (shown_) return stream(real, to_err).flush();
    held_.push_back({to_err, true, {}});
  }

  // Writes what was held; from now on the task writes through. True when
  // the task has ended, so that the next one's turn has come.
  bool show(const StandardStreams& real) {
    std::lock_guard hold(lock_);
    if (!shown_) {
      for (const HeldWrite& held : held_) held.flush ? stream(real, held.to_err).flush()
                                                      : stream(real, held.to_err).write(held.text);
      held_ = {};
      shown_ = true;
    }
    return ended_;
  }

  void end() {
    std::lock_guard hold(lock_);
    ended_ = true;
  }

 private:
  static TextStream& stream(const StandardStreams& real, bool to_err) { return to_err ? real.err : real.out; }

  std::mutex lock_;
  bool shown_ = false;
  bool ended_ = false;
  std::vector<HeldWrite> held_;
};

// One of a task's own two streams.
class TaskStream : public TextStream {
 public:
  TaskStream(TaskOutput& output, const StandardStreams& real, bool to_err)
      : output_(output), real_(real), to_err_(to_err) {}
  void write(std::string_view text) override { output_.write(real_, to_err_, text); }
  void flush() override { output_.flush(real_, to_err_); }

 private:
  TaskOutput& output_;
  const StandardStreams& real_;
  bool to_err_;
};

constexpr size_t kNone = std::numeric_limits<size_t>::max();

class OrderedRun {
 public:
  OrderedRun(size_t count, const StandardStreams& real, const FileTask& task)
      : outputs_(count), statuses_(count), real_(real), task_(task) {
    show_in_order();  // the first task writes through from its start
  }

  // Takes the next task until none is left, or none that one thread would
  // have come to.
  void work() {
    for (size_t k = next_.fetch_add(1); k < outputs_.size() && k <= failed_.load(); k = next_.fetch_add(1))
      run_task(k);
  }

  std::vector<int> statuses() {
    if (failure_) std::rethrow_exception(failure_);
    return std::move(statuses_);
  }

 private:
  void run_task(size_t k) {
    TaskStream out(outputs_[k], real_, false);
    TaskStream err(outputs_[k], real_, true);
    try {
      statuses_[k] = task_(k, {out, err});
    } catch (...) {
      failed(k, std::current_exception());
    }
    outputs_[k].end();
    show_in_order();
  }

  void failed(size_t k, std::exception_ptr failure) {
    std::lock_guard hold(order_lock_);
    if (k >= failed_.load()) return;
    failed_.store(k);
    failure_ = std::move(failure);
  }

  // Shows every task whose turn has come, up to the first that failed.
  void show_in_order() {
    std::lock_guard hold(order_lock_);
    while (shown_ < outputs_.size() && shown_ <= failed_.load() && outputs_[shown_].show(real_)) ++shown_;
  }

  std::vector<TaskOutput> outputs_;
  std::vector<int> statuses_;
  const StandardStreams& real_;
  const FileTask& task_;
  std::atomic<size_t> next_{0};
  std::atomic<size_t> failed_{kNone};  // the first task that threw
  std::mutex order_lock_;              // over shown_, failed_ and failure_ changing
  size_t shown_ = 0;                   // the tasks before it are shown whole
  std::exception_ptr failure_;
};

std::vector<int> run_in_turn(size_t count, const StandardStreams& streams, const FileTask& task) {
  std::vector<int> statuses(count);
  for (size_t k = 0; k < count; ++k) statuses[k] = task(k, streams);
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

std::vector<int> run_in_file_order(size_t count, unsigned jobs, const StandardStreams& streams, const FileTask& task) {
  const size_t threads = kThreads ? std::min<size_t>(std::min(jobs, kMostJobs), count) : 1;
  if (threads <= 1) return run_in_turn(count, streams, task);
  OrderedRun run(count, streams, task);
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
