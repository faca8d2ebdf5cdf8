// Desktop entries written with GLib's key files: an application entry
// whose Exec line starts the target with the files or URIs it is given.
#include "platform/link_files.h"

#include <glib.h>

#include <memory>
#include <optional>
#include <string>

#include "platform/path_text.h"
#include "platform/posix/ansi_paths.h"

namespace tavrin::platform {

namespace {

struct KeyFileFree {
  void operator()(GKeyFile* file) const { g_key_file_free(file); }
};
// An argument of an Exec line in double quotes, with the characters that
// the desktop-entry rules escape there preceded by a backslash.
std::string ExecQuoted(const std::string& argument) {
  std::string quoted = "\"";
  for (char c : argument) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted.push_back('\\');
    quoted.push_back(c);
  }
  return quoted + "\"";
}

constexpr char kGroup[] = "Desktop Entry";
constexpr char kSuffix[] = ".desktop";

}  // namespace

const char* LinkFileSuffix() { return kSuffix; }

bool MakeLinkFile(const AnsiText& linkPath, const AnsiText& targetPath) {
  const std::optional<std::string> link = posix::UnixPathOfAnsi(linkPath);
  const std::optional<std::string> target = posix::UnixPathOfAnsi(targetPath);
  if (!link || !target) return false;
  // The entry is named after the link, without its ending.
  std::string name = linkPath.str().substr(FileNameStart(linkPath.str()));
  const std::size_t ending = sizeof(kSuffix) - 1;
  if (name.size() > ending &&
      name.compare(name.size() - ending, ending, kSuffix) == 0) {
    name.resize(name.size() - ending);
  }
  const std::unique_ptr<GKeyFile, KeyFileFree> file(g_key_file_new());
  const std::string exec = ExecQuoted(*target) + " %U";
  g_key_file_set_string(file.get(), kGroup, "Type", "Application");
  g_key_file_set_string(file.get(), kGroup, "Name", name.c_str());
  g_key_file_set_string(file.get(), kGroup, "Exec", exec.c_str());
  GError* error = nullptr;
  const bool saved =
      g_key_file_save_to_file(file.get(), link->c_str(), &error) != FALSE;
  if (error != nullptr) g_error_free(error);
  return saved;
}

}  // namespace tavrin::platform
