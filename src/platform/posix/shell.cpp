// The shell service on a Linux desktop, through GIO: the Start menus are the
// XDG application folders, a desktop entry is the link, and programs,
// documents and folders are started as the desktop starts them. Paths cross
// between their Windows form (ANSI) and Linux's (UTF-8) through the drive
// table of the file stand-in.
#include "platform/shell.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/path_text.h"
#include "platform/posix/ansi_paths.h"
#include "platform/posix/code_page_internal.h"
#include "platform/posix/shell_parameters.h"
#include "platform/unicode_text.h"

namespace tavrin::platform {

namespace {

struct ObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
using AppInfoHolder = std::unique_ptr<GDesktopAppInfo, ObjectUnref>;

struct TextFree {
  void operator()(gchar* text) const { g_free(text); }
};
using TextHolder = std::unique_ptr<gchar, TextFree>;

struct TextListFree {
  void operator()(gchar** texts) const { g_strfreev(texts); }
};

// The error a GIO call may leave, freed with the holder.
class ErrorHolder {
 public:
  ErrorHolder() = default;
  ~ErrorHolder() {
    if (error_ != nullptr) g_error_free(error_);
  }
  ErrorHolder(const ErrorHolder&) = delete;
  ErrorHolder& operator=(const ErrorHolder&) = delete;
  GError** out() { return &error_; }

 private:
  GError* error_ = nullptr;
};

// A list of texts as GLib takes it; the texts stay owned by the vector.
class TextList {
 public:
  explicit TextList(const std::vector<std::string>& texts) {
    for (auto it = texts.rbegin(); it != texts.rend(); ++it) {
      list_ = g_list_prepend(list_, const_cast<char*>(it->c_str()));
    }
  }
  ~TextList() { g_list_free(list_); }
  TextList(const TextList&) = delete;
  TextList& operator=(const TextList&) = delete;
  GList* get() const { return list_; }

 private:
  GList* list_ = nullptr;
};

bool IsDirectory(const std::string& unixPath) {
  struct stat st;
  return stat(unixPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsExecutableFile(const std::string& unixPath) {
  struct stat st;
  return stat(unixPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
         g_file_test(unixPath.c_str(), G_FILE_TEST_IS_EXECUTABLE);
}

// A variable's value when it is set and not empty.
std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

// The element of a ":"-separated list at index; nothing when the list is
// shorter or the element is empty.
std::optional<std::string> ListElement(const std::string& list,
                                       std::size_t index) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < index; ++i) {
    start = list.find(':', start);
    if (start == std::string::npos) return std::nullopt;
    ++start;
  }
  const std::size_t end = list.find(':', start);
  std::string element = list.substr(
      start, end == std::string::npos ? std::string::npos : end - start);
  if (element.empty()) return std::nullopt;
  return element;
}

// The first absolute folder of a ":"-separated list.
std::optional<std::string> FirstAbsolute(const std::string& list) {
  std::size_t start = 0;
  while (start <= list.size()) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    if (end > start && list[start] == '/') {
      return list.substr(start, end - start);
    }
    start = end + 1;
  }
  return std::nullopt;
}

// The Linux folder that stands for the Start menu: $TAVRIN_STARTMENU's
// first (user) or second (common) element when it is set; otherwise the
// "applications" folder of $XDG_DATA_HOME (or ~/.local/share) and of the
// first folder of $XDG_DATA_DIRS (or /usr/local/share), as the XDG base
// directories define them.
std::optional<std::string> StartMenuUnixFolder(StartMenu which) {
  const std::size_t index = which == StartMenu::User ? 0 : 1;
  if (const std::optional<std::string> named = Variable("TAVRIN_STARTMENU")) {
    return ListElement(*named, index);
  }
  std::optional<std::string> data;
  if (which == StartMenu::User) {
    data = Variable("XDG_DATA_HOME");
    if (!data || (*data)[0] != '/') {
      const std::optional<std::string> home = Variable("HOME");
      if (!home) return std::nullopt;
      data = *home + "/.local/share";
    }
  } else {
    const std::optional<std::string> dirs = Variable("XDG_DATA_DIRS");
    data = FirstAbsolute(dirs ? *dirs : "/usr/local/share/:/usr/share/");
    if (!data) return std::nullopt;
  }
  if (data->size() > 1 && data->back() == '/') data->pop_back();
  return *data + "/applications";
}

AppInfoHolder DesktopEntry(const std::string& unixPath) {
  return AppInfoHolder(g_desktop_app_info_new_from_filename(unixPath.c_str()));
}

// Opens the file or folder with the desktop's default handler for it.
void LaunchDefault(const std::string& unixPath) {
  ErrorHolder error;
  TextHolder uri(g_filename_to_uri(unixPath.c_str(), nullptr, error.out()));
  if (!uri) return;
  ErrorHolder launchError;
  g_app_info_launch_default_for_uri(uri.get(), nullptr, launchError.out());
}

class PosixShell final : public Shell {
 public:
  bool StartMenuFolder(StartMenu which, AnsiText* folder) const override {
    const std::optional<std::string> unixFolder = StartMenuUnixFolder(which);
    if (!unixFolder || !IsDirectory(*unixFolder)) return false;
    const std::optional<AnsiText> path = posix::AnsiPathOfUnix(*unixFolder);
    if (!path) return false;
    *folder = *path;
    return true;
  }

