// The wizard window for real under Wine: its window, page factory, navigation and messages,
// with the real command interpreter and stub pages (normal pages that record what the wizard
// tells them) for every page kind.
#include "wizard/wizard.h"

#include "commands/cmd_operator.h"
#include "common/window_messages.h"
#include "profile/registry.h"
#include "wizard/my_dialog_fixture.h"
#include "wizard/wizard_ids.h"
#include "wizard/wizard_progress_window.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using setup::wizard::PageKind;
namespace msg = setup::messages;

// What the stub pages were told, in order ("enter NORMAL.A [param]", "leave NORMAL.A", ...).
struct PAGE_JOURNAL {
    // One line per Enter, Leave or Reload a stub page receives, in call order.
    std::vector<std::string> events;
    // One entry per SetSection call, recording which creator's kind built the page for that
    // section.
    std::vector<std::pair<std::string, PageKind>> created;  // section, kind of the creator
};

// Each override calls the CMyDialog behaviour first and then records, so the stubs act like normal
// pages while the journal shows the order of the wizard's calls.
class StubPage : public CMyDialog {
public:
    // A templateId of 0 names no dialog template; a test uses it to make a page whose window
    // cannot be built.
    StubPage(PageContext& context, PAGE_JOURNAL& journal, PageKind kind, int templateId = IDD_PAGE_NORMAL)
        : CMyDialog(templateId, context), journal_(journal), kind_(kind) {}

    // The section is recorded even when the base call fails, and the base result is passed on
    // unchanged.
    bool SetSection(const std::string& section) override {
        bool ok = CMyDialog::SetSection(section);
        journal_.created.emplace_back(section, kind_);
        return ok;
    }
    void Enter(const std::string& parameter) override {
        CMyDialog::Enter(parameter);
        // Recorded after the base Enter, so the entry holds the page's section name and its
        // parameter, with empty brackets for none.
        journal_.events.push_back("enter " + SectionName() + " [" + parameter + "]");
    }
    void Leave() override {
        CMyDialog::Leave();
        journal_.events.push_back("leave " + SectionName());
    }
    void Reload() override {
        CMyDialog::Reload();
        // The caption is read after the base Reload, so the entry shows the caption in the
        // language current at that moment, such as "reload NORMAL.WELCOME Willkommen caption".
        journal_.events.push_back("reload " + SectionName() + " " + Caption());
    }
    PageKind Kind() const { return kind_; }

private:
    PAGE_JOURNAL& journal_;
    PageKind kind_;
};

