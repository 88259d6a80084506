/*
 * Holds the row records behind the check list and applies its rules to them. Fixed rows (state
 * above kRowChecked) never change. Check-box mode toggles one row alone, while single choice moves
 * the one check through CheckOnly. Sorting reorders the records themselves, so a list showing them
 * must be refilled afterwards.
 */
#include "controls/check_rows.h"

#include "common/ansi_text.h"

#include <algorithm>

namespace setup::controls {

void CCheckRows::Init(std::size_t capacity, bool checkBoxes) {
    Clear();
    capacity_ = capacity;
    checkBoxes_ = checkBoxes;
    rows_.reserve(capacity);
}

bool CCheckRows::Add(ROW_RECORD row) {
    if (rows_.size() >= capacity_) return false;
    rows_.push_back(std::move(row));
    return true;
}

ROW_RECORD* CCheckRows::Get(int row) {
    if (row < 0 || row >= Count()) return nullptr;
    return &rows_[static_cast<std::size_t>(row)];
}

const ROW_RECORD* CCheckRows::Get(int row) const {
    if (row < 0 || row >= Count()) return nullptr;
    return &rows_[static_cast<std::size_t>(row)];
}

void CCheckRows::CheckOnly(int row) {
    for (int i = 0; i < Count(); ++i) {
        ROW_RECORD& r = rows_[static_cast<std::size_t>(i)];
        // Fixed rows are skipped, so they keep their state whichever row takes the check.
        if (Changeable(r)) r.state = i == row ? kRowChecked : kRowUnchecked;
    }
}

bool CCheckRows::Click(int row) {
    ROW_RECORD* r = Get(row);
    if (!r) return false;
    // A fixed row matches neither branch and keeps its state, yet true is still returned. In
    // single choice a checked row stays checked, so a second click cannot clear the choice.
    if (r->state == kRowUnchecked) {
        if (checkBoxes_) r->state = kRowChecked;
        else CheckOnly(row);
    } else if (r->state == kRowChecked && checkBoxes_) {
        r->state = kRowUnchecked;
    }
    return true;
}

void CCheckRows::FollowSelection(int row) {
    if (checkBoxes_) return;
    const ROW_RECORD* r = Get(row);
    // A fixed row cannot take the check; the others keep theirs then.
    if (!r || !Changeable(*r)) return;
    CheckOnly(row);
}

void CCheckRows::CheckAll(bool checked) {
    for (ROW_RECORD& r : rows_)
        if (Changeable(r)) r.state = checked ? kRowChecked : kRowUnchecked;
}

int CCheckRows::GetCheckedRow() const {
    // Scans from the end, so with several checked rows the last one is returned. With none checked
    // the result is -1.
    for (int i = Count() - 1; i >= 0; --i)
        if (rows_[static_cast<std::size_t>(i)].state == kRowChecked) return i;
    return -1;
}

void CCheckRows::SortBy(int column) {
    if (column < 0 || column >= kSortableColumns) return;
    bool ascending = ascending_[column] = !ascending_[column];
    std::size_t c = static_cast<std::size_t>(column);
    // std::string compares bytes as unsigned char: byte order, case-sensitive.
    std::stable_sort(rows_.begin(), rows_.end(), [&](const ROW_RECORD& a, const ROW_RECORD& b) {
        return ascending ? a.text[c] < b.text[c] : b.text[c] < a.text[c];
    });
}

void CCheckRows::Clear() {
    rows_.clear();
    std::fill(std::begin(ascending_), std::end(ascending_), false);
}

std::string TooltipText(const std::string& tooltip) {
    if (tooltip.size() <= kTooltipLimit) return tooltip;
    std::size_t end = 0;
    // Walks whole characters. With limit 80 and a lead byte at offset 79, the step of 2 would
    // reach 81, so the cut is at 79 and the whole character is dropped.
    while (end < kTooltipLimit) {
        std::size_t step = text::IsLeadByte(static_cast<unsigned char>(tooltip[end])) ? 2 : 1;
        if (end + step > kTooltipLimit) break;
        end += step;
    }
    return tooltip.substr(0, end);
}

const char* CheckImageName(bool checkBoxes, bool rightAlign) {
    if (!checkBoxes) return "RADIO_BMP";
    return rightAlign ? "CHECK_BMP_R" : "CHECK_BMP";
}

}  // namespace setup::controls
