#include "platform/posix/registry_conventions.h"

#include <algorithm>
#include <cstring>

namespace tavrin::platform {

namespace {

// A key name the system accepts is at most 256 characters; the ANSI calls
// convert a sub-key path of at most 260 characters and refuse a text that
// cannot be a counted UTF-16 string at all.
constexpr std::size_t kMaxKeyNameChars = 256;
constexpr std::size_t kMaxSubKeyPathChars = 260;
constexpr std::size_t kMaxCountedTextChars = 32766;

// The bits of an access mask that are rights of their own, not generic
// rights or MAXIMUM_ALLOWED.
constexpr std::uint32_t kSpecificAndStandardRights = 0x00FFFFFF;

}  // namespace

bool IsStringType(std::uint32_t type) {
  return type == kRegSz || type == kRegExpandSz || type == kRegMultiSz;
}

std::uint32_t KeyRights(std::uint32_t access) {
  std::uint32_t rights = access & kSpecificAndStandardRights;
  if (access & (kMaximumAllowed | kGenericAll)) rights |= kKeyAllAccess;
  if (access & kGenericRead) rights |= kKeyRead;
  if (access & kGenericWrite) rights |= kKeyWrite;
  if (access & kGenericExecute) rights |= kKeyRead;
  return rights;
}

RegStatus CheckSubKeyPath(const char* text, std::string_view* path) {
  *path = text != nullptr ? std::string_view(text) : std::string_view();
  if (path->size() > kMaxCountedTextChars) return kRegInvalidParameter;
  if (path->size() > kMaxSubKeyPathChars) return kRegMoreData;
  if (!path->empty() && path->front() == '\\') return kRegBadPathname;
  std::size_t run = 0;
  for (char c : *path) {
    run = (c == '\\') ? 0 : run + 1;
    if (run > kMaxKeyNameChars) return kRegInvalidParameter;
  }
  return kRegSuccess;
}

bool NextComponent(std::string_view* rest, std::string_view* component) {
  while (!rest->empty() && rest->front() == '\\') rest->remove_prefix(1);
  if (rest->empty()) return false;
  const std::size_t end = std::min(rest->find('\\'), rest->size());
  *component = rest->substr(0, end);
  rest->remove_prefix(end);
  return true;
}

void CopyName(std::string_view name, char* out) {
  std::memcpy(out, name.data(), name.size());
  out[name.size()] = '\0';
}

void CopyData(const HiveValue& value, std::uint8_t* out,
              std::uint32_t capacity) {
  std::memcpy(out, value.data.data(), value.data.size());
  if (IsStringType(value.type) && !value.data.empty() &&
      value.data.back() != '\0' && value.data.size() < capacity) {
    out[value.data.size()] = '\0';
  }
}

}  // namespace tavrin::platform
