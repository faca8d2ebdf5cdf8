// The catch-all around the entry points: whatever escapes the body (a
// registry key that could not be created, an exhausted heap) stops there and
// the host receives a neutral answer instead. Nothing is shown. The body's
// registry calls share one wait for a store held by another process, so
// that a call of the host gives up within that bound.
#pragma once

#include <utility>

#include "platform/registry.h"

namespace tavrin::entry {

// Runs body and returns its result, or neutral when anything escapes it.
template <typename Result, typename Body>
Result GuardedEntry(Result neutral, Body&& body) noexcept {
  try {
    const platform::RegistryWaitScope wait;
    return std::forward<Body>(body)();
  } catch (...) {
    return neutral;
  }
}

// Runs body, whose result is nothing; anything escaping it ends the call.
template <typename Body>
void GuardedEntry(Body&& body) noexcept {
  try {
    const platform::RegistryWaitScope wait;
    std::forward<Body>(body)();
  } catch (...) {
  }
}

}  // namespace tavrin::entry
