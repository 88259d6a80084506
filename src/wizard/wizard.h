#pragma once
// The wizard window: the main window of Setup. A frame without resize or minimise that hosts
// one configuration-driven page at a time, switches pages on request and is the receiver of
// the private window messages by which commands, pages and worker threads drive the user
// interface. It is what the commands see as WizardHost and what the pages see as
// WizardServices.
//
// Pages are made by creators the application registers per page kind (the wizard never
// includes a page kind above its own folder). A kind without a creator is refused with a log
// line, like a name that is no page kind at all.
#include "commands/cmd_info.h"
#include "commands/wizard_host.h"
#include "environment/language_hooks.h"
#include "wizard/page_context.h"
#include "wizard/page_kind.h"

#include <windows.h>

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

class CCmdOperator;

class CWizard : public WizardHost, public WizardServices, public LanguageChangeWindow {
public:
    enum CreateResult { kCreateFailed = 0, kAlreadyRunning = 1, kCreated = 2 };
    using PageCreator = std::function<std::unique_ptr<CMyDialog>(PageContext&)>;

    // All references outlive the wizard. The interpreter is the application's; the wizard
    // runs every command through it.
    CWizard(CGlobal& global, CItem& items, CMyPrinter& printers, CAPIFunction& api, CCmdOperator& commands);
    ~CWizard() override;
    CWizard(const CWizard&) = delete;
    CWizard& operator=(const CWizard&) = delete;

    // The page factory: one creator per page kind (kNone is ignored).
    void SetPageCreator(setup::wizard::PageKind kind, PageCreator creator);
    // A page object of the kind the name says, not yet set up; null (logged) when no kind
    // matches or no creator is registered for it. Also used for the pages shown for
    // themselves (background, init and language windows) and for modal pages.
    std::unique_ptr<CMyDialog> MakePage(const std::string& sectionName);

    // Window class "%s Installer Program" of the program name. A window of that class that
    // already exists gets message 2050 and the result is kAlreadyRunning.
    CreateResult CreateWizardWindow(const std::string& programName);
    static std::string WindowClassName(const std::string& programName);

    // Runs the start section's START_CMD and, with PRECREATE_DLG on, creates the pages of its
    // DIALOGS section, reporting to the progress window by 2043 (60, count) and (0, 0).
    bool CreatePages(const std::string& startSection, HWND progressWindow);
    // Index of the page for the name (created now when the section exists but has no page
    // yet); -1 when none. An empty name gives the current page.
    int FindPage(const std::string& name);
    // index -1: the current page. Indices outside the list do nothing (false).
    bool ShowPage(int index, const std::string& parameter);
    // "NAME" or "NAME - parameter"; an empty text shows the current page again.
    void ShowPageByText(const std::string& text);
    // After a language change: every page reloads its description.
    void RebuildPages(HWND progressWindow);

    // The pages shown by the application around the wizard.
    void SetBackgroundWindow(HWND window) { background_ = window; }
    // The background page: its window as above, and it is re-texted and shown again after a
    // language change. Null removes it.
    void SetBackgroundPage(CMyDialog* page);
    void SetSilent(bool silent) { silent_ = silent; }
    // What the application does for the install pages' reports (KeepHardwareWizardInFront,
    // CountItemResult); an empty function ignores the report.
    struct RunHooks {
        std::function<void()> keepHardwareWizardInFront;
        std::function<void(bool success)> itemResult;
    };
    void SetRunHooks(RunHooks hooks) { runHooks_ = std::move(hooks); }

    HWND Window() const { return window_; }
    const std::string& StartSection() const { return startSection_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    CMyDialog* Page(int index);
    int CurrentIndex() const { return current_; }
    bool CloseBlocked() const { return closeBlocked_; }
    bool CloseBoxHidden() const { return closeBoxHidden_; }
    PageContext& Context() { return context_; }

    // WizardHost
    HWND MainWindow() const override { return window_; }
    HWND SecondWindow() const override { return background_; }
    void OpenPage(const std::string& pageName) override;
    void GoBack() override;
    void GoNext() override;
    bool DoModal(const std::string& pageName) override;
    bool ToggleObjects(const std::vector<std::string>& objectNames) override;
    int AskMessage(const std::string& text, const std::string& caption, unsigned long style) override;
    int ShowSystemMessage(const std::string& text, const std::string& caption, unsigned long style) override;
    void PostCommand(const CMD_INFO& command) override;

    // WizardServices
    HWND WizardWindow() const override { return window_; }
    HWND BackgroundWindow() const override { return background_; }
    bool Silent() const override { return silent_; }
    bool RunCommand(const CMD_INFO& command) override;
    void PostWizardMessage(UINT message, WPARAM wParam = 0) override;
    void RunEndCommand() override;
    void SetCloseBlocked(bool blocked) override { closeBlocked_ = blocked; }
    CMyDialog* CurrentPage() override;
    void KeepHardwareWizardInFront() override;
    void CountItemResult(bool success) override;

    // LanguageChangeWindow
    void ShowLanguageChange() override;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void RunPostedCommand();
    void ProgramEnded(bool bringToFront);
    void Navigate(WPARAM how, LPARAM text);
    void Start(bool ok);
    void Activated();
    int CreatePage(const std::string& sectionName);
    int FindExistingPage(const std::string& section) const;
    int FirstPage();
    bool DialogsSectionLines(std::vector<std::string>& lines);
    void AddDialogsSection(HWND progressWindow);
    bool ReadSetupType(unsigned long& setupType) const;
    void SizeFor(CMyDialog& page);
    void ActivateIfOursIsActive();
    void SetCloseBox(bool hidden);

    CGlobal& global_;
    CCmdOperator& commands_;
    PageContext context_;
    std::array<PageCreator, setup::wizard::kPageKindCount + 1> creators_{};
    HWND window_ = nullptr;
    HWND background_ = nullptr;
    CMyDialog* backgroundPage_ = nullptr;
    std::string className_;
    std::string startSection_;
    std::vector<std::unique_ptr<CMyDialog>> pages_;
    int current_ = -1;
    bool resizePending_ = true;
    bool closeBoxHidden_ = false;
    bool closeBlocked_ = false;
    bool silent_ = false;
    int pagesShown_ = 0;
    RunHooks runHooks_;
    // The shared command buffer: a posted record waits here until the window copies it.
    std::mutex postedLock_;
    CMD_INFO posted_;
};
