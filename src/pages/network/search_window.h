#pragma once
// The search window (page kind SEARCH_AVI.): shown over a network page while the printers are
// searched, with an animation when its description names a clip. Its description key
// SEARCH_AVI (page, then base section) names a section with NAME (the clip's path) and
// POSITION (x,y; without it the animation is centred). A network page embeds one and loads
// it with the section of its SEARCH_DLG key (printer_search.h).
#include "wizard/my_dialog.h"

#include <windows.h>

struct PageContext;

class CSearchWindow : public CMyDialog {
public:
    explicit CSearchWindow(PageContext& context);
    ~CSearchWindow() override;

    // Also runs on every re-read of the description: the earlier animation goes first.
    void Configure() override;

    // The animation control; null when the description names no clip or it did not open.
    HWND Animation() const { return animation_; }

protected:
    INT_PTR PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    void CreateAnimation();
    void DestroyAnimation();

    HWND animation_ = nullptr;
};
