#pragma once
// The table of connected channels by unit number: an ordered map that
// remembers the entry found last, since statement after statement names the
// same unit and a line should not cost a tree search.

#include <cstdint>
#include <map>

namespace recordio {

template <typename Connection>
class UnitTable {
 public:
  using Map = std::map<int32_t, Connection>;
  using iterator = typename Map::iterator;

  UnitTable() = default;
  UnitTable(const UnitTable&) = delete;
  UnitTable& operator=(const UnitTable&) = delete;

  iterator find(int32_t unit) {
    if (last_ != map_.end() && last_->first == unit) return last_;
    const iterator found = map_.find(unit);
    if (found != map_.end()) last_ = found;
    return found;
  }
  // Entries stay where they are when others come and go, so only erasing
  // the one remembered forgets it.
  Connection& operator[](int32_t unit) { return map_[unit]; }
  iterator erase(iterator it) {
    if (it == last_) last_ = map_.end();
    return map_.erase(it);
  }
  void clear() {
    map_.clear();
    last_ = map_.end();
  }

  iterator begin() { return map_.begin(); }
  iterator end() { return map_.end(); }
  bool empty() const { return map_.empty(); }

 private:
  Map map_;
  iterator last_ = map_.end();
};

}  // namespace recordio
