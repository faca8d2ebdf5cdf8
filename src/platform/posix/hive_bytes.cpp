/*
 * Holds bytes either as one movable object, which owns a heap copy or points at bytes kept
 * elsewhere, or packed one after another into shared blocks.
 */
#include "platform/posix/hive_bytes.h"

#include <cstring>
#include <utility>

namespace tavrin::platform {

HiveBytes::HiveBytes(std::string_view bytes)
    : size_(static_cast<std::uint32_t>(bytes.size())) {
  if (bytes.empty()) return;
  char* copy = new char[bytes.size()];
  std::memcpy(copy, bytes.data(), bytes.size());
  data_ = copy;
  owned_ = true;
}

// Copies nothing and leaves owned_ alone, so the bytes must outlive the result and whatever it is
// moved into.
HiveBytes HiveBytes::Borrowing(std::string_view bytes) {
  HiveBytes borrowed;
  if (!bytes.empty()) {
    borrowed.data_ = bytes.data();
    borrowed.size_ = static_cast<std::uint32_t>(bytes.size());
  }
  return borrowed;
}

// The source ends up empty and not owning, so the copy is deleted once.
HiveBytes::HiveBytes(HiveBytes&& other) noexcept
    : data_(std::exchange(other.data_, "")),
      size_(std::exchange(other.size_, 0)),
      owned_(std::exchange(other.owned_, false)) {}

HiveBytes& HiveBytes::operator=(HiveBytes&& other) noexcept {
  if (this != &other) {
    Release();
    data_ = std::exchange(other.data_, "");
    size_ = std::exchange(other.size_, 0);
    owned_ = std::exchange(other.owned_, false);
  }
  return *this;
}

void HiveBytes::Release() {
  if (owned_) delete[] data_;
  data_ = "";
  size_ = 0;
  owned_ = false;
}

std::string_view ByteBlocks::Keep(std::string_view bytes) {
  if (bytes.empty()) return {};
  if (bytes.size() > left_) {
    // The rest of the current block is given up. Bytes longer than kBlockBytes get a block of
    // exactly their size, leaving left_ at 0.
    const std::size_t size =
        bytes.size() > kBlockBytes ? bytes.size() : kBlockBytes;
    blocks_.emplace_back(new char[size]);
    free_ = blocks_.back().get();
    left_ = size;
  }
  char* kept = free_;
  std::memcpy(kept, bytes.data(), bytes.size());
  free_ += bytes.size();
  left_ -= bytes.size();
  return {kept, bytes.size()};
}

}  // namespace tavrin::platform
