// The messages of the language files, by name. A language file numbers its
// messages by position (the first quoted line is 0), so this list runs from 0
// without a gap and names every message the files hold, the blank ones kept
// only to hold the numbers after them as well; the language-file tests hold
// both files to it. Texts are fetched by these names (GetText); a run of
// messages read by index has a named first message and a named count.
#pragma once

namespace tavrin::host {

// Every message: its name and its number in the language files.
#define TAVRIN_MESSAGES(M)                                                  \
  /* the panel's format name; the disk, plugins and configuration menu */   \
  /* entries; the plugin's own menu */                                      \
  M(kPanelFormat, 0)                                                        \
  M(kDiskMenuEntry, 1)                                                      \
  M(kPluginsMenuEntry, 2)                                                   \
  M(kCatalogPanelEntry, 3)                                                  \
  M(kApplyCommandEntry, 4)                                                  \
  M(kConfigMenuEntry, 5)                                                    \
  M(kBlank6, 6)                                                             \
  /* the catalog panel's key bar: F8, F7, F6, F5 */                         \
  M(kKeyBarDelete, 7)                                                       \
  M(kKeyBarMakeCatalog, 8)                                                  \
  M(kKeyBarMove, 9)                                                         \
  M(kKeyBarCopy, 10)                                                        \
  /* the configuration dialog */                                            \
  M(kConfigTitle, 11)                                                       \
  M(kConfigPrefixes, 12)                                                    \
  M(kConfigShowInPluginsMenu, 13)                                           \
  M(kConfigShowInDiskMenu, 14)                                              \
  M(kConfigTemporaryAsHidden, 15)                                           \
  M(kConfigAlwaysShowMatches, 16)                                           \
  M(kBlank17, 17)                                                           \
  M(kConfigConfirmBox, 18)                                                  \
  M(kConfigConfirmOverwrite, 19)                                            \
  M(kConfigConfirmDeleteShortcut, 20)                                       \
  M(kConfigConfirmDeleteCatalog, 21)                                        \
  M(kConfigConfirmImplicitCreation, 22)                                     \
  M(kConfigConfirmImplicitDeletion, 23)                                     \
  M(kConfigConfirmGoToNearest, 24)                                          \
  M(kConfigUseHistory, 25)                                                  \
  M(kBlank26, 26)                                                           \
  M(kConfigSkipInStartMenu, 27)                                             \
  /* every dialog's accept and cancel buttons; cancel ends the prompts */   \
  M(kAcceptButton, 28)                                                      \
  M(kCancelButton, 29)                                                      \
  M(kBlank30, 30)                                                           \
  /* the confirmations' titles and buttons */                               \
  M(kDeleteShortcutTitle, 31)                                               \
  M(kDeleteFilledCatalogTitle, 32)                                          \
  M(kDeleteCatalogTitle, 33)                                                \
  M(kDeleteButton, 34)                                                      \
  M(kDeleteAllButton, 35)                                                   \
  M(kOverwriteButton, 36)                                                   \
  M(kOverwriteTitle, 37)                                                    \
  M(kImplicitCreationTitle, 38)                                             \
  /* the shortcut dialog's catalog label and check box */                   \
  M(kShortcutCatalogLabel, 39)                                              \
  M(kShortcutTemporaryBox, 40)                                              \
  /* the nearest-directory question */                                      \
  M(kNearestDirectory, 41)                                                  \
  M(kNearestQuestion, 42)                                                   \
  M(kNearestTitle, 43)                                                      \
  /* the delete prompts' skip button and the confirmation texts */          \
  M(kSkipButton, 44)                                                        \
  M(kDeleteShortcutText, 45)                                                \
  M(kBlank46, 46)                                                           \
  M(kDeleteCatalogText, 47)                                                 \
  M(kOverwriteText, 48)                                                     \
  M(kImplicitCreationText, 49)                                              \
  /* the transfer dialog: titles, then prompts (formats naming one item, */ \
  /* then the texts for several) */                                         \
  M(kMoveCatalogTitle, 50)                                                  \
  M(kCopyCatalogTitle, 51)                                                  \
  M(kMoveShortcutTitle, 52)                                                 \
  M(kCopyShortcutTitle, 53)                                                 \
  M(kMoveCatalogPrompt, 54)                                                 \
  M(kCopyCatalogPrompt, 55)                                                 \
  M(kMoveShortcutPrompt, 56)                                                \
  M(kCopyShortcutPrompt, 57)                                                \
  M(kMoveItemsPrompt, 58)                                                   \
  M(kCopyItemsPrompt, 59)                                                   \
  /* the new-catalog dialog: a format of the proposed name, the title */    \
  M(kCatalogNamePrompt, 60)                                                 \
  M(kMakeCatalogTitle, 61)                                                  \
  /* the shortcut dialog's labels and titles */                             \
  M(kShortcutNameLabel, 62)                                                 \
  M(kShortcutActiveLabel, 63)                                               \
  M(kShortcutPassiveLabel, 64)                                              \
  M(kEditShortcutTitle, 65)                                                 \
  M(kNewShortcutTitle, 66)                                                  \
  /* the apply-command dialog */                                            \
  M(kApplyCommandTitle, 67)                                                 \
  M(kApplyCommandLabel, 68)                                                 \
  /* the panel's status column, in the order of panel::StatusIndex */       \
  M(kStatusUnknown, 69)                                                     \
  M(kStatusNone, 70)                                                        \
  M(kStatusExists, 71)                                                      \
  M(kStatusPartly, 72)                                                      \
  M(kStatusMissing, 73)                                                     \
  /* the panel's column titles */                                           \
  M(kColumnName, 74)                                                        \
  M(kColumnDirectory, 75)                                                   \
  M(kColumnState, 76)                                                       \
  /* saving the panel's view mode: its title and text in one message */     \
  M(kSaveViewMode, 77)                                                      \
  /* the keys the menus offer, shown in their bottom line */                \
  M(kShortcutMenuKeys, 78)                                                  \
  M(kNameValueMenuKeys, 79)                                                 \
  M(kProgramMenuKeys, 80)                                                   \
  /* the title mark of a menu that is not grouped by catalog */             \
  M(kUngroupedMark, 81)

enum class Msg : int {
#define TAVRIN_MESSAGE_ENUMERATOR(name, number) name = number,
  TAVRIN_MESSAGES(TAVRIN_MESSAGE_ENUMERATOR)
#undef TAVRIN_MESSAGE_ENUMERATOR
};

// How many messages a language file holds.
inline constexpr int kMessageCount = 0
#define TAVRIN_MESSAGE_COUNTED(name, number) +1
    TAVRIN_MESSAGES(TAVRIN_MESSAGE_COUNTED)
#undef TAVRIN_MESSAGE_COUNTED
    ;

// A run of consecutive messages read by index.
struct MessageRun {
  Msg first;
  int count;
  // The message at index (0 to count - 1) of the run.
  constexpr Msg At(int index) const {
    return static_cast<Msg>(static_cast<int>(first) + index);
  }
  constexpr Msg Last() const { return At(count - 1); }
};

// The status column's texts, indexed by panel::StatusIndex.
inline constexpr MessageRun kStatusTexts{Msg::kStatusUnknown, 5};
static_assert(kStatusTexts.Last() == Msg::kStatusMissing);
// The panel's column titles: name, directory, state.
inline constexpr MessageRun kColumnTitles{Msg::kColumnName, 3};
static_assert(kColumnTitles.Last() == Msg::kColumnState);

namespace messages_detail {
// Whether the list above numbers its messages 0, 1, 2, ... in order.
constexpr bool NumberedInOrder() {
  int expected = 0;
  bool inOrder = true;
#define TAVRIN_MESSAGE_CHECKED(name, number) \
  inOrder = inOrder && number == expected++;
  TAVRIN_MESSAGES(TAVRIN_MESSAGE_CHECKED)
#undef TAVRIN_MESSAGE_CHECKED
  return inOrder;
}
}  // namespace messages_detail
static_assert(messages_detail::NumberedInOrder(),
              "the language files number their messages by position");

}  // namespace tavrin::host
