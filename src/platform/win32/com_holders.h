// COM for the span of one call and references to COM interfaces, released
// on every way out of a scope. Private to src/platform/win32.
#pragma once

#include <windows.h>
// objbase.h needs windows.h first.
#include <objbase.h>

#include <string>
#include <vector>

#include "platform/page_text.h"

namespace tavrin::platform::win32 {

// COM for the current thread, from construction to destruction.
class ComScope {
 public:
  ComScope() : initialized_(SUCCEEDED(CoInitialize(nullptr))) {}
  ~ComScope() {
    if (initialized_) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  bool initialized_;
};

// One reference to a COM interface, released with the holder.
template <typename Interface>
class ComHolder {
 public:
  ComHolder() = default;
  ~ComHolder() {
    if (pointer_ != nullptr) pointer_->Release();
  }
  ComHolder(const ComHolder&) = delete;
  ComHolder& operator=(const ComHolder&) = delete;

  Interface* operator->() const { return pointer_; }
  Interface* Get() const { return pointer_; }
  // Where a call that hands out the interface puts it.
  void** out() { return reinterpret_cast<void**>(&pointer_); }

 private:
  Interface* pointer_ = nullptr;
};

// An ANSI text as UTF-16, for the calls that take only wide paths; empty
// when it cannot be converted.
inline std::wstring WideFromAnsi(const AnsiText& text) {
  const int size = MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0);
  if (size <= 0) return std::wstring();
  std::vector<wchar_t> wide(size);
  MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), size);
  return std::wstring(wide.data());
}

}  // namespace tavrin::platform::win32
