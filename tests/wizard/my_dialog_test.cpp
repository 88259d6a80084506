// CMyDialog with real windows: pages built from their descriptions inside a host window,
// finishing, the keyboard, pictures, modal pages, windows shown for themselves, the language
// reload and bad descriptions.
#include "my_dialog_fixture.h"

#include "controls/picture_drawing.h"
#include "wizard/wizard_ids.h"

#include <cstdlib>

using namespace dialog_test;

namespace {

// Every test of the fixture writes this into data\kxinst.kxi, and each section serves one case.
// NORMAL.WELCOME takes its caption, rectangle, objects and fixed controls from COMMON_PAGE through
// BASE_ON. TEMPLATE_PLACE, WORDS and GARBAGE give FIXED_NEXT no usable place. The PICTURE sections
// vary BACK_BMP. MODAL and STANDALONE sections are shown outside the host. GARBAGE and NEGATIVE
// carry bad values. Both SUMMARY pages share one base. Tests find some of these strings again,
// such as "Welcome caption" in the reload test.
constexpr const char* kConfigure =
    "[DLG_COMMON]\n"
    "CAPTION = Common caption\n"
    "[COMMON_PAGE]\n"
    "CAPTION = Welcome caption\n"
    "DLG_RECT = 0, 0, 640, 480\n"
    "NUM_OF_OBJ = 2\n"
    "OBJ_0 = STATIC.HELLO\n"
    "OBJ_1 = BUTTON.MORE\n"
    "FIXED_NEXT = FIXED.NEXT\n"
    "NORMAL_DESC = FIXED.DESC\n"
    "[NORMAL.WELCOME]\n"
    "BASE_ON = COMMON_PAGE\n"
    "BLOCK_CANCEL = 1\n"
    "[STATIC.HELLO]\n"
    "POSITION = 20, 20\n"
    "SIZE = 400, 40\n"
    "NAME = @MSG_HELLO@\n"
    "[BUTTON.MORE]\n"
    "POSITION = 20, 100\n"
    "SIZE = 120, 28\n"
    "NAME = &More\n"
    "CMD_TYPE = CT_OPEN_DLG\n"
    "CMD_PARAM1 = NORMAL.MORE\n"
    "[FIXED.NEXT]\n"
    "POSITION = 540, 440\n"
    "SIZE = 90, 28\n"
    "NAME = &Next >\n"
    "CMD_TYPE = CT_OPEN_DLG\n"
    "CMD_PARAM1 = NORMAL.TWO\n"
    "CMD_PARAM2 = NORMAL.SKIP\n"
    "[FIXED.DESC]\n"
    "POSITION = 20, 380\n"
    "SIZE = 600, 40\n"
    "NAME = Description of the page, long enough to wrap onto a second line of the description control.\n"
    "BACK_COLOR = 255, 255, 200\n"
    "[NORMAL.TEMPLATE_PLACE]\n"
    "NUM_OF_OBJ = 0\n"
    "FIXED_NEXT = FIXED.NO_POSITION\n"
    "[FIXED.NO_POSITION]\n"
    "NAME = &Go\n"
    "CMD_TYPE = CT_OPEN_DLG\n"
    "CMD_PARAM1 = NORMAL.GONE\n"
    "[NORMAL.PICTURE]\n"
    "BACK_BMP = OWN_ONLY\n"
    "DLG_RECT = 0, 0, 200, 100\n"
    "NUM_OF_OBJ = 0\n"
    "[NORMAL.PICTURE_SIZE]\n"
    "BACK_BMP = OWN_ONLY\n"
    "NUM_OF_OBJ = 0\n"
    "[NORMAL.STRETCHED]\n"
    "BACK_BMP = OWN_ONLY\n"
    "STRETCH_BACK_BMP = 1\n"
    "DLG_RECT = 0, 0, 200, 100\n"
    "NUM_OF_OBJ = 0\n"
    "[NORMAL.NO_PICTURE]\n"
    "BACK_BMP = NO_SUCH_BMP\n"
    "NUM_OF_OBJ = 0\n"
    "[MODAL.ASK]\n"
    "CAPTION = Modal question\n"
    "DLG_RECT = 0, 0, 400, 200\n"
    "NUM_OF_OBJ = 1\n"
    "OBJ_0 = STATIC.QUESTION\n"
    "FIXED_BTN_MODAL_OK = MODAL.OK\n"
    "FIXED_BTN_MODAL_CANCEL = MODAL.CANCEL\n"
    "[STATIC.QUESTION]\n"
    "POSITION = 20, 20\n"
    "SIZE = 360, 40\n"
    "NAME = Go on?\n"
    "[MODAL.OK]\n"
    "NAME = &Yes\n"
    "CMD_TYPE = CT_OPEN_DLG\n"
    "CMD_PARAM1 = NORMAL.AFTER\n"
    "[MODAL.CANCEL]\n"
    "NAME = &No\n"
    "[STANDALONE.FREE]\n"
    "DLG_RECT = 30, 40, 330, 240\n"
    "DLG_POS_TYPE = FREE\n"
    "[STANDALONE.FULL]\n"
    "DLG_POS_TYPE = full_screen\n"
    "DLG_RECT = 0, 0, 100, 100\n"
    "[STANDALONE.CENTRED]\n"
    "DLG_RECT = 0, 0, 300, 200\n"
    "[NORMAL.GARBAGE]\n"
    "DLG_RECT = x, y\n"
    "NUM_OF_OBJ = 99999999\n"
    "OBJ_0 = STATIC.HELLO\n"
    "FIXED_NEXT = FIXED.BAD_SIZE\n"
    "[FIXED.BAD_SIZE]\n"
    "POSITION = 99999, 5\n"
    "SIZE = -5, 70000\n"
    "NAME = Odd\n"
    "[SUMMARY_PAGE]\n"
    "NUM_OF_OBJ = 1\n"
    "OBJ_0 = RESULTLIST.ITEMS\n"
    "[RESULTLIST.ITEMS]\n"
    "POSITION = 10, 10\n"
    "SIZE = 300, 120\n"
    "[NORMAL.SUMMARY]\n"
    "BASE_ON = SUMMARY_PAGE\n"
    "[CUSTOM.SUMMARY]\n"
    "BASE_ON = SUMMARY_PAGE\n"
    "[NORMAL.NEGATIVE]\n"
    "NUM_OF_OBJ = -3\n"
    "OBJ_0 = STATIC.HELLO\n"
    "[NORMAL.WORDS]\n"
    "NUM_OF_OBJ = 0\n"
    "FIXED_NEXT = FIXED.WORDS\n"
    "[FIXED.WORDS]\n"
    "POSITION = left, top\n"
    "NAME = &Words\n";

// SETUP_TEST_HOLD_MS keeps the windows of some tests on the screen for screenshots.
DWORD HoldMs() {
    // When the variable is unset, getenv gives null and the hold is 0. A value atoi cannot read
    // also gives 0, so nothing is held.
    const char* hold = std::getenv("SETUP_TEST_HOLD_MS");
    return hold != nullptr ? static_cast<DWORD>(std::atoi(hold)) : 0;
}

// Shown by its own style (the page itself may be hidden).
bool Shown(HWND window) { return window != nullptr && (GetWindowLongPtrA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// Renders the page's client area into a memory bitmap the size of that area and reads one pixel in
// client coordinates. WM_PRINTCLIENT with PRF_ERASEBKGND includes the background painting, whether
// colour or picture. So the result does not depend on whether the page is shown, covered or off
// screen. A point outside the client area reads CLR_INVALID from GetPixel.
COLORREF PixelOf(HWND page, int x, int y) {
    RECT client{};
    GetClientRect(page, &client);
    HDC screen = GetDC(page);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The picture test never calls Show on its pages, so reading the screen would give the host's
    // pixels, not the page's.
    SendMessageA(page, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory), PRF_CLIENT | PRF_ERASEBKGND);
    const COLORREF pixel = GetPixel(memory, x, y);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(page, screen);
    return pixel;
}

// The medium is written before each test, so most tests only call Start. The result-list test
// writes it again with items before starting.
class MyDialogTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        WriteMedium(kConfigure);
    }
};

