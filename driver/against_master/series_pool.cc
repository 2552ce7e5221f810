/*
 * Dates series on worker threads, or on the caller's when there are none, and gives the results
 * back in the order of their slots. add() appends a slot, work() takes the one at next_, and
 * finish() waits until dated_ equals the number of slots. With workers, lock_ guards the slots'
 * list, the counters and stopping_, while the dating itself runs unlocked.
 */
#include "driver/against_master/series_pool.h"

#include <atomic>
#include <utility>

namespace driver {

namespace {

// Series that may wait for each thread: enough that none runs dry while the
// file is read, few enough that their values stay small beside the file's.
constexpr size_t kWaitingPerThread = 4;

}  // namespace

SeriesPool::SeriesPool(unsigned threads, Dating date) : date_(std::move(date)) {
  if (threads <= 1) return;
  most_waiting_ = kWaitingPerThread * threads;
  threads_.reserve(threads);
  for (unsigned k = 0; k < threads; ++k) threads_.emplace_back([this] { work(); });
}

SeriesPool::~SeriesPool() {
  {
    const std::lock_guard hold(lock_);
    // Set under the lock, so that a worker about to sleep cannot miss the change and its wake-up.
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void SeriesPool::date_slot(Slot& slot) {
  try {
    slot.dated = date_(*slot.series);
  } catch (...) {
    slot.error = std::current_exception();
  }
  slot.series.reset();  // its values are no longer needed
}

void SeriesPool::add(HeldSeries series) {
  if (threads_.empty()) {
    Slot& slot = slots_.emplace_back(Slot{std::move(series), std::nullopt, nullptr});
    date_slot(slot);
    ++dated_;
    return;
  }
  std::unique_lock hold(lock_);
  // Series being dated count as well as those waiting: four threads allow 16 undated ones.
  done_.wait(hold, [&] { return slots_.size() - dated_ < most_waiting_; });
  slots_.push_back(Slot{std::move(series), std::nullopt, nullptr});
  hold.unlock();
  wake_.notify_one();
}

void SeriesPool::work() {
  std::unique_lock hold(lock_);
  for (;;) {
    wake_.wait(hold, [&] { return stopping_ || next_ < slots_.size(); });
    if (stopping_) return;
    Slot& slot = slots_[next_++];
    hold.unlock();
    date_slot(slot);
    hold.lock();
    ++dated_;
    done_.notify_all();
  }
}

size_t SeriesPool::dated() const {
  const std::lock_guard hold(lock_);
  return dated_;
}

std::vector<dating::SeriesDating> SeriesPool::finish(const std::function<void(size_t)>& progress) {
  std::unique_lock hold(lock_);
  for (size_t told = 0;;) {
    // The second condition lets an empty pool through, whose dated_ never differs from told.
    done_.wait(hold, [&] { return dated_ != told || dated_ == slots_.size(); });
    told = dated_;
    hold.unlock();
    // Called unlocked, so the workers go on meanwhile.
    if (progress) progress(told);
    hold.lock();
    if (dated_ == slots_.size()) break;
  }
  std::vector<dating::SeriesDating> all;
  all.reserve(slots_.size());
  for (Slot& slot : slots_) {
    if (slot.error) std::rethrow_exception(slot.error);
    all.push_back(std::move(*slot.dated));
  }
  slots_.clear();
  next_ = 0;
  dated_ = 0;
  return all;
}

void each_on_threads(size_t count, unsigned threads, const std::function<void(size_t)>& each) {
  if (threads <= 1 || count <= 1) {
    for (size_t k = 0; k < count; ++k) each(k);
    return;
  }
  std::atomic<size_t> next{0};
  std::mutex lock;
  std::exception_ptr error;
  const auto work = [&] {
    for (size_t k = next++; k < count; k = next++) {
      try {
        each(k);
      } catch (...) {
        const std::lock_guard hold(lock);
        if (!error) error = std::current_exception();
        // Hands out no further index; calls already running still finish.
        next = count;
      }
    }
  };
  std::vector<std::thread> helpers;
  // The calling thread works too, so four threads and ten items need three helpers.
  for (unsigned t = 1; t < threads && t < count; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& helper : helpers) helper.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace driver
