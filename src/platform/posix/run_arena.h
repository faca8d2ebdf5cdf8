// Items that come in runs (a key's values, one after another), kept in large
// chunks that never move, each run in one piece so that a list can borrow
// it as a range. Growing copies nothing but the run under way when it
// reaches the end of a chunk: the room of a large load is taken once.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace tavrin::platform {

template <typename T, std::size_t kChunkItems>
class RunArena {
 public:
  // Ends the run under way (if any); the next item begins another.
  void BeginRun() { runStart_ = used_; }

  // A new item at the end of the run under way.
  T& Add() {
    if (used_ == capacity_) NewChunk();
    return chunk_[used_++];
  }

  // The run under way, which stays where it is until the next Add.
  T* RunBegin() const { return chunk_ + runStart_; }
  std::size_t RunSize() const { return used_ - runStart_; }

 private:
  // The run under way moves to the new chunk's start; a run longer than a
  // chunk gets a chunk twice its size.
  void NewChunk() {
    const std::size_t run = used_ - runStart_;
    const std::size_t capacity = run * 2 > kChunkItems ? run * 2 : kChunkItems;
    std::unique_ptr<T[]> chunk(new T[capacity]);
    for (std::size_t i = 0; i < run; ++i)
      chunk[i] = std::move(chunk_[runStart_ + i]);
    chunk_ = chunk.get();
    chunks_.push_back(std::move(chunk));
    capacity_ = capacity;
    used_ = run;
    runStart_ = 0;
  }

  std::vector<std::unique_ptr<T[]>> chunks_;
  T* chunk_ = nullptr;  // the last chunk
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  std::size_t runStart_ = 0;
};

}  // namespace tavrin::platform