// A window that records the progress messages (2043) it gets.
struct ProgressRecorder {
    // Only kProgressTotal is kept, as a (wParam, lParam) pair. Messages sent during
    // CreateWindowExA arrive before the user data is set, which is why self can be null.
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == msg::kProgressTotal) {
            auto* self = reinterpret_cast<ProgressRecorder*>(GetWindowLongPtrA(window, GWLP_USERDATA));
            if (self != nullptr) self->steps.emplace_back(static_cast<long>(wParam), static_cast<long>(lParam));
            return 0;
        }
        return DefWindowProcA(window, message, wParam, lParam);
    }
    ProgressRecorder() {
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = &Proc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "WizardTestProgress";
        // A second recorder in the same process gets a failed registration. This is harmless
        // because the class already registered has the same procedure and instance.
        RegisterClassA(&windowClass);
        window = CreateWindowExA(0, "WizardTestProgress", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
        // The pointer is stored after creation and refers to this object for the window's whole
        // life, so the recorder must stay where it was built.
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~ProgressRecorder() { DestroyWindow(window); }
    HWND window = nullptr;
    std::vector<std::pair<long, long>> steps;
};

// The wizard window's class is built from this name, as the first test shows with "Wizard Test
// Installer Program".
constexpr const char* kProgramName = "Wizard Test";

// Three pages in three kinds, a page that opens itself, a blocked page, sizes and positions.
std::string Configure(const std::string& extra = {}) {
    // DIALOGS lists four lines, but NORMAL.NOT_THERE has no section, so only three pages are made;
    // the sections after FINISH.END are not listed and are reached only by name. With CANCEL_TYPE
    // NULL, a cancel ends the run without a question. @STR_CAPTION@ is filled from the language
    // string file, and extra is appended last to add sections.
    return "[DLG_COMMON]\nCANCEL_TYPE = NULL\n"
           "[INSTALL_START_INFO]\nDIALOGS = DIALOGS\nEND_CMD = MY_END_CMD\n"
           "[DIALOGS]\nNORMAL.WELCOME\nNORMAL.NOT_THERE\nINSTALL.PROGRESS\nFINISH.END\n"
           "[NORMAL.WELCOME]\nCAPTION = @STR_CAPTION@ caption\nDLG_RECT = 0,0,500,360\nNUM_OF_OBJ = 0\n"
           "[INSTALL.PROGRESS]\nCAPTION = Progress caption\nNUM_OF_OBJ = 0\n"
           "[FINISH.END]\nCAPTION = Finish caption\nDLG_RECT = 0,0,400,300\nDLG_POS_TYPE = FULL_SCREEN\n"
           "BLOCK_CANCEL = 1\nNUM_OF_OBJ = 0\n"
           "[NORMAL.SELF]\nCAPTION = Self\nNUM_OF_OBJ = 0\nFIXED_NEXT = NEXT_SELF\n"
           "[NEXT_SELF]\nCMD_TYPE = CT_OPEN_DLG\nCMD_PARAM1 = NORMAL.SELF\n"
           "[MY_NORMAL.X]\nNUM_OF_OBJ = 0\n[INSTALL.NORMAL.X]\nNUM_OF_OBJ = 0\n"
           "[SELECT_NET_PRINTER.LIST]\nNUM_OF_OBJ = 0\n[PLAIN_SECTION]\nNUM_OF_OBJ = 0\n" +
           extra;
}

class WizardTest : public dialog_test::DialogTest {
protected:
    // The wizard is destroyed before the command interpreter because it was built with a reference
    // to it. Both go before the base TearDown because they were built on the fixture's global,
    // item and printer objects.
    void TearDown() override {
        wizard_.reset();
        commands_.reset();
        DialogTest::TearDown();
    }

    void StartWizard(const std::string& extraConfigure = {}, const std::string& options = {}) {
        // options goes both to the medium and into the [OPTION] section of Setup.dat.
        WriteMedium(Configure(extraConfigure), options);
        // The program name decides the window class.
        Write("Setup.dat", "[PROGRAM_INFO]\nMFG = WizardTestMaker\nMDL = FS-9\nVIDPID = VID_0482&PID_0009\n"
                           "PROGRAM_NAME = " + std::string(kProgramName) + "\nDESTINATION_DIR = " + root_ +
                               "\\dest\n[OPTION]\n" + options +
                               "[PROGRAM_LANG_INFO]\n0X0009\n0X0007\n");
        // These files give the German and English captions; the tests show the start language
        // reading the English one and 0x0007 reading the German one.
        Write("data\\String\\Lang_GR.str", "[MESSAGES]\nSTR_CAPTION = Willkommen\n");
        Write("data\\String\\Lang_EN.str", "[MESSAGES]\nSTR_CAPTION = Welcome\n");
        StartWithItems();
        MakeWizard();
    }

    // The old wizard is destroyed before the interpreter is replaced, since it holds a reference
    // to the old interpreter. The new interpreter is built first because the new wizard needs it.
    void MakeWizard() {
        wizard_.reset();
        // The quit callback only counts requests, so a cancel or a failed start can be checked
        // without ending the test process.
        commands_ = std::make_unique<CCmdOperator>(CommandContext{*global_, *items_, *printers_, api_, nullptr,
                                                                  [this] { ++quitRequests_; }, {}});
        wizard_ = std::make_unique<CWizard>(*global_, *items_, *printers_, api_, *commands_);
        // The interpreter needs the wizard to open pages, but the wizard needs the interpreter to
        // be built, so this link is set afterwards.
        commands_->Context().wizard = wizard_.get();
        // Kinds are numbered from 1 to kPageKindCount inclusive. Every kind except
        // kSelectNetPrinter gets a creator, so a SELECT_NET_PRINTER section has a kind but no page
        // can be made for it.
        for (int n = 1; n <= setup::wizard::kPageKindCount; ++n) {
            auto kind = static_cast<PageKind>(n);
            if (kind == PageKind::kSelectNetPrinter) continue;  // a kind this build has no page for
            // kind is captured by value, so each creator records its own kind rather than the
            // loop's last one.
            wizard_->SetPageCreator(kind, [this, kind](PageContext& context) -> std::unique_ptr<CMyDialog> {
                return std::make_unique<StubPage>(context, journal_, kind);
            });
        }
        // A fatal failure here ends only this helper; the calling test goes on.
        ASSERT_EQ(wizard_->CreateWizardWindow(kProgramName), CWizard::kCreated);
    }

    // The cast holds because every creator in these tests makes a StubPage. For an index without a
    // page, Page returns null, and so does this.
    StubPage* StubAt(int index) { return static_cast<StubPage*>(wizard_->Page(index)); }
    // Gives "-" for an index without a page, so a missing page shows up as a readable mismatch.
    std::string SectionAt(int index) { return wizard_->Page(index) ? wizard_->PageSection(index) : "-"; }
    void PumpWizard(DWORD milliseconds = 100) {
        CMyDialog* page = wizard_->CurrentPage();
        // Pump gets the current page's window, or the wizard's own window while no page is
        // current.
        Pump(milliseconds, page != nullptr ? page->Window() : wizard_->Window());
    }
    std::string Caption() { return Text(wizard_->Window()); }

    std::unique_ptr<CCmdOperator> commands_;
    std::unique_ptr<CWizard> wizard_;
    PAGE_JOURNAL journal_;
    int quitRequests_ = 0;
};

TEST_F(WizardTest, WindowOfItsOwnClassWithoutResizeOrMinimise) {
    StartWizard();
    HWND window = wizard_->Window();
    ASSERT_NE(window, nullptr);
    // The class name is the program name followed by " Installer Program".
    EXPECT_EQ(FindWindowA("Wizard Test Installer Program", nullptr), window);
    LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION);
    EXPECT_TRUE(style & WS_SYSMENU);
    // None of the sizing frame, maximise or minimise styles is set.
    EXPECT_FALSE(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_MINIMIZEBOX));
    EXPECT_TRUE(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_APPWINDOW);
    EXPECT_EQ(Caption(), kProgramName);
    EXPECT_FALSE(IsWindowVisible(window));  // shown with its first page
}

TEST_F(WizardTest, SecondWindowOfTheSameProgramBringsTheFirstForward) {
    StartWizard();
    ASSERT_TRUE(wizard_->CreatePages("INSTALL_START_INFO", nullptr));
    wizard_->ShowPage(0, {});
    // Minimised so the next checks can see the second start restore it.
    ShowWindow(wizard_->Window(), SW_MINIMIZE);
    ASSERT_TRUE(IsIconic(wizard_->Window()));
    // The second wizard shares the first one's interpreter and objects. Its refusal leaves it
    // without a window and restores and shows the first one.
    CWizard second(*global_, *items_, *printers_, api_, *commands_);
    EXPECT_EQ(second.CreateWizardWindow(kProgramName), CWizard::kAlreadyRunning);
    EXPECT_EQ(second.Window(), nullptr);
    EXPECT_FALSE(IsIconic(wizard_->Window()));
    EXPECT_TRUE(IsWindowVisible(wizard_->Window()));
}

