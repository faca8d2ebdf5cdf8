#include "dialogs/transfer_dialog.h"

#include <utility>

#include "dialogs/prompt_text.h"
#include "host/host_api.h"

namespace tavrin::dialogs {
namespace {

// Indexed by [copy][isCatalog].
constexpr int kTitles[2][2] = {{52, 50}, {53, 51}};
// One item, indexed by [copy][isCatalog]: formats naming the source.
constexpr int kSinglePrompts[2][2] = {{56, 54}, {57, 55}};
// Several items, indexed by [copy]: shown as they are.
constexpr int kSeveralPrompts[2] = {58, 59};

int TitleMessage(const TransferKind& kind) {
  return kTitles[kind.copy][kind.isCatalog];
}

int PromptMessage(const TransferKind& kind) {
  return kind.several ? kSeveralPrompts[kind.copy]
                      : kSinglePrompts[kind.copy][kind.isCatalog];
}

}  // namespace

TransferDialog::TransferDialog(std::string source, std::string destination,
                               const TransferKind& kind)
    : source_(std::move(source)),
      destination_(std::move(destination)),
      kind_(kind) {
  BuildItems();
}

void TransferDialog::BuildItems() {
  const std::string message = host::GetText(PromptMessage(kind_));
  PlaceLineItems(
      TitleMessage(kind_),
      kind_.several ? message : FormatPrompt(message, host::ToOem(source_)));
}

bool TransferDialog::Run() {
  std::string edited;
  if (!Ask(EndingWithSlash(destination_), &edited)) return false;
  destination_ = std::move(edited);
  return true;
}

}  // namespace tavrin::dialogs
