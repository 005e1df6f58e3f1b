// Arrays of the analysis workspace: indexed from 0 (element 0 unused), created
// afresh and zero-filled on every re-dimensioning. The two- and three-index
// arrays hold only the elements that were set, so that storage grows with the
// values a data file holds, not with its declared maxima.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/failure.h"

namespace tieval {

// Fails with "Subscript out of range" unless 0 <= index <= upper.
inline void checkIndex(long index, long upper) {
  if (index < 0 || index > upper) platform::fail("Subscript out of range");
}

// Makes room in `row` for element `index` (and, doubling, for those after
// it up to `upper`; a short row whole), so that filling a row element by
// element resizes it a few times only. Elements beyond a row's end read as zero, so the zeros
// added read the same.
template <class T>
void grow(std::vector<T>& row, long index, long upper) {
  const std::size_t needed = static_cast<std::size_t>(index) + 1;
  const std::size_t most = static_cast<std::size_t>(upper) + 1;
  constexpr std::size_t shortRow = 16;  // made whole at once
  row.resize(most <= shortRow ? most : std::min(most, std::max(needed, 2 * row.size())));
}

// Elements in one block from calloc, every one zero: the pages of a large
// block cost memory only once written, so a block sized by declared maxima
// grows in use with the values set.
template <class T>
class ZeroedBlock {
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  ZeroedBlock() = default;
  ZeroedBlock(const ZeroedBlock& other) { *this = other; }
  ZeroedBlock(ZeroedBlock&& other) noexcept
      : data_(std::move(other.data_)), size_(std::exchange(other.size_, 0)) {}
  ZeroedBlock& operator=(const ZeroedBlock& other) {
    if (this != &other) {
      makeZero(other.size_);
      if (size_ > 0) std::memcpy(data_.get(), other.data_.get(), size_ * sizeof(T));
    }
    return *this;
  }
  ZeroedBlock& operator=(ZeroedBlock&& other) noexcept {
    data_ = std::move(other.data_);
    size_ = std::exchange(other.size_, 0);
    return *this;
  }
  // n elements, every one zero; the old ones are freed.
  void makeZero(std::size_t n) {
    data_.reset(n > 0 ? static_cast<T*>(std::calloc(n, sizeof(T))) : nullptr);
    if (n > 0 && !data_) throw std::bad_alloc();
    size_ = n;
  }
  std::size_t size() const { return size_; }
  T& operator[](std::size_t i) { return data_[i]; }
  const T& operator[](std::size_t i) const { return data_[i]; }

 private:
  struct Free {
    void operator()(T* p) const { std::free(p); }
  };
  std::unique_ptr<T[], Free> data_;
  std::size_t size_ = 0;
};

// Whether a two- or three-index array keeps its elements in one block: when
// its last index is short (a row no longer than `grow` makes whole at once)
// and the block is of bounded size. Its many short rows then cost one
// allocation, not one each.
inline bool keptInOneBlock(long rows, long last) {
  constexpr long shortRow = 16;
  constexpr long mostElements = 1L << 22;
  return last + 1 <= shortRow && rows + 1 <= mostElements / (last + 1);
}

template <class T>
class Array1 {
 public:
  Array1() { redim(1); }
  // Elements 0..upper, all zero.
  void redim(long upper) {
    upper_ = upper;
    values_.assign(static_cast<std::size_t>(upper + 1), T{});
  }
  long upper() const { return upper_; }
  T& operator()(long i) {
    checkIndex(i, upper_);
    return values_[static_cast<std::size_t>(i)];
  }
  const T& operator()(long i) const {
    checkIndex(i, upper_);
    return values_[static_cast<std::size_t>(i)];
  }