TEST_F(WizardTest, DialogsSectionGivesThreePagesOfThreeKindsInOrder) {
    StartWizard();
    ProgressRecorder progress;
    // The progress window gets one kProgressTotal message with the share and the step count, then
    // one empty message per step.
    ASSERT_TRUE(wizard_->CreatePages("INSTALL_START_INFO", progress.window));
    ASSERT_EQ(wizard_->PageCount(), 3);
    EXPECT_EQ(SectionAt(0), "NORMAL.WELCOME");
    EXPECT_EQ(SectionAt(1), "INSTALL.PROGRESS");
    EXPECT_EQ(SectionAt(2), "FINISH.END");
    EXPECT_EQ(StubAt(0)->Kind(), PageKind::kNormal);
    EXPECT_EQ(StubAt(1)->Kind(), PageKind::kInstall);
    EXPECT_EQ(StubAt(2)->Kind(), PageKind::kFinish);
    // The line without a section is logged and skipped, but still one step.
    EXPECT_TRUE(LogContains("Dialog section [NORMAL.NOT_THERE] does not exist"));
    // (60, 4) spreads 60 over the four DIALOGS lines, 15 per step. The missing NORMAL.NOT_THERE
    // line still sends its (0, 0) step.
    std::vector<std::pair<long, long>> expected{{60, 4}, {0, 0}, {0, 0}, {0, 0}, {0, 0}};
    EXPECT_EQ(progress.steps, expected);
    // Windows come later, all hidden and disabled; none is current yet.
    for (int n = 0; n < 3; ++n) EXPECT_EQ(wizard_->Page(n)->Window(), nullptr) << n;
    // Each call makes one missing page window and returns false once none is left, so the loop
    // ends after three.
    while (wizard_->CreateNextPageWindow()) {
    }
    for (int n = 0; n < 3; ++n) {
        ASSERT_NE(wizard_->Page(n)->Window(), nullptr) << n;
        EXPECT_FALSE(IsWindowVisible(wizard_->Page(n)->Window())) << n;
        EXPECT_FALSE(IsWindowEnabled(wizard_->Page(n)->Window())) << n;
    }
    // Making windows neither shows nor selects any page.
    EXPECT_EQ(wizard_->CurrentIndex(), -1);
}

// The first page is painted before the others are built: a page gets its window when it is
// shown or when the application finds the wizard idle, and the page shown stays the one in
// front while the others are made behind it.
TEST_F(WizardTest, PrecreatedPagesGetTheirWindowsWhenShownOrWhenIdle) {
    StartWizard();
    ASSERT_TRUE(wizard_->CreatePages("INSTALL_START_INFO", nullptr));
    // Showing page 1 builds only its own window.
    ASSERT_TRUE(wizard_->ShowPage(1, {}));
    EXPECT_EQ(wizard_->Page(0)->Window(), nullptr);
    EXPECT_EQ(wizard_->Page(2)->Window(), nullptr);
    HWND shown = wizard_->Page(1)->Window();
    // The focus is taken while the shown page has it, to check that building the other pages
    // behind it does not move the focus.
    HWND focus = GetFocus();
    int made = 0;
    while (wizard_->CreateNextPageWindow()) ++made;
    EXPECT_EQ(made, 2);
    EXPECT_EQ(wizard_->CurrentIndex(), 1);
    EXPECT_EQ(GetFocus(), focus);
    for (int n = 0; n < 3; ++n) {
        ASSERT_NE(wizard_->Page(n)->Window(), nullptr) << n;
        EXPECT_EQ(IsWindowVisible(wizard_->Page(n)->Window()) != 0, n == 1) << n;
    }
    // The shown page keeps its window; the idle pass does not build it again.
    EXPECT_EQ(wizard_->Page(1)->Window(), shown);
    // Page 2 already has its window from the idle pass and only needs to be shown.
    SendMessageA(wizard_->Window(), msg::kNavigate, msg::kNavigateNext, 0);
    EXPECT_EQ(wizard_->CurrentIndex(), 2);
    EXPECT_TRUE(IsWindowVisible(wizard_->Page(2)->Window()));
}

// A page whose window cannot be built leaves the sequence as if it had never been in it:
// Next and Back step over it, and a page shown before it was found broken stays current.
TEST_F(WizardTest, PageWhoseWindowCannotBeBuiltLeavesTheSequence) {
    struct CASE {
        const char* name;
        bool showLastFirst;  // the broken page is found by the idle pass, behind the page shown
    };
    // Each case covers one way the broken page is found.
    const CASE cases[] = {{"found by Next", false}, {"found while idle", true}};
    // The middle line is of kind kInstall1; its creator is replaced below with one that builds a
    // page without a template.
    StartWizard("[BROKEN_START_INFO]\nDIALOGS = BROKEN_DIALOGS\n"
                "[BROKEN_DIALOGS]\nNORMAL.WELCOME\nINSTALL1.BROKEN\nFINISH.END\n"
                "[INSTALL1.BROKEN]\nNUM_OF_OBJ = 0\n");
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs its own wizard, because the first case leaves the broken page removed.
        MakeWizard();
        // Overrides the creator MakeWizard set for kInstall1; the stub still records itself in the
        // shared journal.
        wizard_->SetPageCreator(PageKind::kInstall1, [this](PageContext& context) -> std::unique_ptr<CMyDialog> {
            return std::make_unique<StubPage>(context, journal_, PageKind::kInstall1, 0);  // no such template
        });
        ASSERT_TRUE(wizard_->CreatePages("BROKEN_START_INFO", nullptr));
        ASSERT_EQ(wizard_->PageCount(), 3);
        if (c.showLastFirst) {
            ASSERT_TRUE(wizard_->ShowPage(2, {}));
            // The idle pass reaches the broken page while FINISH.END stays current.
            while (wizard_->CreateNextPageWindow()) {
            }
            EXPECT_EQ(SectionAt(wizard_->CurrentIndex()), "FINISH.END");
            // Back from FINISH.END steps over the removed page and lands on NORMAL.WELCOME.
            SendMessageA(wizard_->Window(), msg::kNavigate, msg::kNavigateBack, 0);
            EXPECT_EQ(SectionAt(wizard_->CurrentIndex()), "NORMAL.WELCOME");
        } else {
            ASSERT_TRUE(wizard_->ShowPage(0, {}));
            // Next from the first page tries to build the broken page's window, fails, and goes on
            // to FINISH.END.
            SendMessageA(wizard_->Window(), msg::kNavigate, msg::kNavigateNext, 0);
            EXPECT_EQ(SectionAt(wizard_->CurrentIndex()), "FINISH.END");
            SendMessageA(wizard_->Window(), msg::kNavigate, msg::kNavigateBack, 0);
            EXPECT_EQ(SectionAt(wizard_->CurrentIndex()), "NORMAL.WELCOME");
        }
        // The broken page is removed from the list, so the indices after it shift down by one.
        // That is why the checks use SectionAt(CurrentIndex) rather than fixed indices.
        EXPECT_EQ(wizard_->PageCount(), 2);
        EXPECT_TRUE(LogContains("Create Dialog Fail [INSTALL1.BROKEN]"));
        EXPECT_TRUE(IsWindowVisible(wizard_->CurrentPage()->Window()));
        // Opening it by name tries again and shows nothing.
        commands_->RunCommand(MakeCommand("CT_OPEN_DLG", "INSTALL1.BROKEN"));
        // The new attempt fails again, and the current page stays NORMAL.WELCOME.
        EXPECT_EQ(SectionAt(wizard_->CurrentIndex()), "NORMAL.WELCOME");
    }
}

