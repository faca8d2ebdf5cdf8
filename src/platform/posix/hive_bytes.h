// A value's data in the hive: bytes of its own, or bytes borrowed from the
// blocks that the hive keeps for what it read from its file, which then
// need no allocation, and no release, each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace tavrin::platform {

class HiveBytes {
 public:
  HiveBytes() = default;
  // A copy of its own.
  explicit HiveBytes(std::string_view bytes);
  // REQUIRES: bytes stay where they are for as long as this lives.
  static HiveBytes Borrowing(std::string_view bytes);
  HiveBytes(HiveBytes&& other) noexcept;
  HiveBytes& operator=(HiveBytes&& other) noexcept;
  HiveBytes(const HiveBytes&) = delete;
  HiveBytes& operator=(const HiveBytes&) = delete;
  // Inline: a hive frees many values that borrow, which have nothing to
  // release.
  ~HiveBytes() {
    if (owned_) Release();
  }

  std::string_view view() const { return {data_, size_}; }
  const char* data() const { return data_; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  char back() const { return data_[size_ - 1]; }

 private:
  void Release();

  const char* data_ = "";
  std::uint32_t size_ = 0;
  bool owned_ = false;
};

// Copies of bytes, kept together in large blocks until this goes.
class ByteBlocks {
 public:
  std::string_view Keep(std::string_view bytes);

 private:
  static constexpr std::size_t kBlockBytes = 64 * 1024;

  std::vector<std::unique_ptr<char[]>> blocks_;
  char* free_ = nullptr;  // the unused end of the last block
  std::size_t left_ = 0;
};

}  // namespace tavrin::platform