// Every value checked here except BLOCK_CANCEL comes from COMMON_PAGE through BASE_ON: the
// caption, the 640 x 480 client area and FIXED.NEXT at 540,440 with 90 x 28 in page pixels.
TEST_F(MyDialogTest, NormalPageIsBuiltFromItsDescription) {
    Start();
    CMyDialog& page = Page("NORMAL.WELCOME");
    HWND window = page.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(GetParent(window), host_);
    EXPECT_TRUE(GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD);
    EXPECT_TRUE(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_CONTROLPARENT);
    EXPECT_EQ(page.Caption(), "Welcome caption");
    EXPECT_EQ(Text(window), "Welcome caption");
    EXPECT_TRUE(page.HasOwnRect());
    EXPECT_TRUE(page.BlocksCancel());
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);

    HWND next = GetDlgItem(window, IDC_FIXED_NEXT);
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(Shown(next));
    EXPECT_EQ(Text(next), "&Next >");
    const RECT nextRect = ChildRect(window, next);
    EXPECT_EQ(nextRect.left, 540);
    EXPECT_EQ(nextRect.top, 440);
    EXPECT_EQ(nextRect.right - nextRect.left, 90);
    EXPECT_EQ(nextRect.bottom - nextRect.top, 28);

    HWND desc = GetDlgItem(window, IDC_NORMAL_DESC);
    ASSERT_NE(desc, nullptr);
    EXPECT_TRUE(Shown(desc));
    EXPECT_EQ(ChildRect(window, desc).top, 380);
    EXPECT_EQ(page.DescriptionText().substr(0, 14), "Description of");
    EXPECT_EQ(page.FixedControlBackColor("NORMAL_DESC"), RGB(255, 255, 200));
    // FIXED.NEXT has no BACK_COLOR, so it falls back to the button face colour. The description
    // control uses its configured 255,255,200.
    EXPECT_EQ(page.FixedControlBackColor("FIXED_NEXT"), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(page.FixedControlCommand("FIXED_NEXT").Param(1), "NORMAL.TWO");

    Show(page);
    if (HoldMs() != 0) Pump(HoldMs());
}

