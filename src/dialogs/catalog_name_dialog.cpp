#include "dialogs/catalog_name_dialog.h"

#include <utility>

#include "dialogs/prompt_text.h"
#include "host/host_api.h"

namespace tavrin::dialogs {

CatalogNameDialog::CatalogNameDialog(std::string parentPath)
    : parentPath_(std::move(parentPath)) {
  BuildItems();
}

void CatalogNameDialog::BuildItems() {
  // The prompt is a format of the (empty) initial name.
  PlaceLineItems(
      host::Msg::kMakeCatalogTitle,
      FormatPrompt(host::OemText(host::GetText(host::Msg::kCatalogNamePrompt)),
                   host::ToOem(host::AnsiText(name_))));
}

bool CatalogNameDialog::Run() {
  std::string name;
  if (!Ask(name_, &name)) return false;
  name_ = std::move(name);
  path_ = EndingWithSlash(parentPath_) + name_;
  return true;
}

}  // namespace tavrin::dialogs
