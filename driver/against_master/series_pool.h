#pragma once
// The series of one file dated on several threads while the file is read:
// each series is handed over as it is read and dated by the next thread
// free, and the results come back in the order the series were read, so
// that every text made of them is the one a single thread makes. With one
// thread (as on the page) each series is dated as it is handed over, on the
// thread that hands it. Only a few series wait at a time: a file's values
// are never all held at once. What is made of all of them at the end may be
// shared among the threads too.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "dating/series_dating.h"
#include "ringmend/series_fields.h"

namespace driver {

// A series as read, held until it is dated.
struct HeldSeries {
  std::string id;
  int32_t first_year = 0;
  ringmend::SeriesFields fields;
  dating::Misreading misreading = dating::Misreading::none;
  bool search_mends = true;

  dating::SeriesAsRead as_read() const { return {id, first_year, fields.widths, misreading, fields.file()}; }
};

class SeriesPool {
 public:
  using Dating = std::function<dating::SeriesDating(const HeldSeries&)>;

  // `date` is called on up to `threads` threads at once.
  SeriesPool(unsigned threads, Dating date);
  ~SeriesPool();  // stops the threads, the series still waiting undated
  SeriesPool(const SeriesPool&) = delete;
  SeriesPool& operator=(const SeriesPool&) = delete;

  // Hands a series over; waits while many wait already.
  void add(HeldSeries series);
  // The series dated so far.
  size_t dated() const;
  // Every series dated, in the order handed over, once the last is;
  // `progress` is told the number dated, on this thread, as it grows. An
  // exception of a dating comes out here, the first in that order.
  std::vector<dating::SeriesDating> finish(const std::function<void(size_t dated)>& progress);

 private:
  struct Slot {
    std::optional<HeldSeries> series;
    std::optional<dating::SeriesDating> dated;
    std::exception_ptr error;
  };

  void work();
  void date_slot(Slot& slot);

  Dating date_;
  mutable std::mutex lock_;
  std::condition_variable wake_;  // a series waits, or the pool stops
  std::condition_variable done_;  // a series is dated
  std::deque<Slot> slots_;        // in the order handed over; a deque keeps their places
  size_t next_ = 0;               // the first slot no thread has taken
  size_t dated_ = 0;
  size_t most_waiting_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// Calls `each(k)` for k = 0 .. count - 1, each once, on up to `threads`
// threads (on this one alone with one), and returns once all are done. An
// exception of one comes out here, after the others have ended.
void each_on_threads(size_t count, unsigned threads, const std::function<void(size_t)>& each);

}  // namespace driver
