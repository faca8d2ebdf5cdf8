// The host's Dialog and Menu services replaced by recorders, for the layout
// tests: every dialog and menu the plugin shows is kept as the plugin built
// it (its size, its items or rows, its title and bottom line) and closed at
// once, as with Esc. Every other service stays the given host's, so the
// texts come from the language files beside the module. One recorder at a
// time; it is installed for its life.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "abi/plugin_interface.h"
#include "host/host_api.h"

namespace tavrin::entry {

struct RecordedDialog {
  int width = 0;
  int height = 0;
  std::vector<far::FarDialogItem> items;
};

struct RecordedMenu {
  std::string title;
  std::string bottom;
  std::vector<far::FarMenuItem> rows;
};

class ScreenRecorder {
 public:
  explicit ScreenRecorder(const far::PluginStartupInfo& host) : info_(host) {
    info_.Dialog = &RecordDialog;
    info_.Menu = &RecordMenu;
    current_ = this;
    host::InitHostApi(info_);
  }
  ~ScreenRecorder() { current_ = nullptr; }
  ScreenRecorder(const ScreenRecorder&) = delete;
  ScreenRecorder& operator=(const ScreenRecorder&) = delete;

  std::vector<RecordedDialog> TakeDialogs() { return std::move(dialogs_); }
  std::vector<RecordedMenu> TakeMenus() { return std::move(menus_); }

 private:
  static int FARAPI RecordDialog(std::intptr_t, int, int, int width, int height,
                                 const char*, far::FarDialogItem* items,
                                 int count) {
    current_->dialogs_.push_back(
        {width, height, std::vector<far::FarDialogItem>(items, items + count)});
    return -1;
  }

  static int FARAPI RecordMenu(std::intptr_t, int, int, int, far::DWORD,
                               const char* title, const char* bottom,
                               const char*, const int*, int* breakCode,
                               const far::FarMenuItem* rows, int count) {
    current_->menus_.push_back(
        {title != nullptr ? title : "", bottom != nullptr ? bottom : "",
         std::vector<far::FarMenuItem>(rows, rows + count)});
    if (breakCode != nullptr) *breakCode = -1;
    return -1;
  }

  static inline ScreenRecorder* current_ = nullptr;

  far::PluginStartupInfo info_;
  std::vector<RecordedDialog> dialogs_;
  std::vector<RecordedMenu> menus_;
};

}  // namespace tavrin::entry
