#pragma once
// Rows of the check-box list: the state each row carries and how clicks, selection, "check
// all" and sorting change it. Kept apart from the window so the rules can be checked alone.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace setup::controls {

enum : std::uint16_t {
    kRowUnchecked = 0,
    kRowChecked = 1,
    kRowFixedGray = 2,  // fixed, shown greyed
    kRowFixed = 3,      // fixed, shown normally
};

constexpr int kSortableColumns = 3;
constexpr std::size_t kTooltipLimit = 80;

struct ROW_RECORD {
    std::uint32_t value = 0;
    std::uint16_t state = kRowUnchecked;
    std::string text[kSortableColumns];
    std::string tooltip;
    std::string description;
};

class CCheckRows {
public:
    void Init(std::size_t capacity, bool checkBoxes);
    bool CheckBoxes() const { return checkBoxes_; }

    // False once the capacity is used up: a row without a record could never be checked.
    bool Add(ROW_RECORD row);
    bool Full() const { return rows_.size() >= capacity_; }
    int Count() const { return static_cast<int>(rows_.size()); }
    ROW_RECORD* Get(int row);
    const ROW_RECORD* Get(int row) const;

    // A click or the space bar on a row; false for a row that does not exist.
    bool Click(int row);
    // Single choice: the checked row follows the selected one.
    void FollowSelection(int row);
    void CheckAll(bool checked);
    int GetCheckedRow() const;

    // Flips the column's direction (the first time ascending) and reorders the rows stably.
    void SortBy(int column);
    void Clear();

private:
    static bool Changeable(const ROW_RECORD& r) { return r.state <= kRowChecked; }
    void CheckOnly(int row);

    std::vector<ROW_RECORD> rows_;
    std::size_t capacity_ = 0;
    bool checkBoxes_ = true;
    bool ascending_[kSortableColumns] = {};
};

// The tool tip shown for a row: at most kTooltipLimit bytes, never ending in half a
// double-byte character.
std::string TooltipText(const std::string& tooltip);

// The bitmap the check images come from.
const char* CheckImageName(bool checkBoxes, bool rightAlign);

}  // namespace setup::controls