// Neither section is in DIALOGS, so FindPage makes each page on demand. Both names contain NORMAL,
// and INSTALL.NORMAL.X also contains INSTALL, yet both become normal pages.
TEST_F(WizardTest, KindTextAnywhereInTheNameAndNormalFirst) {
    StartWizard();
    ASSERT_TRUE(wizard_->CreatePages("INSTALL_START_INFO", nullptr));
    int mine = wizard_->FindPage("MY_NORMAL.X");
    int installNormal = wizard_->FindPage("INSTALL.NORMAL.X");
    ASSERT_GE(mine, 0);
    ASSERT_GE(installNormal, 0);
    EXPECT_EQ(StubAt(mine)->Kind(), PageKind::kNormal);
    EXPECT_EQ(StubAt(installNormal)->Kind(), PageKind::kNormal);
}

TEST_F(WizardTest, NamesThatAreNoBuiltPageAreRefusedWithALogLine) {
    StartWizard();
    ASSERT_TRUE(wizard_->CreatePages("INSTALL_START_INFO", nullptr));
    // PLAIN_SECTION names no page kind, and SELECT_NET_PRINTER has a kind but no creator; both are
    // refused with the same log line.
    EXPECT_EQ(wizard_->FindPage("PLAIN_SECTION"), -1);
    EXPECT_TRUE(LogContains("PLAIN_SECTION Section is invalid dialog section"));
    EXPECT_EQ(wizard_->FindPage("SELECT_NET_PRINTER.LIST"), -1);
    EXPECT_TRUE(LogContains("SELECT_NET_PRINTER.LIST Section is invalid dialog section"));
    // A name without a section is refused too, but no log line is checked for it.
    EXPECT_EQ(wizard_->FindPage("NORMAL.MISSING"), -1);  // no such section
    EXPECT_EQ(wizard_->PageCount(), 3);
    // The same through the command: nothing is shown, the run goes on.
    wizard_->ShowPage(0, {});
    commands_->RunCommand(MakeCommand("CT_OPEN_DLG", "NORMAL.MISSING"));
    commands_->RunCommand(MakeCommand("CT_DO_MODAL", "SELECT_NET_PRINTER.LIST"));
    // Neither command changes the current page or adds a page.
    EXPECT_EQ(wizard_->CurrentIndex(), 0);
    EXPECT_EQ(wizard_->PageCount(), 3);
}

TEST_F(WizardTest, NextAndBackStopAtTheEndsOfThePageList) {
    StartWizard();
    ASSERT_TRUE(wizard_->CreatePages("INSTALL_START_INFO", nullptr));
    ASSERT_TRUE(wizard_->ShowPage(0, {}));
    // Back on the first page is ignored, and the index stays 0.
    SendMessageA(wizard_->Window(), msg::kNavigate, msg::kNavigateBack, 0);
    EXPECT_EQ(wizard_->CurrentIndex(), 0);
    SendMessageA(wizard_->Window(), msg::kNavigate, msg::kNavigateNext, 0);
    SendMessageA(wizard_->Window(), msg::kNavigate, msg::kNavigateNext, 0);
    EXPECT_EQ(wizard_->CurrentIndex(), 2);
    journal_.events.clear();
    SendMessageA(wizard_->Window(), msg::kNavigate, msg::kNavigateNext, 0);  // -2 on the last page
    EXPECT_EQ(wizard_->CurrentIndex(), 2);
    // When Next is refused on the last page, no leave or enter reaches any page.
    EXPECT_TRUE(journal_.events.empty());
    EXPECT_TRUE(IsWindowVisible(wizard_->Page(2)->Window()));
    SendMessageA(wizard_->Window(), msg::kNavigate, msg::kNavigateBack, 0);
    EXPECT_EQ(wizard_->CurrentIndex(), 1);
    // The old page is left before the new one is entered, and Back enters it with an empty
    // parameter.
    std::vector<std::string> expected{"leave FINISH.END", "enter INSTALL.PROGRESS []"};
    EXPECT_EQ(journal_.events, expected);
    // Exactly one page is visible and enabled.
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(IsWindowVisible(wizard_->Page(n)->Window()) != 0, n == 1) << n;
        EXPECT_EQ(IsWindowEnabled(wizard_->Page(n)->Window()) != 0, n == 1) << n;
    }
}

