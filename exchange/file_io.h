// Whole files in and out; "-" stands for standard input or output.
#pragma once

#include <string>

namespace tavrin::exchange {

// False, with *error saying why (the system's message), when the file
// cannot be read.
bool ReadWholeFile(const std::string& path, std::string* bytes,
                   std::string* error);

// Written beside the target and renamed over it, so that a failure leaves
// the old file (or none) rather than half a new one.
bool WriteWholeFile(const std::string& path, const std::string& bytes,
                    std::string* error);

}  // namespace tavrin::exchange
