#pragma once
// The selection page's decisions as plain data: which item gets a row and with which mark
// (from the page's ITEM_TYPE number and the item's check state), what Next makes of a row's
// mark, and which description a row shows. Platform-free.
#include "items/item_data.h"

#include <string>

namespace setup::items {

// Parts of the ITEM_TYPE number (the page framework decodes the words).
inline constexpr unsigned long kListFilterMask = 0x0F;  // 0 any, 1 installed, 2 not installed, 3 all
inline constexpr unsigned long kForcedMarkMask = 0xF0;  // 0x10 unchecked, 0x20 checked
inline constexpr unsigned long kModeMask = 0xF00;       // 0 install, 0x100 uninstall, 0x200 re-install

enum class ItemMode { Install, Uninstall, Reinstall };
ItemMode ModeOf(unsigned long itemType);

// Row marks of the check-box list.
inline constexpr int kNoRow = -1;
inline constexpr int kRowUnchecked = 0;
inline constexpr int kRowChecked = 1;
inline constexpr int kRowFixed = 2;  // checked and not changeable

// The mark of an item that passed its mode check, or kNoRow.
int RowMark(unsigned long itemType, unsigned long checkState, bool installed);

struct NEXT_SELECTION {
    bool selected = false;
    unsigned long checkState = kCheckUnchk;
};
// What Next makes of a row: its mark, the item's check state and the run's Setup_Type.
NEXT_SELECTION SelectionOnNext(int mark, unsigned long checkState, unsigned long setupType);

// An item the list leaves out because it is always installed (check state ALL) is still
// selected on Next in an install run (Setup_Type 1) when the page's list filter would take it
// and the page installs: the silent install takes such items, and so must the wizard.
bool SelectedWithoutRow(unsigned long itemType, unsigned long checkState, bool installed, unsigned long setupType);

// The description a row shows for the run's Setup_Type (1 install, 2 remove, 3-5 repair),
// with the first "%s" replaced by the display name; empty when there is none.
std::string RowDescription(const ITEM_DATA& item, unsigned long setupType);

}  // namespace setup::items
