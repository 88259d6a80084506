// The copy page as a person meets it: a real page in a real window copying the staged jobs on
// its worker thread, its Cancel button pressed mid-way, the own message box answered.
#include "pages/copy/copy_page.h"

#include "common/window_messages.h"
#include "pages/copy/copy_page_ids.h"
#include "pages/copy/page_fixture.h"

#include <commctrl.h>

using namespace page_test;

namespace {

constexpr const char* kPage = "COPYFILE.PAGE";

// The layout of the page, with one section for each object the page keys name. STR_FILE_DESC takes
// the job description at %s, STR_DELETE_FILE is the rollback text, and NEXT.COPY is the command
// posted when the copy ends.
const char* const kConfigure =
    "[COPYFILE.PAGE]\nDLG_RECT = 0,0,640,420\nNUM_OF_OBJ = 1\nOBJ_0 = STATIC.COPY_TITLE\n"
    "PROGRESS_BAR = PROGRESS.COPY\nCOPY_FILE_DESC = TEXT.COPY_DESC\nCOPY_FILE_NAME = TEXT.COPY_NAME\n"
    "FIXED_CANCEL = BUTTON.COPY_CANCEL\nFIXED_NEXT = NEXT.COPY\n"
    "STR_FILE_DESC = Copying %s ...\nSTR_DELETE_FILE = Removing the files copied so far ...\n"
    "[STATIC.COPY_TITLE]\nPOSITION = 20,20\nSIZE = 600,24\nNAME = Copying the files of the installation\n"
    "[PROGRESS.COPY]\nPOSITION = 20,220\nSIZE = 600,22\n"
    "[TEXT.COPY_DESC]\nPOSITION = 20,160\nSIZE = 600,18\n"
    "[TEXT.COPY_NAME]\nPOSITION = 20,184\nSIZE = 600,18\n"
    "[BUTTON.COPY_CANCEL]\nPOSITION = 520,370\nSIZE = 100,26\nNAME = Cancel\n"
    "[NEXT.COPY]\nCMD_TYPE = CT_OPEN_DLG\nCMD_PARAM1 = FINISH.END\n";

// Counts WM_SETTEXT of a window and lets a test act when the count reaches a number.
struct TextWatch {
    // The number of WM_SETTEXT messages seen so far, starting at zero.
    int count = 0;
    // The count that fires `act`; -1 never matches, because the count reaches at least 1 before it
    // is compared.
    int actAt = -1;
    std::function<void()> act;
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
        auto* self = reinterpret_cast<TextWatch*>(data);
        // `act` runs inside the control's window procedure before DefSubclassProc applies the
        // text, so the new text is set only after `act` returns.
        if (message == WM_SETTEXT && ++self->count == self->actAt && self->act) self->act();
        return DefSubclassProc(window, message, wParam, lParam);
    }
    // The watch's address is stored as the subclass reference data, so the watch must stay alive
    // while the window can still receive text.
    void Attach(HWND window) { SetWindowSubclass(window, Proc, 1, reinterpret_cast<DWORD_PTR>(this)); }
};

class CopyPageTest : public PageTest {
protected:
    std::string Copies() const { return std::string(kInstalling) + "\\CopyFiles"; }
    std::string Source(int n) const { return root_ + "\\medium\\files\\f" + std::to_string(n) + ".txt"; }
    std::string Target(int n) const { return Destination() + "\\app\\f" + std::to_string(n) + ".txt"; }

    // `count` file jobs with one description; each file holds `bytes` bytes.
    void StageJobs(int count, const std::string& description = "Application files", std::size_t bytes = 64) {
        for (int n = 0; n < count; ++n) {
            Write("files\\f" + std::to_string(n) + ".txt", std::string(bytes, static_cast<char>('a' + n % 26)));
            std::string key = Copies() + "\\" + std::to_string(n);
            test_support::CreateKey(HKEY_LOCAL_MACHINE, key);
            test_support::RawText(HKEY_LOCAL_MACHINE, key, "Src", Source(n));
            test_support::RawText(HKEY_LOCAL_MACHINE, key, "Dest", Target(n));
            test_support::RawText(HKEY_LOCAL_MACHINE, key, "Description", description);
            test_support::RawNumber(HKEY_LOCAL_MACHINE, key, "CopySubDir", 0);
            test_support::RawNumber(HKEY_LOCAL_MACHINE, key, "Delete", 1);
        }
    }
    // Setup_Type lives under the Installing key. The last test's table uses 3 for re-install and 2
    // for uninstall; 1 is the plain copy, where Cancel is offered.
    void SetSetupType(DWORD type) { test_support::RawNumber(HKEY_LOCAL_MACHINE, kInstalling, "Setup_Type", type); }

