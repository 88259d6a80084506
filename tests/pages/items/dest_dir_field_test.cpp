// The destination-folder object on a page and its folder picker, driven as a person would: a
// helper thread types into the picker's edit line, presses OK or Cancel and answers the boxes.
#include "pages/copy/page_fixture.h"

#include "common/ansi_text.h"
#include "pages/items/dest_dir_field.h"
#include "pages/items/folder_choice.h"
#include "pages/items/item_pages_ids.h"
#include "support/wait_until.h"
#include "wizard/destination_field.h"

using namespace page_test;

namespace {

constexpr const char* kFieldPage =
    "[NORMAL.DEST]\nDLG_RECT = 0, 0, 600, 400\nNUM_OF_OBJ = 1\nOBJ_0 = DEST_DIR.FOLDER\n"
    "[DEST_DIR.FOLDER]\nPOSITION = 20, 100\nSIZE = 560, 64\nICON_RECT = 0, 8, 32, 40\nDESC_RECT = 44, 0, 540, 20\n"
    "PATH_RECT = 44, 28, 420, 48\nBROWSE_RECT = 430, 24, 540, 50\nDESC_NAME = Install into this folder:\n"
    "BROWSE_NAME = Browse...\n"
    "[BROWSE_DIRECTORY]\nDLG_TITLE = Choose the folder\nPATH_NOT_FOUND_MSG = %s does not exist. Create it?\n"
    "CAN_NOT_CREATE_DIR_MSG = %s cannot be created.\n";

// Carries the predicate into the EnumWindows callback through its LPARAM and brings back the first
// window that matched.
struct Found {
    HWND window = nullptr;
    std::function<bool(HWND)> match;
};

// Windows of other processes and invisible windows are skipped. Returning FALSE stops EnumWindows
// at the first match, and TRUE lets the enumeration go on.
BOOL CALLBACK FindWindowOf(HWND window, LPARAM data) {
    auto* found = reinterpret_cast<Found*>(data);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(window) || !found->match(window)) return TRUE;
    found->window = window;
    return FALSE;
}

// Enumerates the top-level windows again on each WaitUntil round until one matches. The result
// stays nullptr unless a match was seen, which is why every caller checks it before use.
HWND WaitForWindow(const std::function<bool(HWND)>& match) {
    Found found{nullptr, match};
    test_support::WaitUntil([&] {
        EnumWindows(FindWindowOf, reinterpret_cast<LPARAM>(&found));
        return found.window != nullptr;
    });
    return found.window;
}

// The picker is recognised by its IDC_PICKER_EDIT child alone.
bool IsPicker(HWND window) { return GetDlgItem(window, IDC_PICKER_EDIT) != nullptr; }
// The program's own message box is recognised by having both children with ids 1079 and 1080.
bool IsOwnBox(HWND window) { return GetDlgItem(window, 1079) && GetDlgItem(window, 1080); }
// Any remaining window with an IDOK child counts as a system box. The picker and the own box are
// excluded first because the picker also has an IDOK child, which TypeAndOk presses.
bool IsSystemBox(HWND window) { return !IsPicker(window) && !IsOwnBox(window) && GetDlgItem(window, IDOK); }

// Types into the picker's edit line and presses OK (posted: the check may open a box that
// this thread must answer).
void TypeAndOk(HWND picker, const std::string& text) {
    SetDlgItemTextA(picker, IDC_PICKER_EDIT, text.c_str());
    // The button's handle goes in lParam, as it would for a real click.
    PostMessageA(picker, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(picker, IDOK)));
}
// Tests poll this to see when the picker has emptied its edit line after refusing a path. At most
// MAX_PATH - 1 characters are read.
std::string EditText(HWND picker) {
    char text[MAX_PATH] = {};
    GetDlgItemTextA(picker, IDC_PICKER_EDIT, text, MAX_PATH);
    return text;
}
// Posting returns at once, so the helper thread is never held up by the dialog's own handler.
void Press(HWND dialog, int id) { PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id))); }

// A normal page carrying the field.
class NormalPage : public CMyDialog {
public:
    // A plain page class; the field comes from the configuration, whose OBJ_0 names the
    // DEST_DIR.FOLDER section.
    explicit NormalPage(PageContext& context) : CMyDialog(IDD_PAGE_NORMAL, context) {}
};

