#include "dialogs/transfer_dialog.h"

#include <utility>

#include "dialogs/prompt_text.h"
#include "host/host_api.h"

namespace tavrin::dialogs {
namespace {

using host::Msg;

// Indexed by [copy][isCatalog].
constexpr Msg kTitles[2][2] = {
    {Msg::kMoveShortcutTitle, Msg::kMoveCatalogTitle},
    {Msg::kCopyShortcutTitle, Msg::kCopyCatalogTitle}};
// One item, indexed by [copy][isCatalog]: formats naming the source.
constexpr Msg kSinglePrompts[2][2] = {
    {Msg::kMoveShortcutPrompt, Msg::kMoveCatalogPrompt},
    {Msg::kCopyShortcutPrompt, Msg::kCopyCatalogPrompt}};
// Several items, indexed by [copy]: shown as they are.
constexpr Msg kSeveralPrompts[2] = {Msg::kMoveItemsPrompt,
                                    Msg::kCopyItemsPrompt};

Msg TitleMessage(const TransferKind& kind) {
  return kTitles[kind.copy][kind.isCatalog];
}

Msg PromptMessage(const TransferKind& kind) {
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
  const host::OemText message(host::GetText(PromptMessage(kind_)));
  PlaceLineItems(
      TitleMessage(kind_),
      kind_.several
          ? message
          : FormatPrompt(message, host::ToOem(host::AnsiText(source_))));
}

bool TransferDialog::Run() {
  std::string edited;
  if (!Ask(EndingWithSlash(destination_), &edited)) return false;
  destination_ = std::move(edited);
  return true;
}

}  // namespace tavrin::dialogs
