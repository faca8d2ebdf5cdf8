// The host's conversions over plain bytes, for tests that spell their texts
// and expectations as byte strings while the code under test takes and
// gives texts typed by their code page.
#pragma once

#include <string>

#include "host/host_api.h"

namespace tavrin::host::testing {

// The OEM bytes of ANSI bytes (host::ToOem).
inline std::string OemBytes(const std::string& ansi) {
  return ToOem(AnsiText(ansi)).str();
}

// The ANSI bytes of OEM bytes (host::ToAnsi).
inline std::string AnsiBytes(const std::string& oem) {
  return ToAnsi(OemText(oem)).str();
}

}  // namespace tavrin::host::testing
