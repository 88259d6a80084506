#pragma once
// The item-type switch of a page that shows items (key ITEM_TYPE): which items, in which
// check mode, for which kind of run. The words are searched in the upper-cased value, so
// "NOT_INST, UNCHK, TYPE_UNIN" and "not_inst unchk type_unin" mean the same. Platform-free.
#include <string_view>

namespace setup::wizard {

// State (low nibble): which items are listed.
inline constexpr unsigned long kItemStateNormal = 0x0;
inline constexpr unsigned long kItemStateInstalled = 0x1;
inline constexpr unsigned long kItemStateNotInstalled = 0x2;
inline constexpr unsigned long kItemStateAll = 0x3;
// Check mode (second nibble).
inline constexpr unsigned long kItemCheckUnchecked = 0x10;
inline constexpr unsigned long kItemCheckChecked = 0x20;
// Kind of run (third nibble).
inline constexpr unsigned long kItemKindInstall = 0x000;
inline constexpr unsigned long kItemKindUninstall = 0x100;
inline constexpr unsigned long kItemKindReinstall = 0x200;

inline constexpr unsigned long kItemStateMask = 0x00F;
inline constexpr unsigned long kItemCheckMask = 0x0F0;
inline constexpr unsigned long kItemKindMask = 0xF00;

// One state + one check mode + one kind. The first word of each group that occurs wins, in
// the order NORMAL, NOT_INST, INST, ALL / UNCHK, CHK / TYPE_INST, TYPE_UNIN, TYPE_REIN; an
// empty value is 0.
unsigned long ItemTypeFromWords(std::string_view words);

}  // namespace setup::wizard