// A page posts its command only while entered. It is not entered before Show. The first click
// finishes it, so the second click posts nothing until Enter arms the page again.
TEST_F(MyDialogTest, FinishingPostsOncePerEntering) {
    Start();
    CMyDialog& page = Page("NORMAL.WELCOME");
    EXPECT_FALSE(page.FinishNormal());  // not entered yet
    EXPECT_TRUE(services_.posted.empty());
    Show(page);
    EXPECT_TRUE(page.IsEntered());
    HWND next = GetDlgItem(page.Window(), IDC_FIXED_NEXT);
    SendMessageA(next, BM_CLICK, 0, 0);
    SendMessageA(next, BM_CLICK, 0, 0);  // a second click before the wizard moved on
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].type, "CT_OPEN_DLG");
    EXPECT_EQ(services_.posted[0].Param(1), "NORMAL.TWO");
    EXPECT_EQ(services_.posted[0].Param(2), "NORMAL.SKIP");
    EXPECT_FALSE(page.IsEntered());

    page.Enter("again");
    EXPECT_EQ(page.Parameter(), "again");
    EXPECT_TRUE(page.FinishAlternative());
    EXPECT_FALSE(page.FinishAlternative());
    ASSERT_EQ(services_.posted.size(), 2u);
    // FinishAlternative posts CMD_PARAM2 as the command's first parameter, leaving the second
    // empty.
    EXPECT_EQ(services_.posted[1].Param(1), "NORMAL.SKIP");
    EXPECT_EQ(services_.posted[1].Param(2), "");
}

// FinishNext(false) fails before the page is entered and posts the FIXED_NEXT command once after.
// FinishNext(true) on a re-entered page posts no command and instead sends the wizard message
// 2042, as the two counts show.
TEST_F(MyDialogTest, FinishNextTakesTheNextCommandOrTheNextPage) {
    Start();
    CMyDialog& page = Page("NORMAL.WELCOME");
    EXPECT_FALSE(page.FinishNext(false));
    Show(page);
    EXPECT_TRUE(page.FinishNext(false));
    EXPECT_FALSE(page.FinishNext(true));  // once per entering
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].Param(1), "NORMAL.TWO");
    page.Enter({});
    EXPECT_TRUE(page.FinishNext(true));
    EXPECT_EQ(services_.posted.size(), 1u);
    ASSERT_EQ(services_.messages.size(), 1u);
    EXPECT_EQ(services_.messages[0].first, 2042u);

    // Without a FIXED_NEXT command the page moves on to the next page.
    CMyDialog& plain = Page("NORMAL.PICTURE");
    // NORMAL.PICTURE has no FIXED_NEXT. FinishNext sends a message instead of posting a command,
    // and a second call fails because the page is already finished.
    Show(plain);
    EXPECT_TRUE(plain.FinishNext(false));
    EXPECT_EQ(services_.messages.size(), 2u);
    EXPECT_FALSE(plain.FinishNext(false));
}

