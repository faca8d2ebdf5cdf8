/*
 * Turns a nested folder list into the keys and values of a registry file. FolderListToRegFile
 * builds the key path of the target catalog, then CatalogWriter walks the groups depth first and
 * appends to the one CatalogsFile shared by the whole walk. Names of entries and sub-groups pass
 * from Unicode through the ANSI page to the OEM page, are made usable, and are numbered when their
 * catalog has them already. A name that comes out different is also listed in renamed.
 */
#include "folder_catalogs.h"

#include "platform/code_page.h"
#include "platform/registry.h"
#include "store/catalog.h"
#include "store/shortcut_value.h"
#include "unicode_text.h"

namespace tavrin::exchange {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The ANSI form of a text, "_" for a character the page lacks.
std::string AnsiOf(const std::u32string& text) {
  std::string ansi;
  ansi.reserve(text.size());
  for (char32_t c : text) {
    // Encoding one character at a time confines a failure to that character; the rest of the text
    // keeps its bytes.
    std::optional<std::string> byte =
        SingleBytePage::Ansi().Encode(std::u32string(1, c));
    ansi += byte ? *byte : std::string("_");
  }
  return ansi;
}

std::string StoredOf(const std::u32string& text) {
  platform::OemText oem;
  platform::ConvertAnsiToOem(platform::AnsiText(AnsiOf(text)), &oem);
  return std::move(oem).str();
}

// Narrows one character to one byte with no page conversion, for entries whose storedBytes flag
// says the text is in the stored page already.
std::string BytesOf(const std::u32string& text) {
  std::string bytes;
  for (char32_t c : text) bytes.push_back(static_cast<char>(c));
  return bytes;
}

// Names already given in one catalog, compared as the registry compares the
// stored bytes (in the ANSI page); a repeated name gets the first free
// number.
class NameTable {
 public:
  explicit NameTable(std::size_t longest) : longest_(longest) {}

  // The usable form of a stored name, numbered when it is taken already.
  std::string Take(const std::string& stored) {
    const std::string usable = UsableStoredName(stored, longest_);
    std::string name = usable;
    // Numbers start at 2, so a second "src" becomes "src2". The base is cut to make room: with a
    // limit of 255, a taken name of 255 bytes keeps 254 and gains "2".
    for (unsigned n = 2; Taken(name); ++n) {
      const std::string number = std::to_string(n);
      name = usable.substr(0, longest_ - number.size()) + number;
    }
    names_.push_back(name);
    return name;
  }

 private:
  bool Taken(const std::string& name) const {
    for (const std::string& other : names_) {
      if (platform::CompareAnsiNoCase(name, other) == 0) return true;
    }
    return false;
  }
  std::size_t longest_;
  std::vector<std::string> names_;
};

class CatalogWriter {
 public:
  explicit CatalogWriter(CatalogsFile* out) : out_(out) {}

  void Write(const FolderGroup& group, const std::string& keyPath);

 private:
  std::string Name(const std::u32string& original, NameTable* table);

  CatalogsFile* out_;
};

std::string CatalogWriter::Name(const std::u32string& original,
                                NameTable* table) {
  const std::string wanted = StoredOf(original);
  const std::string name = table->Take(wanted);
  // The comparison is on stored bytes, so a character replaced by "_" during conversion is not
  // reported here, only changes made by Take.
  if (name != wanted) {
    out_->renamed.push_back(EncodeUtf8(original) + " -> " +
                            EncodeUtf8(SingleBytePage::Oem().Decode(name)));
  }
  return name;
}

void CatalogWriter::Write(const FolderGroup& group,
                          const std::string& keyPath) {
  RegFileKey catalog;
  catalog.path = keyPath;
  // The catalog's own key is written even when it has no entries, and before its sub-catalogs, so
  // an empty group still appears in the file.
  out_->file.keys.push_back(catalog);
  RegFileKey shortcuts;
  shortcuts.path = keyPath + "\\" + store::kPermanentKey;
  NameTable shortcutNames(store::kMaxListedNameBytes);
  for (const FolderEntry& entry : group.entries) {
    RegFileValue value;
    value.name = Name(entry.name, &shortcutNames);
    value.type = platform::kRegSz;
    const std::string folder =
        entry.storedBytes ? BytesOf(entry.folder) : StoredOf(entry.folder);
    const std::string other = entry.storedBytes ? BytesOf(entry.otherFolder)
                                                : StoredOf(entry.otherFolder);
    value.data = store::ComposeShortcutValue(folder, other);
    // Text data in a RegFileValue includes its terminating NUL.
    value.data.push_back('\0');
    shortcuts.values.push_back(std::move(value));
  }
  if (!shortcuts.values.empty())
    out_->file.keys.push_back(std::move(shortcuts));
  // Catalogs have a table apart from the shortcuts', since they live under a different sub-key and
  // cannot clash with them.
  NameTable catalogNames(kLongestCatalogName);
  for (const FolderGroup& sub : group.groups) {
    Write(sub, keyPath + "\\" + store::kCatalogsKey + "\\" +
                   Name(sub.name, &catalogNames));
  }
}

}  // namespace

std::string UsableStoredName(std::string name, std::size_t longest) {
  // "!a/b " loses its "!" and its last blank, then the slash is replaced, which gives "a_b".
  const std::size_t start = name.find_first_not_of(" \t!%+-|");
  name.erase(0, start == std::string::npos ? name.size() : start);
  while (!name.empty() && IsBlank(name.back())) name.pop_back();
  for (char& c : name) {
    if (c == '%' || c == '|' || c == '\\' || c == '/' ||
        static_cast<unsigned char>(c) < 0x20) {
      c = '_';
    }
  }
  if (name.size() > longest) name.resize(longest);
  return name.empty() ? std::string("_") : name;
}

CatalogsFile FolderListToRegFile(const FolderGroup& root,
                                 const std::string& pluginKey,
                                 const std::u32string& catalogPath,
                                 RegFormat format) {
  CatalogsFile out;
  out.file.format = format;
  std::string keyPath = pluginKey;
  std::size_t start = 0;
  while (start < catalogPath.size()) {
    std::size_t end = catalogPath.find(U'/', start);
    if (end == std::u32string::npos) end = catalogPath.size();
    // Empty parts are passed over, so "/a/b", "a//b" and "a/b/" all lead to the same key as "a/b".
    if (end > start) {
      keyPath += std::string("\\") + store::kCatalogsKey + "\\" +
                 StoredOf(catalogPath.substr(start, end - start));
    }
    start = end + 1;
  }
  CatalogWriter(&out).Write(root, keyPath);
  return out;
}

}  // namespace tavrin::exchange