TEST_F(WizardTest, PageTextWithDashHandsTheParameterToThePage) {
    StartWizard();
    ASSERT_TRUE(wizard_->CreatePages("INSTALL_START_INFO", nullptr));
    // The text after " - " is split off and handed to the page as its parameter; the name before
    // it selects the page.
    commands_->RunCommand(MakeCommand("CT_OPEN_DLG", "FINISH.END - retry"));
    EXPECT_EQ(wizard_->CurrentIndex(), 2);
    ASSERT_FALSE(journal_.events.empty());
    EXPECT_EQ(journal_.events.back(), "enter FINISH.END [retry]");
    // The page keeps the parameter after Enter.
    EXPECT_EQ(wizard_->Page(2)->Parameter(), "retry");
    // A null text shows the current page again.
    SendMessageA(wizard_->Window(), msg::kNavigate, msg::kNavigatePage, 0);
    // Sent with an lParam of 0, kNavigatePage enters FINISH.END again with an empty parameter.
    EXPECT_EQ(journal_.events.back(), "enter FINISH.END []");
}

TEST_F(WizardTest, WithoutPrecreatePagesAreMadeWhenFirstOpened) {
    StartWizard({}, "PRECREATE_DLG = 0\n");
    // PRECREATE_DLG = 0 in [OPTION] turns precreation off.
    ASSERT_FALSE(global_->PrecreateDialogs());
    ProgressRecorder progress;
    ASSERT_TRUE(wizard_->CreatePages("INSTALL_START_INFO", progress.window));
    // With precreation off, nothing is made and no progress is reported.
    EXPECT_EQ(wizard_->PageCount(), 0);
    EXPECT_TRUE(progress.steps.empty());
    // The start without CMD_TYPE opens the first page of the dialogs section.
    SendMessageA(wizard_->Window(), msg::kStartWizard, 1, 0);
    // With wParam 1 and no CMD_TYPE in INSTALL_START_INFO, the first DIALOGS line is made and
    // shown.
    ASSERT_EQ(wizard_->PageCount(), 1);
    EXPECT_EQ(SectionAt(0), "NORMAL.WELCOME");
    EXPECT_EQ(wizard_->CurrentIndex(), 0);
    // FINISH.END is made when it is first opened and is appended after NORMAL.WELCOME.
    commands_->RunCommand(MakeCommand("CT_OPEN_DLG", "FINISH.END"));
    ASSERT_EQ(wizard_->PageCount(), 2);
    EXPECT_EQ(SectionAt(1), "FINISH.END");
    EXPECT_EQ(wizard_->CurrentIndex(), 1);
    // Opening it again finds the page it made.
    commands_->RunCommand(MakeCommand("CT_OPEN_DLG", "finish.end"));
    // The lookup ignores case, so "finish.end" finds the existing page instead of making a second
    // one.
    EXPECT_EQ(wizard_->PageCount(), 2);
}

TEST_F(WizardTest, PageThatNamesItselfAsNextIsEnteredAgain) {
    StartWizard();
    ASSERT_TRUE(wizard_->CreatePages("INSTALL_START_INFO", nullptr));
    // NORMAL.SELF is not in DIALOGS, so this makes a fourth page.
    commands_->RunCommand(MakeCommand("CT_OPEN_DLG", "NORMAL.SELF"));
    int self = wizard_->CurrentIndex();
    ASSERT_GE(self, 0);
    journal_.events.clear();
    EXPECT_TRUE(wizard_->Page(self)->FinishNormal());  // posts CT_OPEN_DLG NORMAL.SELF
    EXPECT_FALSE(wizard_->Page(self)->FinishNormal());  // once per entering
    // The posted CT_OPEN_DLG runs only while messages are pumped.
    PumpWizard(200);
    EXPECT_EQ(wizard_->CurrentIndex(), self);
    // Opening the page again finds the existing one; no fifth page is made.
    EXPECT_EQ(wizard_->PageCount(), 4);
    std::vector<std::string> expected{"leave NORMAL.SELF", "enter NORMAL.SELF []"};
    EXPECT_EQ(journal_.events, expected);
    // After the leave and enter, the page counts as entered again, so its FIXED_NEXT can act once
    // more.
    EXPECT_TRUE(wizard_->Page(self)->IsEntered());
}

TEST_F(WizardTest, OwnRectangleSizesTheWindowAndPositionTypePlacesIt) {
    StartWizard();
    ASSERT_TRUE(wizard_->CreatePages("INSTALL_START_INFO", nullptr));
    ASSERT_TRUE(wizard_->ShowPage(0, {}));
    EXPECT_TRUE(IsWindowVisible(wizard_->Window()));
    RECT client{};
    GetClientRect(wizard_->Window(), &client);
    // The client area takes the 500x360 of NORMAL.WELCOME's DLG_RECT.
    EXPECT_EQ(client.right, 500);
    EXPECT_EQ(client.bottom, 360);
    RECT window{};
    GetWindowRect(wizard_->Window(), &window);
    int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    // The window's horizontal centre must be within 2 pixels of the screen's centre, which allows
    // for integer halving of odd widths.
    EXPECT_NEAR((window.left + window.right) / 2, screenWidth / 2, 2);  // centred
    // @STR_CAPTION@ is replaced with the English string.
    EXPECT_EQ(Caption(), "Welcome caption");
    // A page without its own rectangle keeps the size.
    ASSERT_TRUE(wizard_->ShowPage(1, {}));
    GetClientRect(wizard_->Window(), &client);
    // INSTALL.PROGRESS has no DLG_RECT, so the width stays at the 500 set by the page before.
    EXPECT_EQ(client.right, 500);
    EXPECT_EQ(Caption(), "Progress caption");
    // FULL_SCREEN covers the screen at 0,0.
    ASSERT_TRUE(wizard_->ShowPage(2, {}));
    GetWindowRect(wizard_->Window(), &window);
    EXPECT_EQ(window.left, 0);
    EXPECT_EQ(window.top, 0);
    // FULL_SCREEN overrides FINISH.END's 400x300 rectangle, so the window spans the screen width
    // from 0,0.
    EXPECT_EQ(window.right, screenWidth);
    // The page sits at the client origin.
    RECT page = ChildRect(wizard_->Window(), wizard_->Page(2)->Window());
    // The page window sits at the client origin even in full-screen mode.
    EXPECT_EQ(page.left, 0);
    EXPECT_EQ(page.top, 0);
}