    CCopyFileDlg& OpenCopyPage() {
        CCopyFileDlg& page = Open<CCopyFileDlg>(kPage);
        page.SetPausePollMs(20);
        return page;
    }
    // The page has left once it has posted a command or sent the wizard a message; these are the
    // only two ways checked here.
    bool Ended() const { return !services_.posted.empty() || !services_.messages.empty(); }
    int Position(CCopyFileDlg& page) { return static_cast<int>(SendMessageA(page.ProgressBar(), PBM_GETPOS, 0, 0)); }
    // PBM_GETRANGE with FALSE returns the upper limit, so for ten jobs this gives 10.
    int Range(CCopyFileDlg& page) { return static_cast<int>(SendMessageA(page.ProgressBar(), PBM_GETRANGE, FALSE, 0)); }
    // The number of targets 0 to count-1 that exist on disk.
    int CopiedCount(int count) const {
        int present = 0;
        for (int n = 0; n < count; ++n) present += Exists(Target(n)) ? 1 : 0;
        return present;
    }
};

TEST_F(CopyPageTest, CopiesEveryJobShowingTheDescriptionOnceAndEachFileThenMovesOn) {
    WriteMedium(kConfigure);
    Start();
    StageJobs(10);
    SetSetupType(1);
    CCopyFileDlg& page = OpenCopyPage();
    TextWatch descriptions, names;
    descriptions.Attach(page.DescriptionLine());
    names.Attach(page.FileNameLine());
    names.actAt = 5;
    // At the fifth file name the running page is saved as a picture, which happens only when
    // SETUP_PAGE_SHOTS is set.
    names.act = [&] { Screenshot("copy_page_running"); };

    page.Enter({});
    EXPECT_TRUE(IsWindowEnabled(page.CancelButton()));
    // This thread's messages are pumped so that the worker's updates to the page and its final
    // command get through.
    ASSERT_TRUE(PumpUntil([&] { return Ended(); }));

    EXPECT_EQ(CopiedCount(10), 10);
    EXPECT_EQ(descriptions.count, 1);  // ten jobs, one description
    EXPECT_EQ(names.count, 10);
    EXPECT_EQ(WindowText(page.DescriptionLine()), "Copying Application files ...");
    // The name line shows the destination, then "\\...\\", then the file name; f9.txt is the last
    // of the ten jobs.
    EXPECT_EQ(WindowText(page.FileNameLine()), Destination() + "\\...\\f9.txt");
    EXPECT_EQ(Range(page), 10);
    // The bar takes one step per job, so range and position both equal the job count.
    EXPECT_EQ(Position(page), 10);
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].type, "CT_OPEN_DLG");
    EXPECT_EQ(services_.posted[0].Param(1), "FINISH.END");
    // Closing the wizard is blocked when the copy starts and unblocked when it ends, in that
    // order.
    EXPECT_EQ(services_.closeBlocked, (std::vector<bool>{true, false}));
    EXPECT_FALSE(page.Working());
    // Recorded for the uninstall.
    EXPECT_EQ(test_support::Text(HKEY_LOCAL_MACHINE, std::string(kInstalling) + "\\InstHistory", "File0"), Target(0));
}

TEST_F(CopyPageTest, CancelThenResumePausesTheCopyWhileTheQuestionIsOpen) {
    WriteMedium(kConfigure + std::string("[CANCEL_DLG]\nCANCEL_MSG = Stop copying now?\n"));
    Start();
    constexpr int kJobs = 30;
    // Files of 64 KiB, so the copy is still running when the click arrives at the third name.
    StageJobs(kJobs, "Application files", 64 * 1024);
    SetSetupType(1);
    CCopyFileDlg& page = OpenCopyPage();
    TextWatch names;
    names.Attach(page.FileNameLine());
    names.actAt = 3;
    // The click is posted, not sent, so it is handled later by the pump and not inside the text
    // update.
    names.act = [&] { PostMessageA(page.CancelButton(), BM_CLICK, 0, 0); };
    int whileAsked = -1, afterWait = -1;
    // Per the last test's table, 1079 is the Resume answer. Equal copied counts before and after
    // the 600 ms wait show the worker stood still while the question was open.
    BoxAnswerer answerer({{1079, [&](HWND) {
                               whileAsked = CopiedCount(kJobs);
                               Sleep(600);
                               afterWait = CopiedCount(kJobs);
                           }}});

    page.Enter({});
    ASSERT_TRUE(PumpUntil([&] { return Ended(); }));
    EXPECT_EQ(answerer.Answered(), 1);
    ASSERT_EQ(answerer.Texts().size(), 1u);
    EXPECT_EQ(whileAsked, afterWait) << "the worker went on copying while the question was open";
    EXPECT_LT(whileAsked, kJobs);
    // After Resume every job still gets copied and the page moves on to its next command.
    EXPECT_EQ(CopiedCount(kJobs), kJobs);
    EXPECT_EQ(Position(page), kJobs);
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].type, "CT_OPEN_DLG");
}