// Each step re-enters the page, because the key before it finished the page and a finished page
// posts nothing more.
TEST_F(MyDialogTest, KeyboardReachesEveryControl) {
    Start();
    CMyDialog& page = Page("NORMAL.WELCOME");
    Show(page);
    HWND window = page.Window();
    HWND next = GetDlgItem(window, IDC_FIXED_NEXT);
    // Focus on the default button, FIXED_NEXT: Enter moves on.
    EXPECT_EQ(GetFocus(), next);
    // DM_GETDEFID carries the id in its low word and a flag in the high word, hence LOWORD.
    EXPECT_EQ(LOWORD(SendMessageA(window, DM_GETDEFID, 0, 0)), IDC_FIXED_NEXT);
    Key(VK_RETURN);
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].Param(1), "NORMAL.TWO");

    // Escape asks the wizard for the configured cancel (message 2039).
    page.Enter({});
    Pump(20);
    Key(VK_ESCAPE);
    ASSERT_EQ(services_.messages.size(), 1u);
    EXPECT_EQ(services_.messages[0].first, 2039u);

    // Alt+N: the mnemonic of "&Next >", from wherever the focus is.
    page.Enter({});
    Pump(20);
    // The window text keeps the ampersand as configured, so the search uses "&More".
    HWND more = FindWindowExA(window, nullptr, "Button", "&More");
    ASSERT_NE(more, nullptr);
    SetFocus(more);
    // WM_SYSCHAR goes to the More button. IsDialogMessage in the pump matches the letter to the
    // "&Next >" mnemonic on the page.
    AltLetter('n');
    ASSERT_EQ(services_.posted.size(), 2u);
    EXPECT_EQ(services_.posted[1].Param(1), "NORMAL.TWO");

    // Tab walks to the MORE button object; Enter presses it.
    page.Enter({});
    Pump(20);
    // At most four Tabs, so a tab order that never reaches More ends the loop and fails the next
    // expectation instead of looping on.
    for (int i = 0; i < 4 && GetFocus() != more; ++i) Key(VK_TAB);
    EXPECT_EQ(GetFocus(), more);
    Key(VK_RETURN);
    ASSERT_EQ(services_.posted.size(), 3u);
    EXPECT_EQ(services_.posted[2].Param(1), "NORMAL.MORE");
}

// FIXED.NO_POSITION has neither POSITION nor SIZE, so the Next control keeps the rectangle of
// template 200. That rectangle is converted with MapDialogRect, which uses the page's own font.
TEST_F(MyDialogTest, FixedControlWithoutPositionKeepsTemplatePlace) {
    Start();
    CMyDialog& page = Page("NORMAL.TEMPLATE_PLACE");
    HWND window = page.Window();
    // The same dialog-unit rectangle is expected in the WORDS and GARBAGE tests.
    RECT expected{360, 296, 420, 312};  // the template's place, in dialog units
    MapDialogRect(window, &expected);
    HWND next = GetDlgItem(window, IDC_FIXED_NEXT);
    const RECT actual = ChildRect(window, next);
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_EQ(actual.right, expected.right);
    EXPECT_EQ(actual.bottom, expected.bottom);
    EXPECT_TRUE(Shown(next));
    EXPECT_EQ(Text(next), "&Go");
    // No NORMAL_DESC key: the description control stays hidden; no DLG_RECT: the template's size.
    EXPECT_FALSE(Shown(GetDlgItem(window, IDC_NORMAL_DESC)));
    EXPECT_FALSE(page.HasOwnRect());
    RECT client{};
    GetClientRect(window, &client);
    // Without DLG_RECT, Rect reports the template's client size.
    const RECT rect = page.Rect();
    EXPECT_EQ(rect.right, client.right);
    EXPECT_EQ(rect.bottom, client.bottom);
}

// A POSITION given in words cannot be parsed. The exact log text is checked, and the control stays
// at the template place.
TEST_F(MyDialogTest, FixedControlPositionInWordsKeepsTemplatePlaceAndIsLogged) {
    Start();
    CMyDialog& page = Page("NORMAL.WORDS");
    RECT expected{360, 296, 420, 312};
    MapDialogRect(page.Window(), &expected);
    const RECT actual = ChildRect(page.Window(), GetDlgItem(page.Window(), IDC_FIXED_NEXT));
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.top, expected.top);
    EXPECT_TRUE(LogContains("POSITION = left, top of [FIXED.WORDS] is not numbers"));
}