class DestDirFieldTest : public PageTest {
protected:
    // Every page opened in these tests builds its destination field with MakeDestDirField.
    // TearDown puts an empty factory back before the base teardown, so tests that run later are
    // not left with this factory.
    void SetUp() override {
        PageTest::SetUp();
        setup::wizard::SetDestinationFieldFactory(MakeDestDirField);
    }
    void TearDown() override {
        setup::wizard::SetDestinationFieldFactory({});
        PageTest::TearDown();
    }
    // Takes the page's first child of the dialog class "#32770". This relies on the field being
    // the only such child of the page.
    HWND Field(CMyDialog& page) { return FindWindowExA(page.Window(), nullptr, "#32770", nullptr); }
    // Refresh and Enter prepare and show the page. Pump then handles the queued messages so the
    // field is created and laid out before any check runs.
    CMyDialog& Show() {
        CMyDialog& page = Open<NormalPage>("NORMAL.DEST");
        page.Refresh();
        page.Enter({});
        Pump();
        return page;
    }
    // Presses Browse; `person` runs on its own thread while the picker is open.
    void Browse(CMyDialog& page, std::function<void()> person) {
        std::thread helper(std::move(person));
        SendMessageA(GetDlgItem(Field(page), IDC_DEST_BROWSE), BM_CLICK, 0, 0);
        helper.join();
        Pump();
    }
    std::string PathShown(CMyDialog& page) {
        char text[MAX_PATH] = {};
        GetDlgItemTextA(Field(page), IDC_DEST_PATH, text, MAX_PATH);
        return text;
    }
};

// The field shows the wizard's current destination, and its Browse button sits where BROWSE_RECT
// places it, measured relative to the field.
TEST_F(DestDirFieldTest, ShowsTheDestinationWhereTheSectionPlacesIt) {
    WriteMedium(kFieldPage);
    Start();
    CMyDialog& page = Show();
    HWND field = Field(page);
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(IsWindowVisible(field));
    EXPECT_EQ(PathShown(page), Destination());
    EXPECT_EQ(WindowText(GetDlgItem(field, IDC_DEST_BROWSE)), "Browse...");
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(field, IDC_DEST_BROWSE)));
    RECT rect{};
    GetWindowRect(GetDlgItem(field, IDC_DEST_BROWSE), &rect);
    // Converts the screen rectangle into field coordinates, so left 430 and bottom 50 match
    // BROWSE_RECT = 430, 24, 540, 50.
    MapWindowPoints(nullptr, field, reinterpret_cast<POINT*>(&rect), 2);
    EXPECT_EQ(rect.left, 430);
    EXPECT_EQ(rect.bottom, 50);
    Screenshot("dest_dir_field");
}

TEST_F(DestDirFieldTest, DisabledByEnableZeroOrAnEarlierInstallation) {
    std::string configure = kFieldPage;
    // Replacing zero characters inserts the text, so ENABLE = 0 becomes the first key of the
    // DEST_DIR.FOLDER section.
    configure.replace(configure.find("POSITION = 20, 100"), 0, "ENABLE = 0\n");
    WriteMedium(configure);
    Start();
    CMyDialog& page = Show();
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Field(page), IDC_DEST_BROWSE)));

    WriteMedium(kFieldPage);
    Start();
    // The flag is set after Start and before Show, so the new page sees an earlier installation
    // while its configuration stays unchanged.
    global_->SetAlreadyInstalled(true);
    CMyDialog& again = Show();
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(Field(again), IDC_DEST_BROWSE)));
}

TEST_F(DestDirFieldTest, WithoutPositionTheFieldIsHiddenAndLogged) {
    std::string configure = kFieldPage;
    // 19 is the length of "POSITION = 20, 100\n", so the whole line and its newline are removed.
    configure.replace(configure.find("POSITION = 20, 100\n"), 19, "");
    WriteMedium(configure);
    Start();
    CMyDialog& page = Show();
    EXPECT_FALSE(IsWindowVisible(Field(page)));
    EXPECT_TRUE(Logged("[DEST_DIR.FOLDER] No POSITION : the destination field is hidden"));
}