TEST_F(CopyPageTest, CancelThenExitRollsBackThisRunAndKeepsWhatWasThere) {
    WriteMedium(kConfigure);
    Start();
    constexpr int kJobs = 8;
    StageJobs(kJobs);
    SetSetupType(1);
    // The user's own files: one the copy overwrites, one beside it.
    CreateDirectoryA(Destination().c_str(), nullptr);
    CreateDirectoryA((Destination() + "\\app").c_str(), nullptr);
    // Target(1) already exists with the user's content; the rollback must restore it, not delete
    // it.
    test_support::WriteBytes(Target(1), "the user's own f1");
    test_support::WriteBytes(Destination() + "\\app\\mine.txt", "mine");
    CCopyFileDlg& page = OpenCopyPage();
    TextWatch names;
    names.Attach(page.FileNameLine());
    // A click while the fourth file is shown: the worker waits for this text to be shown, so
    // the copy stops right after that file.
    names.actAt = 4;
    names.act = [&] { SendMessageA(page.CancelButton(), BM_CLICK, 0, 0); };
    // Per the last test's table, 1080 is the Exit answer, which rolls the copy back and ends the
    // program.
    BoxAnswerer answerer({{1080, [&](HWND) {
                               Sleep(400);  // painted
                               Screenshot("copy_page_cancel_question");
                           }}});

    page.Enter({});
    ASSERT_TRUE(PumpUntil([&] { return Ended(); }));
    EXPECT_EQ(answerer.Answered(), 1);
    EXPECT_TRUE(page.Undoing());
    for (int n = 0; n < kJobs; ++n)
        if (n != 1) {
            EXPECT_FALSE(Exists(Target(n))) << Target(n);
        }
    EXPECT_EQ(test_support::ReadBytes(Target(1)), "the user's own f1");
    EXPECT_EQ(test_support::ReadBytes(Destination() + "\\app\\mine.txt"), "mine");
    // Rolling back takes the bar's steps back off until it reads 0.
    EXPECT_EQ(Position(page), 0);  // counted back
    EXPECT_EQ(WindowText(page.DescriptionLine()), "Removing the files copied so far ...");
    EXPECT_FALSE(IsWindowEnabled(page.CancelButton()));
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].type, "CT_APP_TERMINATE");
    // Four files, f0 to f3, were copied before the stop, and this entry counts them.
    EXPECT_TRUE(Logged("Copy cancelled: 4 copied file(s) rolled back"));
}

// Calls `act` when the bar takes its `at`th step (the worker waits for the step).
struct StepWatch {
    // The number of PBM_DELTAPOS steps seen; `at` of -1 never fires, as in TextWatch.
    int count = 0;
    int at = -1;
    std::function<void()> act;
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
        auto* self = reinterpret_cast<StepWatch*>(data);
        if (message == PBM_DELTAPOS && ++self->count == self->at && self->act) self->act();
        return DefSubclassProc(window, message, wParam, lParam);
    }
    // Subclass id 2, so this subclass has an id of its own, apart from TextWatch's id 1.
    void Attach(HWND window) { SetWindowSubclass(window, Proc, 2, reinterpret_cast<DWORD_PTR>(this)); }
};

