#pragma once
// Where the message box puts its window and buttons once its text is measured. Pixels;
// platform-free, so the arithmetic is tested without a window.

namespace setup::wizard {

struct BOX_RECT {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// The text starts here and wraps at its right edge; measuring moves right and bottom.
inline constexpr BOX_RECT kBoxTextStart{66, 14, 816, 74};
inline constexpr int kBoxMinWidth = 300;
inline constexpr int kBoxMinHeight = 100;
inline constexpr int kBoxMargin = 10;

struct BOX_LAYOUT_INPUT {
    BOX_RECT text;          // measured text rectangle (client coordinates)
    int frameWidth = 0;     // window width minus client width
    int frameHeight = 0;    // window height minus client height (caption and borders)
    int buttonWidth = 0;
    int buttonHeight = 0;
    bool twoButtons = false;
};

struct BOX_LAYOUT {
    int windowWidth = 0;
    int windowHeight = 0;
    // Client coordinates of the buttons' top-left corners; second is unused with one button.
    int firstLeft = 0, secondLeft = 0, buttonTop = 0;
};

BOX_LAYOUT LayOutBox(const BOX_LAYOUT_INPUT& in);

}  // namespace setup::wizard
