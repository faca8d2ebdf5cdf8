#include "dialogs/catalog_name_dialog.h"

#include <utility>

#include "dialogs/prompt_text.h"
#include "host/host_api.h"

namespace tavrin::dialogs {
namespace {

constexpr int kTitle = 61;
constexpr int kPrompt = 60;  // formatted with the (empty) initial name

}  // namespace

CatalogNameDialog::CatalogNameDialog(std::string parentPath)
    : parentPath_(std::move(parentPath)) {
  BuildItems();
}

void CatalogNameDialog::BuildItems() {
  PlaceLineItems(kTitle,
                 FormatPrompt(host::GetText(kPrompt), host::ToOem(name_)));
}

bool CatalogNameDialog::Run() {
  std::string name;
  if (!Ask(name_, &name)) return false;
  name_ = std::move(name);
  path_ = EndingWithSlash(parentPath_) + name_;
  return true;
}

}  // namespace tavrin::dialogs
