// The conventions of the system's ANSI registry calls that the stand-in
// follows as the system registry shows them under Wine: the limits on names
// and sub-key paths, how a path splits into key names, what the generic
// access rights stand for, and how names and data are copied into a
// caller's buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/posix/registry_hive.h"
#include "platform/registry.h"

namespace tavrin::platform {

// The longest value name the system takes, in characters.
constexpr std::size_t kMaxValueNameChars = 16383;

// REG_SZ, REG_EXPAND_SZ and REG_MULTI_SZ.
bool IsStringType(std::uint32_t type);

// Generic rights and MAXIMUM_ALLOWED mapped to the key rights they stand for.
std::uint32_t KeyRights(std::uint32_t access);

// The sub-key text of an open, create or delete call, checked as the ANSI
// calls check it. A null text is the empty path.
RegStatus CheckSubKeyPath(const char* text, std::string_view* path);

// The next non-empty component of a path; repeated and trailing separators
// are skipped. False at the end.
bool NextComponent(std::string_view* rest, std::string_view* component);

// Copies a name and its terminator into a caller's buffer of capacity bytes
// (which must exceed the name's length).
void CopyName(std::string_view name, char* out);

// Copies value data; a string value without its terminator gets one when
// the buffer has room for it, as the system does.
void CopyData(const HiveValue& value, std::uint8_t* out,
              std::uint32_t capacity);

}  // namespace tavrin::platform
