// Asks for the name of a new catalog inside a parent catalog; used by the
// catalog panel's new-catalog operation.
#pragma once

#include <string>

#include "dialogs/line_dialog.h"

namespace tavrin::dialogs {

class CatalogNameDialog final : public LineDialog {
 public:
  // parentPath: the catalog path (ANSI) the new catalog goes into.
  explicit CatalogNameDialog(std::string parentPath);

  // Accepted: true, and Path() gives the parent path, "/" (unless the
  // parent path ends with one) and the name as typed, even empty; the root
  // catalog gives "/" and the name.
  // Cancelled: false, and nothing changes.
  bool Run();

  const std::string& Path() const { return path_; }

 protected:
  void BuildItems() override;

 private:
  std::string parentPath_;
  std::string name_;  // the typed name; empty before the dialog
  std::string path_;  // the new catalog's full path once accepted
};

}  // namespace tavrin::dialogs
