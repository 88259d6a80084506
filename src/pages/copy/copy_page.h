#pragma once
// The copy progress page (kind COPYFILE.): copies the staged files on a worker thread with a
// progress bar, the current description and file name, and lets the user pause, resume or
// cancel. A confirmed cancel rolls back what this run copied and ends the program.
#include "controls/percent_progress.h"
#include "pages/copy/copy_worker.h"
#include "wizard/my_dialog.h"

#include <atomic>
#include <memory>
#include <string>

namespace setup::wizard {
struct OBJECT_DATA;
}  // namespace setup::wizard

class CCopyFileDlg : public CMyDialog {
public:
    explicit CCopyFileDlg(PageContext& context);
    ~CCopyFileDlg() override;

    void Enter(const std::string& parameter) override;
    void Configure() override;

    // The worker is copying or rolling back.
    bool Working() const { return worker_.Running(); }
    bool Undoing() const { return undoing_; }
    HWND DescriptionLine() const;
    HWND FileNameLine() const;
    HWND ProgressBar() const;
    HWND CancelButton() const;
    // How often a paused worker looks at the control word (tests shorten it).
    void SetPausePollMs(unsigned ms) { pausePollMs_ = ms; }

protected:
    INT_PTR PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    struct TextLine;

    void StartCopy(bool undoable);
    void OnCancelButton();
    void OnRange(WPARAM count);
    void OnStep();
    void OnText(WPARAM kind, const char* text);
    void OnEnd();
    void CreateTexts();
    void DestroyTexts();
    void PlaceProgressBar();
    bool ReadObjectOf(const char* key, setup::wizard::OBJECT_DATA& object);
    std::string FileNameText(const std::string& destination);

    std::atomic<int> control_{setup::copy_page::kCopyRun};
    bool undoing_ = false;
    // The cancel question is open; the worker's end waits for its answer.
    bool asking_ = false;
    bool endPending_ = false;
    bool rangeKnown_ = false;
    unsigned pausePollMs_ = 500;
    std::string descriptionFormat_ = "%s";
    std::string deleteText_;
    std::unique_ptr<TextLine> descriptionLine_;
    std::unique_ptr<TextLine> fileNameLine_;
    setup::controls::CPercentProgress progress_;
    setup::WorkerThread worker_;
};