TEST_F(WizardTest, BlockCancelHidesTheCloseBoxOnlyOnItsPage) {
    StartWizard();
    ASSERT_TRUE(wizard_->CreatePages("INSTALL_START_INFO", nullptr));
    ASSERT_TRUE(wizard_->ShowPage(2, {}));
    // BLOCK_CANCEL = 1 on FINISH.END removes the system menu, and with it the close box.
    EXPECT_FALSE(GetWindowLongPtrA(wizard_->Window(), GWL_STYLE) & WS_SYSMENU);
    EXPECT_TRUE(wizard_->CloseBoxHidden());
    ASSERT_TRUE(wizard_->ShowPage(1, {}));
    // Leaving that page brings the system menu back.
    EXPECT_TRUE(GetWindowLongPtrA(wizard_->Window(), GWL_STYLE) & WS_SYSMENU);
    EXPECT_FALSE(wizard_->CloseBoxHidden());
}

TEST_F(WizardTest, CloseAndCancelRequestsAskUnlessAPageBlocksThem) {
    // A blocked page runs a copy or an install: cancelling would remove what it still writes.
    struct Case {
        const char* name;
        // request sends a close or posts a cancel to the wizard window; ignored is the log text
        // expected while the request is blocked.
        std::function<void(HWND)> request;
        const char* ignored;
    } cases[] = {
        {"close box", [](HWND window) { SendMessageA(window, WM_CLOSE, 0, 0); }, "Close request ignored"},
        {"cancel request (Escape)",
         [](HWND window) { PostMessageA(window, setup::messages::kCancelRequest, 0, 0); },
         "Cancel request ignored while the page [INSTALL.PROGRESS] blocks it"},
    };
    StartWizard();
    ASSERT_TRUE(wizard_->CreatePages("INSTALL_START_INFO", nullptr));
    ASSERT_TRUE(wizard_->ShowPage(1, {}));
    // Counts CT_DLG_CANCEL lines across the whole log, so the count grows across both cases and is
    // compared with quits.
    auto cancels = [&] {
        int count = 0;
        for (const std::string& line : LogLines()) count += line.find("Type = CT_DLG_CANCEL") != std::string::npos;
        return count;
    };
    // The number of cancels expected so far, over all cases.
    int quits = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // While blocked, the request is logged as ignored and runs no CT_DLG_CANCEL command.
        wizard_->SetCloseBlocked(true);
        c.request(wizard_->Window());
        // The cancel request is posted, so it takes effect only while messages are pumped.
        PumpWizard(150);
        EXPECT_EQ(cancels(), quits);
        EXPECT_TRUE(LogContains(c.ignored));
        EXPECT_EQ(quitRequests_, quits);
        EXPECT_TRUE(IsWindow(wizard_->Window()));
        // Unblocked, the same request runs one CT_DLG_CANCEL and one quit request.
        wizard_->SetCloseBlocked(false);
        c.request(wizard_->Window());
        PumpWizard(150);
        EXPECT_EQ(cancels(), quits + 1);
        EXPECT_EQ(quitRequests_, ++quits);  // CANCEL_TYPE NULL: no question
        EXPECT_TRUE(IsWindow(wizard_->Window()));  // the quit request ends the run, not the close
    }
}

TEST_F(WizardTest, SecondPostBeforeTheFirstIsHandledReplacesIt) {
    StartWizard();
    ASSERT_TRUE(wizard_->CreatePages("INSTALL_START_INFO", nullptr));
    ASSERT_TRUE(wizard_->ShowPage(0, {}));
    wizard_->PostCommand(MakeCommand("CT_OPEN_DLG", "INSTALL.PROGRESS"));
    // Both commands are posted before any pumping, and only the second one runs.
    wizard_->PostCommand(MakeCommand("CT_OPEN_DLG", "FINISH.END"));
    journal_.events.clear();
    PumpWizard(200);
    EXPECT_EQ(wizard_->CurrentIndex(), 2);
    // INSTALL.PROGRESS is never entered, and the first page is left only once.
    std::vector<std::string> expected{"leave NORMAL.WELCOME", "enter FINISH.END []"};
    EXPECT_EQ(journal_.events, expected);
    // A cancel request posted after a command does not drop the command.
    wizard_->PostCommand(MakeCommand("CT_OPEN_DLG", "NORMAL.WELCOME"));
    // Posted after the command, kProgramEnded does not stop the command from running.
    wizard_->PostWizardMessage(msg::kProgramEnded, 0);
    PumpWizard(200);
    EXPECT_EQ(wizard_->CurrentIndex(), 0);
}

TEST_F(WizardTest, StartRunsTheStartSectionsCommandOrFailsToTerminate) {
    // CMD_START_INFO has its own CMD_TYPE, so starting runs that command instead of opening the
    // first DIALOGS line.
    StartWizard("[CMD_START_INFO]\nDIALOGS = DIALOGS\nCMD_TYPE = CT_OPEN_DLG\nCMD_PARAM1 = FINISH.END - from start\n");
    ASSERT_TRUE(wizard_->CreatePages("CMD_START_INFO", nullptr));
    SendMessageA(wizard_->Window(), msg::kStartWizard, 1, 0);
    // The command opens FINISH.END with the text after " - " as its parameter.
    EXPECT_EQ(wizard_->CurrentIndex(), 2);
    EXPECT_EQ(journal_.events.back(), "enter FINISH.END [from start]");
    // wParam 0 marks a failed start, which is logged and asks to quit once.
    SendMessageA(wizard_->Window(), msg::kStartWizard, 0, 0);
    EXPECT_TRUE(LogContains("Initializing fail"));
    EXPECT_EQ(quitRequests_, 1);
}

