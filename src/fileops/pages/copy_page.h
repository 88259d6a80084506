#pragma once
// The copy progress page (kind COPYFILE.): copies the staged files on a worker thread with a
// progress bar, the current description and file name, and lets the user pause, resume or
// cancel. A confirmed cancel rolls back what this run copied and ends the program.
#include "fileops/pages/copy_worker.h"
#include "wizard/my_dialog.h"

#include <atomic>
#include <string>

class CCopyFileDlg : public CMyDialog {
public:
    explicit CCopyFileDlg(PageContext& context);
    ~CCopyFileDlg() override;

    void Enter(const std::string& parameter) override;
    void Configure() override;

    // For tests and the wizard: the worker is copying or rolling back.
    bool Working() const { return worker_.Running(); }
    bool Undoing() const { return undoing_; }

protected:
    INT_PTR PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    void StartCopy();
    void OnCancelButton();
    void OnRange(WPARAM count);
    void OnStep();
    void OnText(WPARAM kind, const char* text);
    void OnEnd();
    void CreateTexts();
    void DestroyTexts();
    std::string FileNameLine(const std::string& destination) const;

    std::atomic<int> control_{setup::copy_page::kCopyRun};
    bool undoing_ = false;
    bool rangeKnown_ = false;
    std::string descriptionFormat_ = "%s";
    std::string deleteText_;
    HWND descriptionText_ = nullptr;
    HWND fileNameText_ = nullptr;
    setup::copy_page::CopyWorkerThread worker_;
};
