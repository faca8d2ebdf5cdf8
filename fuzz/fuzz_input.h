// What every fuzz target shares: the input cut into texts, and a check that
// stops the run like any other crash when a promise of the code is broken.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tavrin::fuzz {

// The byte that separates the texts of one input (ASCII unit separator): the
// texts may hold any other byte, NUL and line feeds included.
constexpr char kSeparator = '\x1f';

// The input split at kSeparator into exactly count texts; missing ones are
// empty and the last one keeps every separator after it.
inline std::vector<std::string> SplitInput(const std::uint8_t* data,
                                           std::size_t size,
                                           std::size_t count) {
  std::vector<std::string> parts(count);
  std::size_t part = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const char c = static_cast<char>(data[i]);
    if (c == kSeparator && part + 1 < count) {
      ++part;
    } else {
      parts[part] += c;
    }
  }
  return parts;
}

// Aborts with the broken promise on the error output; the fuzzer saves the
// input that got here.
[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
  std::fprintf(stderr, "%s:%d: broken promise: %s\n", file, line, what);
  std::abort();
}

}  // namespace tavrin::fuzz

#define FUZZ_CHECK(condition)                               \
  do {                                                      \
    if (!(condition)) {                                     \
      ::tavrin::fuzz::Fail(#condition, __FILE__, __LINE__); \
    }                                                       \
  } while (false)