TEST_F(WizardTest, StartCommandOfTheStartSectionRunsWhenPagesAreCreated) {
    StartWizard("[CMD_START_INFO]\nDIALOGS = DIALOGS\nSTART_CMD = MY_START_CMD\n");
    // An empty section name is refused.
    EXPECT_FALSE(wizard_->CreatePages("", nullptr));
    ASSERT_TRUE(wizard_->CreatePages("CMD_START_INFO", nullptr));
    // START_CMD runs as a CT_COMMAND with the named section during CreatePages.
    EXPECT_TRUE(LogContains("Type = CT_COMMAND, Param1=MY_START_CMD"));
}

TEST_F(WizardTest, MissingOrEmptyDialogsSectionIsLoggedAndCreatesNothing) {
    StartWizard("[NO_DIALOGS_INFO]\nCAPTION = x\n[EMPTY_DIALOGS_INFO]\nDIALOGS =\n"
                "[BAD_DIALOGS_INFO]\nDIALOGS = NOT_THERE\n");
    // Without a DIALOGS key, CreatePages still succeeds but logs the problem and makes no page.
    EXPECT_TRUE(wizard_->CreatePages("NO_DIALOGS_INFO", nullptr));
    EXPECT_TRUE(LogContains("[NO_DIALOGS_INFO] Get Dialogs fail !"));
    // A DIALOGS key that names a missing section also succeeds, logs, and makes nothing.
    EXPECT_TRUE(wizard_->CreatePages("BAD_DIALOGS_INFO", nullptr));
    EXPECT_TRUE(LogContains("Invalid Dialogs section!!! [NOT_THERE]"));
    EXPECT_EQ(wizard_->PageCount(), 0);
    // Starting shows nothing and ends nothing.
    SendMessageA(wizard_->Window(), msg::kStartWizard, 1, 0);
    // With no pages, the start shows nothing and does not ask to quit.
    EXPECT_EQ(wizard_->CurrentIndex(), -1);
    EXPECT_EQ(quitRequests_, 0);
}

TEST_F(WizardTest, EndCommandFromTheStartSectionElseFromTheSetupType) {
    StartWizard("[TYPE_START_INFO]\nDIALOGS = DIALOGS\n");
    ASSERT_TRUE(wizard_->CreatePages("INSTALL_START_INFO", nullptr));
    // INSTALL_START_INFO's own END_CMD is run.
    wizard_->RunEndCommand();
    EXPECT_TRUE(LogContains("Type = CT_COMMAND, Param1=MY_END_CMD"));
    ASSERT_TRUE(wizard_->CreatePages("TYPE_START_INFO", nullptr));
    // TYPE_START_INFO has no END_CMD, so the end command comes from the Setup_Type value under the
    // installing root. The key is deleted first so no earlier value can be read.
    CRegistry::DeleteKey(global_->InstallingRoot().c_str(), false, HKEY_LOCAL_MACHINE);
    wizard_->RunEndCommand();  // no Setup_Type: nothing
    EXPECT_FALSE(LogContains("Param1=INST_END_CMD"));
    // With Setup_Type set to 1, the end command is INST_END_CMD, as the next check expects.
    CRegistry::SetValue(global_->InstallingRoot().c_str(), "Setup_Type", 1ul, HKEY_LOCAL_MACHINE);
    wizard_->RunEndCommand();
    EXPECT_TRUE(LogContains("Type = CT_COMMAND, Param1=INST_END_CMD"));
    // Removed so the value does not carry over into later runs.
    CRegistry::DeleteKey(global_->InstallingRoot().c_str(), false, HKEY_LOCAL_MACHINE);
}

TEST_F(WizardTest, ProgramEndedEnablesTheWizardAgain) {
    StartWizard();
    ASSERT_TRUE(wizard_->CreatePages("INSTALL_START_INFO", nullptr));
    ASSERT_TRUE(wizard_->ShowPage(0, {}));
    EnableWindow(wizard_->Window(), FALSE);
    // kProgramEnded with wParam 1 enables the wizard window again.
    SendMessageA(wizard_->Window(), msg::kProgramEnded, 1, 0);
    EXPECT_TRUE(IsWindowEnabled(wizard_->Window()));
}

TEST_F(WizardTest, ToggleNeedsACurrentPage) {
    StartWizard();
    ASSERT_TRUE(wizard_->CreatePages("INSTALL_START_INFO", nullptr));
    // With no current page, the toggle command fails.
    EXPECT_FALSE(commands_->RunCommand(MakeCommand("CT_SHOW_TOGGLE", "A, B")));
    ASSERT_TRUE(wizard_->ShowPage(0, {}));
    EXPECT_TRUE(commands_->RunCommand(MakeCommand("CT_SHOW_TOGGLE", "A, B")));
}

TEST_F(WizardTest, RebuildReloadsEveryPageAndReportsProgress) {
    StartWizard();
    ASSERT_TRUE(wizard_->CreatePages("INSTALL_START_INFO", nullptr));
    ASSERT_TRUE(wizard_->ShowPage(1, {}));
    ProgressRecorder progress;
    wizard_->RebuildPages(progress.window);
    // (90, 3) spreads 90 over the three pages, 30 per step, followed by one step per page.
    std::vector<std::pair<long, long>> expected{{90, 3}, {0, 0}, {0, 0}, {0, 0}};
    EXPECT_EQ(progress.steps, expected);
    EXPECT_EQ(wizard_->PageCount(), 3);
    // Only the page made so far reloads; the others read their description when they are made,
    // in the language of that moment.
    std::vector<std::string> reloads;
    for (const std::string& event : journal_.events)
        if (event.rfind("reload", 0) == 0) reloads.push_back(event);
    // Only INSTALL.PROGRESS had a window, from ShowPage(1), so only that page reloads.
    EXPECT_EQ(reloads, std::vector<std::string>{"reload INSTALL.PROGRESS Progress caption"});
    // NORMAL.WELCOME has no window yet, so when it is shown it reads its description in the new
    // language and gets the German caption.
    ASSERT_TRUE(global_->SetLanguage(0x0007, false));
    ASSERT_TRUE(wizard_->ShowPage(0, {}));
    EXPECT_EQ(Caption(), "Willkommen caption");
}

