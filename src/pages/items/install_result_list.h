#pragma once
// The INSTALL1. page's result list: a one-column report list with a running row (animated
// icon) that ends as succeeded or failed. Images: bitmap 142 (145 right to left), eight 16-pixel
// images: frames 0-4 of the running animation, 5 success, 6 failure, 7 a new row.
#include "common/unique_handle.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

class CInstallResultList {
public:
    static constexpr int kSuccessImage = 5;
    static constexpr int kFailureImage = 6;
    static constexpr int kNewRowImage = 7;
    static constexpr int kFrames = 5;

    CInstallResultList() = default;
    ~CInstallResultList();
    CInstallResultList(const CInstallResultList&) = delete;
    CInstallResultList& operator=(const CInstallResultList&) = delete;

    // Takes the page's list control: one column as wide as the client area, the image list.
    bool Attach(HWND list, bool rightToLeft);
    void Clear();
    // Appends a row with the new-row image; it becomes the running row and is scrolled into view.
    void AddRow(const std::string& text);
    // The running row gets the text and the success or failure image; no running row after.
    void FinishRow(const std::string& text, bool success);
    // The next animation frame on the running row (nothing without one).
    void Animate();

    HWND Window() const { return list_; }
    int RunningRow() const { return running_; }
    int RowCount() const;
    std::string RowText(int row) const;
    int RowImage(int row) const;

private:
    void SetRow(int row, const std::string* text, int image);

    HWND list_ = nullptr;
    HIMAGELIST images_ = nullptr;
    int running_ = -1;
    int frame_ = 0;
};
