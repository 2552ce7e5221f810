/*
 * Lets a statement mix single items and array runs in one flat list that a layout walk serves
 * element by element. A value or target carries a type tag and an element count beside its data,
 * and the accessors do not check the tag, so callers look at type() first, as the reader and the
 * writer do. Runs, texts and targets are only referred to and must outlive the list. The cursor
 * hides the bounds between items from its users.
 */
#pragma once
// The items a statement writes (values) or fills (targets): single integers,
// reals and fixed-length texts, or runs of array elements taken in order.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace recordio {

enum class ItemType : uint8_t { integer, real, text };

class Value {
 public:
  Value(int32_t v) : type_(ItemType::integer), count_(1) { scalar_.i = v; }
  Value(int64_t v) : type_(ItemType::integer), count_(1) { scalar_.i = v; }
  Value(float v) : type_(ItemType::real), count_(1) { scalar_.f = v; }
  Value(std::string_view v) : type_(ItemType::text), count_(1), text_(v) {}
  Value(const char* v) : Value(std::string_view(v)) {}
  template <size_t N>
  Value(const std::array<char, N>& v) : Value(std::string_view(v.data(), N)) {}

  static Value integers(std::span<const int32_t> run) { return Value(ItemType::integer, run.data(), run.size()); }

  ItemType type() const { return type_; }
  size_t count() const { return count_; }
  // A null run_ marks a single integer, whose scalar is given whatever k is; a run is indexed
  // without a bounds check, so k must stay below count().
  int64_t integer_at(size_t k) const { return run_ ? static_cast<const int32_t*>(run_)[k] : scalar_.i; }
  float real() const { return scalar_.f; }
  std::string_view text() const { return text_; }

 private:
  Value(ItemType type, const void* run, size_t count) : type_(type), count_(count), run_(run) {}

  ItemType type_;
  size_t count_;
  union {
    int64_t i;
    float f;
  } scalar_{};
  const void* run_ = nullptr;
  std::string_view text_;
};

class Target {
 public:
  Target(int32_t& v) : type_(ItemType::integer), data_(&v), count_(1) {}
  Target(float& v) : type_(ItemType::real), data_(&v), count_(1) {}
  // The whole array counts as one element, so a single text field fills all N characters.
  template <size_t N>
  Target(std::array<char, N>& v) : type_(ItemType::text), data_(v.data()), count_(1), text_length_(N) {}

  static Target integers(std::span<int32_t> run) { return Target(ItemType::integer, run.data(), run.size(), 0); }
  static Target reals(std::span<float> run) { return Target(ItemType::real, run.data(), run.size(), 0); }

  ItemType type() const { return type_; }
  size_t count() const { return count_; }
  int32_t& integer_at(size_t k) const { return static_cast<int32_t*>(data_)[k]; }
  float& real_at(size_t k) const { return static_cast<float*>(data_)[k]; }
  std::span<char> text() const { return {static_cast<char*>(data_), text_length_}; }

 private:
  Target(ItemType type, void* data, size_t count, size_t text_length)
      : type_(type), data_(data), count_(count), text_length_(text_length) {}

  ItemType type_;
  void* data_;
  size_t count_;
  size_t text_length_ = 0;
};

// Walks a list of items one element at a time, runs included.
template <typename Item>
class ItemCursor {
 public:
  explicit ItemCursor(std::span<const Item> items) : next_(items.data()), end_(items.data() + items.size()) {
    // Leading empty runs are passed at once, so done() already holds for a list of nothing but
    // empty runs.
    settle();
  }

  bool done() const { return next_ == end_; }
  const Item& item() const { return *next_; }
  size_t element() const { return element_; }
  // Elements left in the current run, this one included.
  size_t left_in_run() const { return next_->count() - element_; }
  // Moves on by `n` elements, at most left_in_run().
  void advance(size_t n = 1) {
    element_ += n;
    // In a run of 5 at element 3, advance(2) reaches 5, so the cursor goes to element 0 of the
    // next item that has elements, or to the end.
    if (element_ >= next_->count()) {
      ++next_;
      element_ = 0;
      settle();
    }
  }

 private:
  // Passes over runs of no elements.
  void settle() {
    while (next_ != end_ && next_->count() == 0) ++next_;
  }

  const Item* next_;
  const Item* end_;
  size_t element_ = 0;
};

}  // namespace recordio