 private:
  long upper_ = 0;
  std::vector<T> values_;
};

template <class T>
class Array2 {
 public:
  Array2() { redim(1, 1); }
  // Elements (0..upper1, 0..upper2), all zero.
  void redim(long upper1, long upper2) {
    upper1_ = upper1;
    upper2_ = upper2;
    fillNext_ = 1;
    fillLast_ = 0;
    rows_.clear();
    rows_.shrink_to_fit();
    block_.makeZero(0);
    if (upper1 >= 0 && upper2 >= 0 && keptInOneBlock(upper1, upper2)) {
      block_.makeZero(static_cast<std::size_t>(upper1 + 1) * static_cast<std::size_t>(upper2 + 1));
    }
  }
  long upper1() const { return upper1_; }
  long upper2() const { return upper2_; }
  T get(long i, long j) const {
    checkIndex(i, upper1_);
    checkIndex(j, upper2_);
    if (block_.size() > 0) return block_[blockIndex(i, j)];
    if (static_cast<std::size_t>(i) >= rows_.size()) return T{};
    const auto& row = rows_[static_cast<std::size_t>(i)];
    return static_cast<std::size_t>(j) < row.size() ? row[static_cast<std::size_t>(j)] : T{};
  }
  void set(long i, long j, T value) {
    checkIndex(i, upper1_);
    checkIndex(j, upper2_);
    if (block_.size() > 0) {
      block_[blockIndex(i, j)] = value;
      return;
    }
    if (static_cast<std::size_t>(i) >= rows_.size()) rows_.resize(static_cast<std::size_t>(i) + 1);
    auto& row = rows_[static_cast<std::size_t>(i)];
    if (static_cast<std::size_t>(j) >= row.size()) grow(row, j, upper2_);
    row[static_cast<std::size_t>(j)] = value;
  }
  // The elements (i, 0..j) as one span, for a loop along a row that checks
  // its bounds once; a shorter row is made that long first, its new
  // elements zero, so that they read as get reads them.
  std::span<T> row(long i, long j) {
    checkIndex(i, upper1_);
    checkIndex(j, upper2_);
    const auto length = static_cast<std::size_t>(j) + 1;
    if (block_.size() > 0) return {&block_[blockIndex(i, 0)], length};
    if (static_cast<std::size_t>(i) >= rows_.size()) rows_.resize(static_cast<std::size_t>(i) + 1);
    auto& values = rows_[static_cast<std::size_t>(i)];
    if (values.size() < length) values.resize(length);
    return {values.data(), length};
  }
  // Starts row i afresh for its elements (i, 1..j), about to be set one
  // after another by append (the known times of a temperature, once their
  // count is read): the row's old values are gone, room for the new ones is
  // made at once and not cleared first. Until appended an element reads as
  // zero.
  void startRow(long i, long j) {
    checkIndex(i, upper1_);
    checkIndex(j, upper2_);
    fillRow_ = i;
    fillNext_ = 1;
    fillLast_ = j;
    if (block_.size() > 0) {
      for (long n = 0; n <= upper2_; ++n) block_[blockIndex(i, n)] = T{};
      return;
    }
    if (static_cast<std::size_t>(i) >= rows_.size()) rows_.resize(static_cast<std::size_t>(i) + 1);
    auto& row = rows_[static_cast<std::size_t>(i)];
    row.clear();
    row.reserve(static_cast<std::size_t>(j) + 1);
    row.push_back(T{});
  }
  // Sets the next element of the row started last: (i, 1), then (i, 2), ...
  // Past (i, j) it fails with "Subscript out of range".
  void append(T value) {
    if (fillNext_ > fillLast_) platform::fail("Subscript out of range");
    if (block_.size() > 0) {
      block_[blockIndex(fillRow_, fillNext_)] = value;
    } else {
      rows_[static_cast<std::size_t>(fillRow_)].push_back(value);
    }
    ++fillNext_;
  }

 private:
  std::size_t blockIndex(long i, long j) const {
    return static_cast<std::size_t>(i) * static_cast<std::size_t>(upper2_ + 1) + static_cast<std::size_t>(j);
  }

  long upper1_ = 0, upper2_ = 0;
  std::vector<std::vector<T>> rows_;  // when not kept in one block
  ZeroedBlock<T> block_;              // when kept in one block
  long fillRow_ = 0;                  // the row append sets, started last
  long fillNext_ = 1, fillLast_ = 0;  // the element append sets next, and the last it may set
};

template <class T>
class Array3 {
 public:
  Array3() { redim(1, 1, 1); }
  // Elements (0..upper1, 0..upper2, 0..upper3), all zero.
  void redim(long upper1, long upper2, long upper3) {
    upper1_ = upper1;
    upper2_ = upper2;
    upper3_ = upper3;
    cells_.clear();
    cells_.shrink_to_fit();
    block_.makeZero(0);
    if (upper1 >= 0 && upper2 >= 0 && upper3 >= 0 && upper2 + 1 <= (1L << 22) / (upper1 + 1) &&
        keptInOneBlock((upper1 + 1) * (upper2 + 1) - 1, upper3)) {
      block_.makeZero(static_cast<std::size_t>(upper1 + 1) * static_cast<std::size_t>(upper2 + 1) *
                      static_cast<std::size_t>(upper3 + 1));
    }
  }
  long upper1() const { return upper1_; }
  long upper2() const { return upper2_; }
  long upper3() const { return upper3_; }
  T get(long i, long j, long s) const {
    checkIndex(i, upper1_);
    checkIndex(j, upper2_);
    checkIndex(s, upper3_);
    if (block_.size() > 0) return block_[blockIndex(i, j, s)];
    if (static_cast<std::size_t>(i) >= cells_.size()) return T{};
    const auto& plane = cells_[static_cast<std::size_t>(i)];
    if (static_cast<std::size_t>(j) >= plane.size()) return T{};
    const auto& row = plane[static_cast<std::size_t>(j)];
    return static_cast<std::size_t>(s) < row.size() ? row[static_cast<std::size_t>(s)] : T{};
  }
  void set(long i, long j, long s, T value) {
    checkIndex(i, upper1_);
    checkIndex(j, upper2_);
    checkIndex(s, upper3_);
    if (block_.size() > 0) {
      block_[blockIndex(i, j, s)] = value;
      return;
    }
    if (static_cast<std::size_t>(i) >= cells_.size()) cells_.resize(static_cast<std::size_t>(i) + 1);
    auto& plane = cells_[static_cast<std::size_t>(i)];
    if (static_cast<std::size_t>(j) >= plane.size()) plane.resize(static_cast<std::size_t>(j) + 1);
    auto& row = plane[static_cast<std::size_t>(j)];
    if (static_cast<std::size_t>(s) >= row.size()) grow(row, s, upper3_);
    row[static_cast<std::size_t>(s)] = value;
  }

 private:
  std::size_t blockIndex(long i, long j, long s) const {
    return (static_cast<std::size_t>(i) * static_cast<std::size_t>(upper2_ + 1) + static_cast<std::size_t>(j)) *
               static_cast<std::size_t>(upper3_ + 1) +
           static_cast<std::size_t>(s);
  }

  long upper1_ = 0, upper2_ = 0, upper3_ = 0;
  std::vector<std::vector<std::vector<T>>> cells_;  // when not kept in one block
  ZeroedBlock<T> block_;                            // when kept in one block
};

}  // namespace tieval
