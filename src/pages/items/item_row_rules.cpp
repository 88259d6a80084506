/*
 * Pure functions that decide the selection list from ITEM_TYPE's bit fields, the item's check
 * state, whether it is installed, and the run's Setup_Type. The select page calls RowMark while
 * filling the list, SelectionOnNext and SelectedWithoutRow when Next is pressed, and
 * RowDescription to get each row's text.
 */
#include "pages/items/item_row_rules.h"

namespace setup::items {

namespace {

// A configured text is a printf format with one "%s"; any other conversion would read
// arguments that are not there, so only the first "%s" is replaced and the rest kept as text.
std::string ReplaceFirstPercentS(const std::string& format, const std::string& value) {
    // Only the first "%s" is replaced, e.g. "Install %s (%s)" with "Driver" gives "Install Driver
    // (%s)"; a text without "%s" comes back unchanged.
    std::size_t at = format.find("%s");
    if (at == std::string::npos) return format;
    return format.substr(0, at) + value + format.substr(at + 2);
}

}  // namespace

ItemMode ModeOf(unsigned long itemType) {
    // Every mode value other than 0x100 and 0x200, 0x300 included, counts as install.
    switch (itemType & kModeMask) {
    case 0x100: return ItemMode::Uninstall;
    case 0x200: return ItemMode::Reinstall;
    default: return ItemMode::Install;
    }
}

int RowMark(unsigned long itemType, unsigned long checkState, bool installed) {
    int forced = kNoRow;
    // The forced mark applies only under list filters 1-3; under filter 0 it is ignored.
    switch (itemType & kForcedMarkMask) {
    case 0x10: forced = kRowUnchecked; break;
    case 0x20: forced = kRowChecked; break;
    default: break;
    }
    switch (itemType & kListFilterMask) {
    case 1:
        // e.g. ITEM_TYPE 0x21 for an installed item gives kRowChecked whatever the check state,
        // even kCheckNo; without a forced mark the check state decides.
        if (!installed) return kNoRow;
        if (forced != kNoRow) return forced;
        break;
    case 2:
        if (installed) return kNoRow;
        if (forced != kNoRow) return forced;
        break;
    case 3:
        if (forced != kNoRow) return forced;
        break;
    default: break;
    }
    // States NO and ALL get no row; CHK is checked, GRAYCHK is fixed, and any other state, unknown
    // ones included, is unchecked.
    switch (checkState) {
    case kCheckNo:
    case kCheckAll: return kNoRow;
    case kCheckChk: return kRowChecked;
    case kCheckGrayChk: return kRowFixed;
    default: return kRowUnchecked;
    }
}

NEXT_SELECTION SelectionOnNext(int mark, unsigned long checkState, unsigned long setupType) {
    NEXT_SELECTION result;
    result.checkState = checkState;
    // Checked and fixed rows are always selected; an unchecked state becomes checked and any other
    // state is kept.
    if (mark == kRowChecked || mark == kRowFixed) {
        result.selected = true;
        if (checkState == kCheckUnchk) result.checkState = kCheckChk;
    } else if (checkState == kCheckAll && setupType == 1) {
        result.selected = true;
    } else {
        // Otherwise the item is deselected, and a checked state is turned back to unchecked.
        if (checkState == kCheckChk) result.checkState = kCheckUnchk;
        result.selected = false;
    }
    return result;
}

bool SelectedWithoutRow(unsigned long itemType, unsigned long checkState, bool installed, unsigned long setupType) {
    // This applies only to state ALL in an install run on an install-mode page.
    if (checkState != kCheckAll || setupType != 1 || ModeOf(itemType) != ItemMode::Install) return false;
    switch (itemType & kListFilterMask) {
    case 1: return installed;
    case 2: return !installed;
    // Filters 0 and 3 take any item, installed or not.
    default: return true;
    }
}

std::string RowDescription(const ITEM_DATA& item, unsigned long setupType) {
    const std::string* text = nullptr;
    switch (setupType) {
    case 1: text = &item.installDescription; break;
    case 2: text = &item.removeDescription; break;
    case 3:
    case 4:
    case 5: text = &item.repairDescription; break;
    // Any other Setup_Type, e.g. 0 or 6, shows no description.
    default: return {};
    }
    if (text->empty()) return {};
    return ReplaceFirstPercentS(*text, item.displayName);
}

}  // namespace setup::items
