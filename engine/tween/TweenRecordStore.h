#pragma once
// Engine-only: the records of a tween system in fixed pages. Records never move (callbacks may
// add records while others are being played) and neighbours share cache lines.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/TweenRecord.h"

namespace engine {

class TweenRecordStore {
 public:
  TweenRecord& operator[](std::uint32_t index) { return pages_[index >> kPageBits][index & kPageMask]; }
  const TweenRecord& operator[](std::uint32_t index) const { return pages_[index >> kPageBits][index & kPageMask]; }
  std::uint32_t size() const { return size_; }

  /// Makes the pages for `count` records now.
  void Reserve(std::uint32_t count) {
    const std::size_t pages = (count + kPageMask) >> kPageBits;
    pages_.reserve(pages);
    while (pages_.size() < pages) pages_.push_back(std::make_unique<TweenRecord[]>(kPageSize));
  }

  /// A new record at the end; returns its index.
  std::uint32_t Add() {
    if ((size_ & kPageMask) == 0 && (size_ >> kPageBits) >= pages_.size()) {
      pages_.push_back(std::make_unique<TweenRecord[]>(kPageSize));
    }
    return size_++;
  }

 private:
  static constexpr std::uint32_t kPageBits = 8;
  static constexpr std::uint32_t kPageSize = 1u << kPageBits;
  static constexpr std::uint32_t kPageMask = kPageSize - 1;
  std::vector<std::unique_ptr<TweenRecord[]>> pages_;
  std::uint32_t size_ = 0;
};

}  // namespace engine
