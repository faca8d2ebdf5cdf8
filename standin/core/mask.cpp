// CmpName's mask rules.
#include <cstring>
#include <string>

#include "core/host_core.h"

namespace standin {

namespace {

// Matches one character against the set that starts after '[' at p; sets
// *end to the character after the closing ']'. False for an unclosed set.
bool ParseSet(const char* p, unsigned char c, const unsigned char* upper,
              bool* matched, const char** end) {
  const char* close = std::strchr(p, ']');
  if (!close) return false;
  const unsigned char u = upper[c];
  bool hit = false;
  for (const char* q = p; q < close; ++q) {
    if (*q == ',') continue;
    const unsigned char lo = upper[static_cast<unsigned char>(*q)];
    if (q + 2 < close && q[1] == '-') {
      const unsigned char hi = upper[static_cast<unsigned char>(q[2])];
      if (u >= lo && u <= hi) hit = true;
      q += 2;
    } else if (u == lo) {
      hit = true;
    }
  }
  *matched = hit;
  *end = close + 1;
  return true;
}

// One pattern element against one character: *next is the pattern after
// the element. '[' without a closing ']' is an ordinary character.
bool MatchOne(const char* p, unsigned char c, const unsigned char* upper,
              const char** next) {
  if (*p == '?') {
    *next = p + 1;
    return true;
  }
  if (*p == '[') {
    bool matched = false;
    if (ParseSet(p + 1, c, upper, &matched, next)) return matched;
  }
  *next = p + 1;
  return upper[static_cast<unsigned char>(*p)] == upper[c];
}

}  // namespace

bool MatchMask(const std::string& pattern, const std::string& name,
               bool skipPath, const unsigned char* upper) {
  const char* s = name.c_str();
  if (skipPath) {
    const char* slash = std::strrchr(s, '\\');
    if (slash) s = slash + 1;
  }
  const char* p = pattern.c_str();
  // The classic single-star backtracking: on a mismatch, let the last '*'
  // swallow one more character.
  const char* starPattern = nullptr;
  const char* starName = nullptr;
  while (*s) {
    if (*p == '*') {
      while (*p == '*') ++p;
      if (!*p) return true;
      starPattern = p;
      starName = s;
      continue;
    }
    const char* next = nullptr;
    if (*p && MatchOne(p, static_cast<unsigned char>(*s), upper, &next)) {
      p = next;
      ++s;
      continue;
    }
    if (!starPattern) return false;
    p = starPattern;
    s = ++starName;
  }
  while (*p == '*') ++p;
  return *p == '\0';
}

}  // namespace standin
