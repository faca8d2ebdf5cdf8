#include "store/stored_text.h"

#include <utility>

#include "host/host_api.h"

namespace tavrin::store {

bool StoredForm(const std::string& ansi, std::string* stored) {
  host::OemText oem;
  if (!host::ToOemExact(host::AnsiText(ansi), &oem)) return false;
  *stored = std::move(oem).str();
  return true;
}

std::string WorkingForm(const std::string& stored) {
  return host::ToAnsi(host::OemText(stored)).str();
}

bool SameStoredName(const std::string& a, const std::string& b) {
  return host::SameOemName(host::OemText(a), host::OemText(b));
}

}  // namespace tavrin::store
