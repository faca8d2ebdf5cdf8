// Asks for the destination of a copy or a move of catalogs and shortcuts;
// used by the catalog panel's copy (F5) and move (F6).
#pragma once

#include <string>

#include "dialogs/line_dialog.h"

namespace tavrin::dialogs {

// What is moved or copied.
struct TransferKind {
  // The first selected item is a catalog.
  bool isCatalog = false;
  // More than one item is selected.
  bool several = false;
  // A copy rather than a move.
  bool copy = false;
};

class TransferDialog final : public LineDialog {
 public:
  // source: the path of the first selected item (ANSI), named in the prompt
  // when it is the only one; destination: the destination proposed (ANSI).
  TransferDialog(std::string source, std::string destination,
                 const TransferKind& kind);

  // The edit line starts with the proposed destination ending in "/".
  // Accepted: true, and Destination() gives the line as edited (the
  // proposal itself when it was left as shown). Cancelled: false, and
  // Destination() keeps the proposal.
  bool Run();

  const std::string& Destination() const { return destination_; }

 protected:
  void BuildItems() override;

 private:
  std::string source_;
  std::string destination_;
  TransferKind kind_;
};

}  // namespace tavrin::dialogs
