// The store's texts between the page it works in and the one it stores.
// The store takes and gives names, paths and values in ANSI and keeps them
// in the registry in OEM, the host's page, so that the panel shows them as
// they are. Its records and the registry layer hold both forms as untyped
// bytes; these are where they meet the typed conversions of the host
// (host/host_api.h), but for the search, which matches stored names as the
// OEM texts they are.
//
// The registry layer stays untyped on purpose: its key names, value names
// and texts are the bytes of the stored form, handed to the registry's
// ANSI calls as they are and never converted there; giving them a page type
// would claim a page those calls do not honour. The registry matches names
// regardless of letter case by the ANSI page's letters, which for OEM bytes
// beyond ASCII is not the host's rule: a name the registry does not match
// is looked for again by the host's rule (SameStoredName), and two names the
// host tells apart can be one name to the registry (with 866 stored under
// 1251, the bytes of the capitals A and R fold together as a pair of 1251's
// capital and small letters). The stored form is kept as it is, for the data
// already stored.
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