// The picture is loaded on its own first to learn its top-left colour. The assert makes sure that
// colour differs from the button face, otherwise picture and empty background could not be told
// apart.
TEST_F(MyDialogTest, BackgroundPictureNaturalStretchedOrMissing) {
    Start();
    setup::UniqueGdi bitmap;
    ASSERT_TRUE(setup::controls::LoadNamedBitmap(bitmap, "OWN_ONLY", nullptr));
    HDC memory = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(memory, bitmap.get());
    const COLORREF topLeft = GetPixel(memory, 0, 0);
    SelectObject(memory, old);
    DeleteDC(memory);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    ASSERT_NE(topLeft, face);

    CMyDialog& natural = Page("NORMAL.PICTURE");
    EXPECT_EQ(PixelOf(natural.Window(), 0, 0), topLeft);
    // The point lies inside the 200 x 100 DLG_RECT. An unstretched picture leaves everything past
    // its own size in the face colour.
    EXPECT_EQ(PixelOf(natural.Window(), 150, 80), face);  // beyond the 6 x 3 picture

    CMyDialog& stretched = Page("NORMAL.STRETCHED");
    // Stretched over the whole 200 x 100 page, the picture also colours the far point.
    EXPECT_NE(PixelOf(stretched.Window(), 150, 80), face);

    // Without DLG_RECT the page is the picture's size.
    CMyDialog& sized = Page("NORMAL.PICTURE_SIZE");
    // The page takes the picture's 6 x 3. HasOwnRect stays false because no DLG_RECT gave that
    // size.
    const RECT rect = sized.Rect();
    EXPECT_EQ(rect.right - rect.left, 6);
    EXPECT_EQ(rect.bottom - rect.top, 3);
    EXPECT_FALSE(sized.HasOwnRect());

    // A picture the modules do not have: logged, the page keeps the template's size.
    CMyDialog& missing = Page("NORMAL.NO_PICTURE");
    EXPECT_TRUE(LogContains("Background picture [NO_SUCH_BMP] of [NORMAL.NO_PICTURE] not found"));
    // A template wider than 100 pixels shows that the size did not come from a picture.
    EXPECT_GT(missing.Rect().right, 100);
    EXPECT_EQ(PixelOf(missing.Window(), 5, 5), face);

    // DLG_BACK_COLOR colours every page's empty background.
    CMyDialog::SetDialogBackColor(true, RGB(10, 20, 30));
    // SetDialogBackColor is static, so it recolours pages created before the call. TearDown resets
    // it so later tests see the face colour again.
    EXPECT_EQ(PixelOf(missing.Window(), 5, 5), RGB(10, 20, 30));
    // The colour fills the natural page beyond its 6 x 3 picture too.
    EXPECT_EQ(PixelOf(natural.Window(), 150, 80), RGB(10, 20, 30));
}

// Work done from inside the modal loop: a timer of the test's thread.
struct ModalProbe {
    // A thread timer has no window and no user data, so the callback finds its probe through this
    // pointer. The test sets it before each DoModal and clears it after.
    static ModalProbe* active;
    CMyDialog* page = nullptr;
    HWND host = nullptr;
    WPARAM key = 0;     // a key for the focused control, or 0 to click OK
    // Counts the 100 ms retries while the modal page is not yet the foreground window.
    int activationWaits = 0;
    bool hostEnabled = true;
    bool captioned = false;
    std::string caption;
    bool nextHidden = false;
    std::string okText;
    bool okLeftOfCancel = false;
    bool focusOnOk = false;

