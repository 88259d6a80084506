#pragma once
// The self-drawing progress bar of the copy and install pages: a standard progress control
// whose painting is taken over to show the percentage across the bar.
#include <windows.h>

namespace setup::controls {

class CPercentProgress {
public:
    CPercentProgress();
    ~CPercentProgress();
    CPercentProgress(const CPercentProgress&) = delete;
    CPercentProgress& operator=(const CPercentProgress&) = delete;

    // Takes over the painting of an existing progress control; false when it cannot.
    bool Attach(HWND progress);
    void Detach();
    HWND Window() const { return window_; }

    void SetColors(COLORREF bar, COLORREF background, COLORREF textOverBar, COLORREF textOverBackground);
    void Paint(HDC dc) const;

private:
    static LRESULT CALLBACK SubclassProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam,
                                         UINT_PTR id, DWORD_PTR data);

    HWND window_ = nullptr;
    COLORREF bar_;
    COLORREF background_;
    COLORREF textOverBar_;
    COLORREF textOverBackground_;
};

}  // namespace setup::controls