TEST_F(WizardTest, ProgressWindowSpreadsItsShareOverTheSteps) {
    StartWizard("[INIT_WINDOW]\nDLG_RECT = 0,0,300,80\nPROGRESS_BAR = INIT_BAR\nNUM_OF_OBJ = 0\n"
                "[INIT_BAR]\nPOSITION = 10,40\nSIZE = 280,16\n");
    CWizardProgressWindow window(wizard_->Context());
    window.SetSection("INIT_WINDOW");
    ASSERT_TRUE(window.ShowStandalone(nullptr));
    ASSERT_NE(window.Window(), nullptr);
    // 200 steps share 70 points, 0.35 per step, so after 100 steps the position is 35.
    SendMessageA(window.Window(), msg::kProgressTotal, 70, 200);  // 0.35 per step
    for (int n = 0; n < 100; ++n) SendMessageA(window.Window(), msg::kProgressTotal, 0, 0);
    EXPECT_EQ(window.Position(), 35);
    HWND bar = FindWindowExA(window.Window(), nullptr, "msctls_progress32", nullptr);
    ASSERT_NE(bar, nullptr);
    // The progress bar control shows the same position.
    EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 35);
    // Its close command is ignored.
    SendMessageA(window.Window(), WM_SYSCOMMAND, SC_CLOSE, 0);
    PumpWizard(50);
    EXPECT_TRUE(IsWindow(window.Window()));
    // A window that came in front of it is passed by the next step: the progress stays seen.
    HWND cover = CreateWindowExA(0, "STATIC", "cover", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50, nullptr, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(cover, nullptr);
    // The cover is placed above the progress window without taking activation.
    SetWindowPos(cover, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ASSERT_NE(GetWindow(window.Window(), GW_HWNDPREV), nullptr);
    // One step brings the progress window back to the top, leaving nothing in front of it.
    SendMessageA(window.Window(), msg::kProgressTotal, 0, 0);
    EXPECT_EQ(GetWindow(window.Window(), GW_HWNDPREV), nullptr);
    DestroyWindow(cover);
    window.Close();
    // After Close, the handle is either cleared or no longer names a window.
    EXPECT_EQ(window.Window() == nullptr || !IsWindow(window.Window()), true);
}

}  // namespace

namespace {

TEST_F(WizardTest, LanguageChangeRebuildsThePagesAndShowsTheCurrentPageAgain) {
    StartWizard("[BACK_WIN]\nCAPTION = @STR_CAPTION@ back\nDLG_RECT = 0,0,200,100\nNUM_OF_OBJ = 0\n"
                "[CHANGE_LANG_WIN]\nDLG_RECT = 0,0,300,80\nPROGRESS_BAR = CHANGE_BAR\nNUM_OF_OBJ = 0\n"
                "[CHANGE_BAR]\nPOSITION = 10,40\nSIZE = 280,16\n");
    // Registers the wizard to receive the language change that CT_CHANGE_LANG triggers.
    global_->SetLanguageChangeWindow(wizard_.get());
    // The background page shares the journal and the wizard's context, so its reload appears in
    // the same sequence as the pages' reloads.
    StubPage background(wizard_->Context(), journal_, PageKind::kNormal);
    background.SetSection("BACK_WIN");
    ASSERT_TRUE(background.ShowStandalone(nullptr));
    wizard_->SetBackgroundPage(&background);
    ASSERT_TRUE(wizard_->CreatePages("INSTALL_START_INFO", nullptr));
    ASSERT_TRUE(wizard_->ShowPage(0, {}));
    // All three pages get windows, so all of them reload on the language change.
    while (wizard_->CreateNextPageWindow()) {
    }
    EXPECT_EQ(Caption(), "Welcome caption");
    journal_.events.clear();
    // 0x0007 selects the German strings.
    commands_->RunCommand(MakeCommand("CT_CHANGE_LANG", "0x0007"));
    EXPECT_EQ(global_->LanguageId(), 0x0007);
    PumpWizard(200);
    // Every page reloads in list order, the background page follows, and then the current page is
    // left and entered again.
    std::vector<std::string> expected{"reload NORMAL.WELCOME Willkommen caption", "reload INSTALL.PROGRESS Progress caption",
                                      "reload FINISH.END Finish caption", "reload BACK_WIN Willkommen back",
                                      "leave NORMAL.WELCOME",
                                      "enter NORMAL.WELCOME []"};
    EXPECT_EQ(journal_.events, expected);
    EXPECT_EQ(Caption(), "Willkommen caption");
    // Both the wizard and the background page are visible again after the change.
    EXPECT_TRUE(IsWindowVisible(wizard_->Window()));
    EXPECT_TRUE(IsWindowVisible(background.Window()));
    // The progress window is gone again.
    EXPECT_EQ(FindWindowA(nullptr, "Willkommen"), nullptr);
    // The same language again changes nothing.
    journal_.events.clear();
    // Asking for the current language again reloads nothing and re-enters no page.
    commands_->RunCommand(MakeCommand("CT_CHANGE_LANG", "0x0007"));
    PumpWizard(100);
    EXPECT_TRUE(journal_.events.empty());
    // The global object outlives the wizard, and the wizard outlives the local background page, so
    // both links are cleared before the test body ends.
    global_->SetLanguageChangeWindow(nullptr);
    wizard_->SetBackgroundPage(nullptr);
}

}  // namespace