    // Runs inside DoModal's message loop, which dispatches the thread's WM_TIMER. Each firing
    // kills its own timer and at most re-arms a new one, so one firing records everything. It then
    // ends the page with a key or an OK click.
    static void CALLBACK Fire(HWND, UINT, UINT_PTR id, DWORD) {
        KillTimer(nullptr, id);
        ModalProbe& p = *active;
        HWND window = p.page->Window();
        // No page window means DoModal has nothing open, so there is nothing to record or end.
        if (window == nullptr) return;
        // The window manager activates the modal page a while after it is shown: look once it
        // has (half a minute at most).
        if (GetForegroundWindow() != window && ++p.activationWaits < 300) {
            SetTimer(nullptr, 0, 100, &ModalProbe::Fire);
            return;
        }
        p.hostEnabled = IsWindowEnabled(p.host) != FALSE;
        const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
        // WS_CAPTION is two style bits, so both must be set, not just either one.
        p.captioned = (style & WS_CAPTION) == WS_CAPTION && (style & WS_POPUP);
        char text[128] = {};
        GetWindowTextA(window, text, sizeof text);
        p.caption = text;
        p.nextHidden = !IsWindowVisible(GetDlgItem(window, IDC_MODAL_NEXT));
        GetWindowTextA(GetDlgItem(window, IDC_MODAL_OK), text, sizeof text);
        p.okText = text;
        RECT ok{}, cancel{};
        GetWindowRect(GetDlgItem(window, IDC_MODAL_OK), &ok);
        GetWindowRect(GetDlgItem(window, IDC_MODAL_CANCEL), &cancel);
        // OK stands left of Cancel on the same row: its right edge is not past Cancel's left, and
        // both tops are equal.
        p.okLeftOfCancel = ok.right <= cancel.left && ok.top == cancel.top;
        p.focusOnOk = GetFocus() == GetDlgItem(window, IDC_MODAL_OK);
        if (p.key != 0) {
            HWND focus = GetFocus();
            // The key goes to the focused control, or to the page when nothing has focus. The
            // modal loop's dialog handling turns Escape into the cancel button.
            PostMessageA(focus != nullptr ? focus : window, WM_KEYDOWN, p.key, 1);
        } else {
            // BM_CLICK is sent, not posted, so the OK command runs before Fire returns.
            SendMessageA(GetDlgItem(window, IDC_MODAL_OK), BM_CLICK, 0, 0);
        }
    }
};
ModalProbe* ModalProbe::active = nullptr;

// Each case builds a page on the stack rather than through Page(). DoModal creates and destroys
// its own window, as the null Window after it shows.
TEST_F(MyDialogTest, ModalPageEndsByItsButtons) {
    Start();
    struct Case {
        WPARAM key;
        int result;
        std::size_t posted;
    };
    const Case cases[] = {
        {0, IDC_MODAL_OK, 1},              // OK clicked: its command is posted
        {VK_ESCAPE, IDC_MODAL_CANCEL, 0},  // Escape presses the cancel button, which has no command
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Cleared per case so that each case counts only its own posted commands.
        services_.posted.clear();
        CMyDialog page(200, *context_);
        page.SetSection("MODAL.ASK");
        ModalProbe probe;
        probe.page = &page;
        probe.host = host_;
        probe.key = c.key;
        ModalProbe::active = &probe;
        // Armed before DoModal, because DoModal returns only once the probe ends the page. HoldMs
        // delays the probe so the dialog can be seen.
        SetTimer(nullptr, 0, 200 + HoldMs(), &ModalProbe::Fire);
        EXPECT_EQ(page.DoModal(host_), c.result);
        ModalProbe::active = nullptr;
        // Recorded inside the loop: the host is disabled while the modal page runs and enabled
        // again after.
        EXPECT_FALSE(probe.hostEnabled);
        EXPECT_TRUE(probe.captioned);
        EXPECT_EQ(probe.caption, "Modal question");
        EXPECT_TRUE(probe.nextHidden);
        EXPECT_EQ(probe.okText, "&Yes");
        EXPECT_TRUE(probe.okLeftOfCancel);
        EXPECT_TRUE(probe.focusOnOk);
        EXPECT_TRUE(IsWindowEnabled(host_));
        EXPECT_EQ(page.Window(), nullptr);
        ASSERT_EQ(services_.posted.size(), c.posted);
        if (c.posted) {
            EXPECT_EQ(services_.posted[0].Param(1), "NORMAL.AFTER");
        }
    }
}