// Each case swaps one line of the configuration. A bad POSITION hides the whole field. A bad
// BROWSE_RECT leaves the field shown but hides the Browse button. The INT_MIN to INT_MAX span and
// a top of 99999999 on a 400-high page are caught as off the page.
TEST_F(DestDirFieldTest, PlacesInWordsCountAsMissingAndAreLogged) {
    // The number reader takes words as zeros: the field or a control would sit in the corner.
    struct Case {
        const char* line;
        const char* words;
        bool fieldShown;
        int control;
        const char* logged;
    } cases[] = {
        {"POSITION = 20, 100\n", "POSITION = left, top\n", false, 0,
         "[DEST_DIR.FOLDER] POSITION = left, top is not numbers"},
        {"BROWSE_RECT = 430, 24, 540, 50\n", "BROWSE_RECT = right, 24, 540, 50\n", true, IDC_DEST_BROWSE,
         "[DEST_DIR.FOLDER] BROWSE_RECT = right, 24, 540, 50 is not numbers"},
        {"BROWSE_RECT = 430, 24, 540, 50\n", "BROWSE_RECT = -2147483648, 24, 2147483647, 50\n", true,
         IDC_DEST_BROWSE, "[DEST_DIR.FOLDER] BROWSE_RECT is off the page"},
        {"POSITION = 20, 100\n", "POSITION = 20, 99999999\n", false, 0, "[DEST_DIR.FOLDER] POSITION is off the page"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        std::string configure = kFieldPage;
        // The length of the original line, newline included, is replaced, so each case leaves
        // exactly one new line in its place.
        configure.replace(configure.find(c.line), std::string(c.line).size(), c.words);
        WriteMedium(configure);
        Start();
        CMyDialog& page = Show();
        // Comparing with FALSE turns the BOOL into a bool before it is compared with fieldShown.
        EXPECT_EQ(IsWindowVisible(Field(page)) != FALSE, c.fieldShown);
        // A control of 0 means the case checks no single control.
        if (c.control != 0) {
            EXPECT_FALSE(IsWindowVisible(GetDlgItem(Field(page), c.control)));
        }
        EXPECT_TRUE(Logged(c.logged));
    }
}

TEST_F(DestDirFieldTest, PickerTitleIsCutBeforeAHalfDoubleByteCharacter) {
    // The title is 258 'T's followed by a double-byte character and more text. The expected title
    // is the 258 'T's alone, so the cut drops the character whole instead of keeping one of its
    // bytes.
    WriteMedium(std::string(kFieldPage) + "[BROWSE_LONG]\nDLG_TITLE = " + std::string(258, 'T') + "\x82\xA0tail\n");
    Start();
    // The code page is switched only around the read, and 0 is restored before the check.
    setup::text::UseCodePage(932);
    const setup::items::FOLDER_BROWSE_TEXTS texts = setup::items::ReadFolderBrowseTexts(*global_, "BROWSE_LONG");
    setup::text::UseCodePage(0);
    EXPECT_EQ(texts.title, std::string(258, 'T'));
}

TEST_F(DestDirFieldTest, BadAndRelativePathsAreRefusedAndCancelKeepsTheDestination) {
    WriteMedium(kFieldPage);
    Start();
    CMyDialog& page = Show();
    const std::string before = global_->Destination();
    std::vector<std::string> left;
    Browse(page, [&] {
        HWND picker = WaitForWindow(IsPicker);
        if (!picker) return;
        // The inputs, in order: a drive path, a relative path, a path on the current drive, and a
        // drive-relative path. Each must be refused without a box, and the picker empties the edit
        // line after each refusal.
        for (const char* text : {"Q:\\nowhere", "apps\\relative", "\\on\\current\\drive", "C:relative"}) {
            TypeAndOk(picker, text);
            // Wait for the refusal to empty the line. If the wait ends with text still there, that
            // text is recorded and the comparison below fails.
            test_support::WaitUntil([&] { return EditText(picker).empty(); });
            left.push_back(EditText(picker));
        }
        Press(picker, IDCANCEL);
    });
    // One empty string per refused input.
    EXPECT_EQ(left, (std::vector<std::string>{"", "", "", ""}));
    EXPECT_EQ(global_->Destination(), before);
    EXPECT_EQ(PathShown(page), before);
    EXPECT_TRUE(Logged("Destination refused, not a folder on a fixed drive : Q:\\nowhere"));
    EXPECT_TRUE(Logged("Destination refused, not a folder on a fixed drive : apps\\relative"));
}

TEST_F(DestDirFieldTest, ANewFolderIsCreatedAfterYesAndBecomesTheDestination) {
    WriteMedium(kFieldPage);
    Start();
    CMyDialog& page = Show();
    const std::string chosen = root_ + "\\chosen\\deeper";
    std::string question;
    Browse(page, [&] {
        HWND picker = WaitForWindow(IsPicker);
        if (!picker) return;
        // Spaces and quotes are added around the path to check they are stripped before the path
        // is tested and stored. The path goes two folder levels below root_.
        TypeAndOk(picker, "  \"" + chosen + "\"  ");
        HWND box = WaitForWindow(IsOwnBox);
        if (!box) return;
        char text[1024] = {};
        // The question is read from child 1008 of the own box, before its button is clicked.
        GetDlgItemTextA(box, 1008, text, sizeof text);
        question = text;
        SendMessageA(GetDlgItem(box, 1079), BM_CLICK, 0, 0);  // Yes
    });
    // PATH_NOT_FOUND_MSG with %s filled by the cleaned path. The person never presses OK again, so
    // accepting the path also closes the picker, and Browse could not return otherwise.
    EXPECT_EQ(question, chosen + " does not exist. Create it?");
    EXPECT_EQ(global_->Destination(), chosen);
    EXPECT_EQ(PathShown(page), chosen);
    EXPECT_TRUE(Exists(chosen));
    EXPECT_TRUE(Logged("Change Destination directory ==> " + chosen));
}

TEST_F(DestDirFieldTest, TooLongANewFolderCannotBeCreated) {
    WriteMedium(kFieldPage);
    Start();
    CMyDialog& page = Show();
    const std::string before = global_->Destination();
    // "C:\\" plus 150 characters is 153 long, above the 150 that CreatableFolderLength allows (3 +
    // 147 in the tests of that helper), so creating the folder fails after the person agrees.
    const std::string chosen = "C:\\" + std::string(150, 'x');
    std::string message;
    Browse(page, [&] {
        HWND picker = WaitForWindow(IsPicker);
        if (!picker) return;
        TypeAndOk(picker, chosen);
        HWND box = WaitForWindow(IsOwnBox);
        if (!box) return;
        SendMessageA(GetDlgItem(box, 1079), BM_CLICK, 0, 0);  // Yes, create it
        // Wait for the first box to close. Otherwise WaitForWindow could return the same box again
        // instead of the warning.
        test_support::WaitUntil([&] { return !IsWindow(box); });
        HWND warning = WaitForWindow(IsOwnBox);
        if (warning) {
            char text[1024] = {};
            GetDlgItemTextA(warning, 1008, text, sizeof text);
            message = text;
            SendMessageA(GetDlgItem(warning, 1079), BM_CLICK, 0, 0);
        }
        // The failed choice leaves the picker open, so it is cancelled to let Browse return.
        Press(picker, IDCANCEL);
    });
    EXPECT_EQ(message, chosen + " cannot be created.");
    EXPECT_FALSE(Exists(chosen));
    EXPECT_EQ(global_->Destination(), before);
}

TEST_F(DestDirFieldTest, NotEnoughFreeSpaceShowsTheRequirementMessage) {
    // The second argument adds a SYSTEM_REQUIREMENT section whose FREE_SPACE no drive can meet.
    WriteMedium(kFieldPage, "[SYSTEM_REQUIREMENT]\nFREE_SPACE = 2147483647\nMSG_NO_FREE_SPACE = Free %s first.\n");
    Start();
    CMyDialog& page = Show();
    const std::string before = global_->Destination();
    std::string message;
    // Starts non-empty so that an early return of the person fails the check below.
    std::string left = "unset";
    Browse(page, [&] {
        HWND picker = WaitForWindow(IsPicker);
        if (!picker) return;
        TypeAndOk(picker, "C:\\");
        // The free-space message is not the program's own box: it is found as a system box and
        // answered with IDOK.
        HWND box = WaitForWindow(IsSystemBox);
        if (!box) return;
        char text[1024] = {};
        // The message text is read from child 0xFFFF of the box.
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        message = text;
        SendMessageA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
        test_support::WaitUntil([&] { return EditText(picker).empty(); });
        left = EditText(picker);
        Press(picker, IDCANCEL);
    });
    // %s is filled with FREE_SPACE followed by "MB".
    EXPECT_EQ(message, "Free 2147483647MB first.");
    EXPECT_EQ(left, "");
    EXPECT_EQ(global_->Destination(), before);
    EXPECT_TRUE(Logged("Destination refused, not enough free space : C:\\"));
}

TEST_F(DestDirFieldTest, AnExistingFolderIsTakenAsItIs) {
    WriteMedium(kFieldPage);
    Start();
    CMyDialog& page = Show();
    const std::string chosen = root_ + "\\existing";
    // Created beforehand, so pressing OK alone must accept the folder, with no box and no further
    // press.
    CreateDirectoryA(chosen.c_str(), nullptr);
    Browse(page, [&] {
        HWND picker = WaitForWindow(IsPicker);
        if (!picker) return;
        TypeAndOk(picker, chosen);
    });
    EXPECT_EQ(global_->Destination(), chosen);
}

}  // namespace
