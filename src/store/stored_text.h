// The store's texts between the page it works in and the one it stores.
// The store takes and gives names, paths and values in ANSI and keeps them
// in the registry in OEM, the host's page, so that the panel shows them as
// they are. Its records and the registry layer hold both forms as untyped
// bytes; these are the one place where they meet the typed conversions of
// the host (host/host_api.h).
#pragma once

#include <string>

namespace tavrin::store {

// The stored (OEM) form of an ANSI text; false, with *stored untouched,
// when the OEM page cannot hold the text exactly (host::ToOemExact).
bool StoredForm(const std::string& ansi, std::string* stored);

// The ANSI text of a stored (OEM) one (host::ToAnsi).
std::string WorkingForm(const std::string& stored);

// Whether two stored names are one name by the host's rules
// (host::SameOemName).
bool SameStoredName(const std::string& a, const std::string& b);

}  // namespace tavrin::store