// FREE places DLG_RECT in screen coordinates. full_screen, written in lower case, covers the
// screen. With no DLG_POS_TYPE the window is centred: on a 1920 x 1080 screen a 300 x 200 window
// gets left (1920-300)/2 = 810 and top (1080-200)/2 = 440.
TEST_F(MyDialogTest, WindowShownForItselfIsPlacedByItsPositionType) {
    Start();
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    struct Case {
        const char* section;
        RECT expected;
    };
    const Case cases[] = {
        {"STANDALONE.FREE", {30, 40, 330, 240}},
        {"STANDALONE.FULL", {0, 0, screenWidth, screenHeight}},
        {"STANDALONE.CENTRED",
         {(screenWidth - 300) / 2, (screenHeight - 200) / 2, (screenWidth - 300) / 2 + 300,
          (screenHeight - 200) / 2 + 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        CMyDialog window(200, *context_);
        window.SetSection(c.section);
        // A window shown for itself is a popup with no owner, and it is entered as soon as it is
        // shown.
        ASSERT_TRUE(window.ShowStandalone(nullptr));
        Pump(30, window.Window());
        EXPECT_TRUE(IsWindowVisible(window.Window()));
        EXPECT_TRUE(GetWindowLongPtrA(window.Window(), GWL_STYLE) & WS_POPUP);
        EXPECT_TRUE(window.IsEntered());
        RECT actual{};
        GetWindowRect(window.Window(), &actual);
        EXPECT_EQ(actual.left, c.expected.left);
        EXPECT_EQ(actual.top, c.expected.top);
        EXPECT_EQ(actual.right, c.expected.right);
        EXPECT_EQ(actual.bottom, c.expected.bottom);
    }
}

// The language change reloads in order: data file, options so RIGHT_ALIGN takes effect, configure
// file, and only then the page.
TEST_F(MyDialogTest, ReloadRereadsTheDescriptionAndLayoutDirection) {
    Start();
    CMyDialog& page = Page("NORMAL.WELCOME");
    Show(page);
    EXPECT_FALSE(GetWindowLongPtrA(page.Window(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL);

    // The language change: a right-to-left language with its own configure file.
    WriteMedium(std::string(kConfigure) + "[NORMAL.WELCOME.EXTRA]\n", "RIGHT_ALIGN = 1\n");
    std::string configure = kConfigure;
    // 15 is the length of "Welcome caption", which appears only in COMMON_PAGE.
    configure.replace(configure.find("Welcome caption"), 15, "Caption two");
    Write("data\\kxinst.kxi", configure);
    global_->DataSet().ReloadMain((medium_ + "\\Setup.dat").c_str());
    global_->ReadOptions();
    ASSERT_TRUE(global_->RightAlign());
    global_->ConfigureSet().ReloadMain((medium_ + "\\data\\kxinst.kxi").c_str());

    // Reload reads the caption again, hides the page, mirrors the page and its fixed controls, and
    // rebuilds the objects.
    page.Reload();
    EXPECT_EQ(page.Caption(), "Caption two");
    EXPECT_FALSE(IsWindowVisible(page.Window()));
    EXPECT_TRUE(GetWindowLongPtrA(page.Window(), GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
    HWND next = GetDlgItem(page.Window(), IDC_FIXED_NEXT);
    EXPECT_TRUE(GetWindowLongPtrA(next, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
    EXPECT_TRUE(Shown(next));
    // Both toggles succeed, hiding and then showing again the rebuilt MORE object.
    EXPECT_TRUE(page.ToggleObject("BUTTON.MORE"));  // the objects are there again
    EXPECT_TRUE(page.ToggleObject("BUTTON.MORE"));
    Show(page);
    if (HoldMs() != 0) Pump(HoldMs());
}

TEST_F(MyDialogTest, DescriptionTextFollowsMessage2036) {
    Start();
    CMyDialog& page = Page("NORMAL.WELCOME");
    Show(page);
    // Message 2036 with a string in lParam sets both the stored description and its control. A
    // zero lParam clears the description.
    SendMessageA(page.Window(), 2036, 0, reinterpret_cast<LPARAM>("The row under the pointer"));
    EXPECT_EQ(page.DescriptionText(), "The row under the pointer");
    EXPECT_EQ(Text(GetDlgItem(page.Window(), IDC_NORMAL_DESC)), "The row under the pointer");
    SendMessageA(page.Window(), 2036, 0, 0);
    EXPECT_EQ(page.DescriptionText(), "");
}

TEST_F(MyDialogTest, NormalPageRefillsItsResultLists) {
    // INST_CMD names a file that exists on the medium.
    Write("tool.exe", "MZ");
    const std::string tool = medium_ + "\\tool.exe";
    WriteMedium(kConfigure, {},
                "[ITEM_INFO]\nITEM_A\nITEM_B\n"
                "[ITEM_A]\nDISPLAY_NAME = First item\nINST_CMD = " + tool + "\n"
                "[ITEM_B]\nDISPLAY_NAME = Second item\nINST_CMD = " + tool + "\n");
    StartWithItems();
    ASSERT_EQ(items_->GetCount(), 2);
    items_->GetItem(0).selected = true;
    items_->GetItem(1).selected = false;
    // Gives -1 when the page has no list box, so a missing list fails the row count as well.
    auto rows = [](CMyDialog& page) {
        HWND list = FindWindowExA(page.Window(), nullptr, "ListBox", nullptr);
        return list != nullptr ? SendMessageA(list, LB_GETCOUNT, 0, 0) : -1;
    };
    CMyDialog& normal = Page("NORMAL.SUMMARY");
    EXPECT_EQ(rows(normal), 1);
    CMyDialog& custom = Page("CUSTOM.SUMMARY");
    EXPECT_EQ(rows(custom), 1);
    // The selection changed on a later page: a normal page shows it when shown again; other
    // kinds refill their lists by their own rules.
    items_->GetItem(1).selected = true;
    // Show calls Refresh, and a normal page refills its list from the current selection. The
    // custom page's Refresh succeeds but keeps its one row.
    Show(normal);
    EXPECT_EQ(rows(normal), 2);
    EXPECT_TRUE(custom.Refresh());
    EXPECT_EQ(rows(custom), 1);
}

TEST_F(MyDialogTest, ToggleObjectByName) {
    Start();
    CMyDialog& page = Page("NORMAL.WELCOME");
    Show(page);
    HWND more = FindWindowExA(page.Window(), nullptr, "Button", "&More");
    ASSERT_NE(more, nullptr);
    // The name matches regardless of case, and the first toggle hides a shown object.
    EXPECT_TRUE(page.ToggleObject("button.more"));
    EXPECT_FALSE(IsWindowVisible(more));
    EXPECT_FALSE(page.ToggleObject("BUTTON.NOPE"));
}

// The absent page is built by hand so that SetSection's false result can be checked. It still
// creates a page with the DLG_COMMON caption and no Next control shown.
TEST_F(MyDialogTest, BadDescriptionsAreLoggedAndNeverFatal) {
    Start();
    // A section that does not exist: a page with the defaults and no objects.
    pages_.push_back(std::make_unique<CMyDialog>(200, *context_));
    CMyDialog& absent = *pages_.back();
    EXPECT_FALSE(absent.SetSection("NORMAL.ABSENT"));
    ASSERT_TRUE(absent.Create(host_));
    EXPECT_TRUE(LogContains("Dialog section [NORMAL.ABSENT] not found"));
    EXPECT_EQ(absent.Caption(), "Common caption");
    EXPECT_FALSE(Shown(GetDlgItem(absent.Window(), IDC_FIXED_NEXT)));

    // Garbage rectangle, an absurd object count, a fixed control with garbage place and size.
    CMyDialog& garbage = Page("NORMAL.GARBAGE");
    EXPECT_TRUE(LogContains("DLG_RECT [x, y] of [NORMAL.GARBAGE] is not a rectangle"));
    // The count is logged against the one object listed, and that object is still built, as
    // ToggleObject shows below.
    EXPECT_TRUE(LogContains("NUM_OF_OBJ 99999999 of [NORMAL.GARBAGE] but 1 objects listed"));
    EXPECT_TRUE(LogContains("POSITION of [FIXED.BAD_SIZE] is off the page"));
    EXPECT_TRUE(LogContains("SIZE of [FIXED.BAD_SIZE] is not a size"));
    RECT expected{360, 296, 420, 312};
    MapDialogRect(garbage.Window(), &expected);
    // Both the POSITION and the SIZE are rejected, so the control keeps the template's left and
    // width.
    const RECT actual = ChildRect(garbage.Window(), GetDlgItem(garbage.Window(), IDC_FIXED_NEXT));
    EXPECT_EQ(actual.left, expected.left);
    EXPECT_EQ(actual.right - actual.left, expected.right - expected.left);
    EXPECT_TRUE(garbage.ToggleObject("STATIC.HELLO"));

    CMyDialog& negative = Page("NORMAL.NEGATIVE");
    // A negative count builds no objects, even with OBJ_0 listed.
    EXPECT_TRUE(LogContains("NUM_OF_OBJ of [NORMAL.NEGATIVE] is not a count (-3); no objects"));
    EXPECT_FALSE(negative.ToggleObject("STATIC.HELLO"));

    // A template the program does not have.
    CMyDialog noTemplate(219, *context_);
    noTemplate.SetSection("NORMAL.WELCOME");
    // Template 219 does not exist: Create fails and logs it, and DoModal returns 0 without showing
    // anything.
    EXPECT_FALSE(noTemplate.Create(host_));
    EXPECT_TRUE(LogContains("Dialog template 219 of [NORMAL.WELCOME] not found"));
    EXPECT_EQ(noTemplate.DoModal(host_), 0);
}

}  // namespace
