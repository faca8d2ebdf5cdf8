/*
 * Runs the export, import and convert commands, each returning a status: 0 when done, 1 when
 * refused with a message on stderr, and for convert also 2 when the list kind is unknown. Export
 * reads a key tree from the registry and writes it as a file, import parses such a file and
 * applies it, and convert turns another tool's folder list into one without writing to the
 * registry. Import and convert read and parse their input before they change the registry or write
 * the output, so malformed input changes neither.
 */
#include "tool_commands.h"

#include <iostream>

#include "file_io.h"
#include "folder_catalogs.h"
#include "folder_list.h"
#include "platform/registry.h"
#include "registry_tree.h"
#include "store/catalog.h"
#include "unicode_text.h"

namespace tavrin::exchange {

const char kDefaultPluginKey[] =
    "HKEY_CURRENT_USER\\Software\\Far\\Plugins\\Tavrin";

namespace {

// Returns 1 so that a caller can report and leave in one statement.
int Refuse(const std::string& message) {
  std::cerr << "tavrin-reg: " << message << "\n";
  return 1;
}

std::string Where(const std::string& file, int line) {
  return line > 0 ? file + ":" + std::to_string(line) + ": " : file + ": ";
}

// The store's registry, or the reason it cannot be had.
bool RegistryReady() {
  const std::string error = platform::RegistryOpenError();
  if (error.empty()) return true;
  Refuse(error);
  return false;
}

// A command-line argument's characters: UTF-8 where the system passes it so
// (Linux), else the ANSI page (Windows); ANSI texts of letters beyond ASCII
// are practically never well-formed UTF-8.
std::u32string ArgumentText(const std::string& argument) {
  std::optional<std::u32string> utf8 = DecodeUtf8(argument);
  return utf8 ? *utf8 : SingleBytePage::Ansi().Decode(argument);
}

}  // namespace

int ExportCommand(const std::string& file, const std::string& key,
                  RegFormat format) {
  if (!RegistryReady()) return 1;
  RegFile tree;
  std::string error;
  if (!ExportKeyTree(key, format, &tree, &error)) return Refuse(error);
  if (!WriteWholeFile(file, RenderRegFile(tree), &error)) return Refuse(error);
  return 0;
}

int ImportCommand(const std::string& file) {
  std::string bytes;
  std::string error;
  if (!ReadWholeFile(file, &bytes, &error)) return Refuse(error);
  RegFile parsed;
  RegFileError fault;
  if (!ParseRegFile(bytes, &parsed, &fault)) {
    return Refuse(Where(file, fault.line) + fault.message +
                  "; nothing was imported");
  }
  // Asked only after the file has parsed, so a syntax fault is reported even where the registry
  // cannot be opened.
  if (!RegistryReady()) return 1;
  if (!ApplyRegFile(parsed, &fault))
    return Refuse(Where(file, fault.line) + fault.message);
  return 0;
}

int ConvertCommand(const std::string& kind, const std::string& file,
                   const std::string& catalog, const std::string& output,
                   const std::string& pluginKey, RegFormat format) {
  const FolderListReader* reader = FindFolderListReader(kind);
  if (reader == nullptr) {
    std::cerr << "tavrin-reg: no list kind \"" << kind << "\"; the kinds are "
              << KnownListKinds() << "\n";
    return 2;
  }
  const std::u32string catalogText = ArgumentText(catalog);
  if (!store::IsUsableCatalogPath(catalog) || catalog.empty() ||
      catalog == "/") {
    return Refuse("\"" + catalog + "\" names no catalog below the root");
  }
  RootedKey where;
  // The split result is not used further; the call checks that the key starts at a root which
  // ApplyRegFile also accepts.
  if (!SplitRootedKey(pluginKey, &where))
    return Refuse("no registry key: " + pluginKey);
  std::string bytes;
  std::string error;
  if (!ReadWholeFile(file, &bytes, &error)) return Refuse(error);
  FolderGroup root;
  std::vector<SkippedEntry> skipped;
  SkippedEntry fault;
  if (!reader->Read(bytes, &root, &skipped, &fault)) {
    return Refuse(Where(file, fault.line) + fault.why + " (read as " + kind +
                  ")");
  }
  // Skipped lines, like the renamed entries below, are warnings: they do not change the status
  // returned.
  for (const SkippedEntry& entry : skipped) {
    std::cerr << "tavrin-reg: " << Where(file, entry.line)
              << "skipped: " << entry.why << "\n";
  }
  const CatalogsFile converted =
      FolderListToRegFile(root, pluginKey, catalogText, format);
  for (const std::string& renamed : converted.renamed) {
    std::cerr << "tavrin-reg: renamed " << renamed << "\n";
  }
  if (!WriteWholeFile(output, RenderRegFile(converted.file), &error))
    return Refuse(error);
  return 0;
}

}  // namespace tavrin::exchange