TEST_F(CopyPageTest, TheEndOfTheCopyWaitsForTheOpenCancelQuestion) {
    // Cancel pressed as the last file is done: the worker may end while the question is open.
    // The page must not move on under the question, and its answer must count.
    struct Case {
        const char* name;
        int button;
        const char* expected;
    } cases[] = {{"exit", 1080, "CT_APP_TERMINATE"}, {"resume", 1079, "CT_OPEN_DLG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case wipes the test key tree and starts a new run, so nothing recorded by the
        // earlier case carries over.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kBase);
        WriteMedium(kConfigure);
        Start();
        constexpr int kJobs = 2;
        StageJobs(kJobs);
        SetSetupType(1);
        services_.posted.clear();
        CCopyFileDlg& page = OpenCopyPage();
        StepWatch steps;
        steps.Attach(page.ProgressBar());
        steps.at = kJobs;
        // Cancel is posted on the last step, so the worker may already have finished when the
        // click is handled.
        steps.act = [&] { PostMessageA(page.CancelButton(), BM_CLICK, 0, 0); };
        BoxAnswerer answerer({{c.button, [&](HWND) { Sleep(300); }}});

        page.Enter({});
        // The question runs inside the pump: when the page has ended, it has been answered.
        ASSERT_TRUE(PumpUntil([&] { return Ended() && !page.Working(); }));
        if (answerer.Answered() == 0) {
            // The worker was gone before the click was handled: no question, the page moved on.
            ASSERT_EQ(services_.posted.size(), 1u);
            EXPECT_EQ(services_.posted[0].type, "CT_OPEN_DLG");
            continue;
        }
        ASSERT_EQ(services_.posted.size(), 1u);
        EXPECT_EQ(services_.posted[0].type, c.expected);
    }
}

TEST_F(CopyPageTest, ReinstallOffersNoCancelAndAnEmptyOrMissingDescriptionMovesOnAtOnce) {
    struct Case {
        const char* name;
        DWORD setupType;
        int jobs;          // -1: no CopyFiles key at all
        bool cancelOffered;
        bool initialFailLogged;
    } cases[] = {
        {"re-install", 3, 2, false, false},
        {"uninstall", 2, 1, false, false},
        {"empty description", 1, 0, true, false},
        {"no description", 1, -1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, kBase);
        WriteMedium(kConfigure);
        Start();
        // Zero jobs creates an empty CopyFiles key; -1 creates no key at all, which is the only
        // case whose log shows the initial failure.
        if (c.jobs >= 0) test_support::CreateKey(HKEY_LOCAL_MACHINE, Copies());
        if (c.jobs > 0) StageJobs(c.jobs);
        SetSetupType(c.setupType);
        services_.posted.clear();
        CCopyFileDlg& page = OpenCopyPage();
        page.Enter({});
        EXPECT_EQ(IsWindowEnabled(page.CancelButton()) != FALSE, c.cancelOffered);
        ASSERT_TRUE(PumpUntil([&] { return Ended(); }));
        // max keeps -1 from counting as a number of files, so the missing-key case expects zero
        // copies.
        EXPECT_EQ(CopiedCount(std::max(c.jobs, 0)), std::max(c.jobs, 0));
        ASSERT_EQ(services_.posted.size(), 1u);
        EXPECT_EQ(services_.posted[0].type, "CT_OPEN_DLG");
        EXPECT_EQ(Logged("Copy file Initial fail!!"), c.initialFailLogged);
    }
}

TEST_F(CopyPageTest, APageWithoutItsObjectsStillCopiesAndMovesToTheNextPage) {
    // A page with no objects, a progress bar naming a section that does not exist, and no
    // FIXED_NEXT or FIXED_CANCEL key.
    WriteMedium("[COPYFILE.BARE]\nNUM_OF_OBJ = 0\nPROGRESS_BAR = NO.SUCH.SECTION\n");
    Start();
    StageJobs(3);
    SetSetupType(1);
    CCopyFileDlg& page = Open<CCopyFileDlg>("COPYFILE.BARE");
    page.Enter({});
    ASSERT_TRUE(PumpUntil([&] { return Ended(); }));
    EXPECT_EQ(CopiedCount(3), 3);
    // No next command: the wizard is asked for its next page.
    EXPECT_TRUE(services_.posted.empty());
    ASSERT_EQ(services_.messages.size(), 1u);
    EXPECT_EQ(services_.messages[0].first, setup::messages::kNavigate);
    EXPECT_EQ(services_.messages[0].second, setup::messages::kNavigateNext);
    EXPECT_TRUE(Logged("PROGRESS_BAR = [NO.SUCH.SECTION] is missing or invalid"));
    EXPECT_FALSE(IsWindowVisible(page.CancelButton()));  // FIXED_CANCEL missing: hidden
}

}  // namespace