  bool LinkTargetPath(const AnsiText& linkPath,
                      AnsiText* target) const override {
    const std::optional<std::string> unixPath = posix::UnixPathOfAnsi(linkPath);
    if (!unixPath) return false;
    const AppInfoHolder entry = DesktopEntry(*unixPath);
    if (!entry) return false;
    // The Exec line taken apart by GLib, as it does to launch the entry.
    const char* exec = g_app_info_get_commandline(G_APP_INFO(entry.get()));
    if (exec == nullptr) return false;
    gchar** argv = nullptr;
    ErrorHolder error;
    if (!g_shell_parse_argv(exec, nullptr, &argv, error.out())) return false;
    const std::unique_ptr<gchar*, TextListFree> words(argv);
    const TextHolder program(g_find_program_in_path(argv[0]));
    if (!program) return false;
    const std::optional<AnsiText> path = posix::AnsiPathOfUnix(program.get());
    if (!path) return false;
    *target = *path;
    return true;
  }

  // A desktop entry is launched as the desktop launches it, the parameters
  // standing where its Exec line takes its files or URIs; an executable
  // file is started with the parameters as its arguments; anything else is
  // opened with its default handler.
  void StartProgram(const AnsiText& path,
                    const AnsiText& parameters) const override {
    std::string unquoted = path.str();
    UnquoteSpaces(&unquoted);
    const std::optional<std::string> unixPath =
        posix::UnixPathOfAnsi(AnsiText(std::move(unquoted)));
    if (!unixPath) return;
    const std::vector<std::string> arguments =
        posix::SplitParameters(posix::AnsiToUtf8(parameters).str());
    if (const AppInfoHolder entry = DesktopEntry(*unixPath)) {
      const TextList list(arguments);
      ErrorHolder error;
      g_app_info_launch_uris(G_APP_INFO(entry.get()), list.get(), nullptr,
                             error.out());
      return;
    }
    if (IsExecutableFile(*unixPath)) {
      std::vector<char*> argv;
      argv.push_back(const_cast<char*>(unixPath->c_str()));
      for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
      }
      argv.push_back(nullptr);
      ErrorHolder error;
      g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DEFAULT, nullptr,
                    nullptr, nullptr, error.out());
      return;
    }
    LaunchDefault(*unixPath);
  }

  void OpenFolderForBrowsing(const AnsiText& directory) const override {
    if (directory.view().find('"') != std::string_view::npos) return;
    const std::optional<std::string> unixPath =
        posix::UnixPathOfAnsi(directory);
    if (!unixPath) return;
    LaunchDefault(*unixPath);
  }

  unsigned PlatformId() const override { return 2; }
};

}  // namespace

const Shell& SystemShell() {
  // Made on first use and never destroyed, so unloading runs no static
  // destructor.
  static const Shell* const shell = new PosixShell();
  return *shell;
}

}  // namespace tavrin::platform
