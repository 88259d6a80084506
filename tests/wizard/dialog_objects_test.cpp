// The objects of a page on a real page window: controls made from their sections, their
// commands posted through the wizard services, shapes painted, bad input logged.
#include "wizard/dialog_objects.h"

#include "object_fixture.h"
#include "common/ansi_text.h"
#include "wizard/destination_field.h"
#include "wizard/drawn_shapes.h"
#include "wizard/object_animation.h"
#include "wizard/object_button.h"
#include "wizard/object_link.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

using object_test::ObjectTest;

// A small uncompressed AVI clip: `frames` frames of 32 by 32 pixels, each another colour.
std::string SmallAvi(int frames) {
    // Builds a RIFF AVI file in memory: an hdrl list with the main header and one video stream, a
    // movi list with one chunk per frame, and an idx1 index. All numbers are written
    // little-endian, as RIFF requires.
    constexpr int kSide = 32;
    constexpr int kFrameBytes = kSide * kSide * 3;
    // Appends v as four bytes, lowest first.
    auto dword = [](std::string& out, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto word = [](std::string& out, std::uint16_t v) {
        out += static_cast<char>(v & 0xFF);
        out += static_cast<char>(v >> 8);
    };
    // A chunk is its four-character id, the body size and the body. A pad byte follows an
    // odd-sized body, since RIFF chunks start on even offsets; the size field does not count the
    // pad.
    auto chunk = [&](const char* id, const std::string& body) {
        std::string out(id, 4);
        dword(out, static_cast<std::uint32_t>(body.size()));
        out += body;
        if (body.size() % 2) out += '\0';
        return out;
    };
    // A LIST chunk whose body starts with its four-character list type.
    auto list = [&](const char* type, const std::string& body) { return chunk("LIST", std::string(type, 4) + body); };

    // Main header fields in AVI order. The first is microseconds per frame: 100000 is 0.1 second,
    // the ten frames a second the playing test waits for. The header also gives the frame count,
    // one stream, a buffer of one frame (32 * 32 * 3 = 3072 bytes) and the 32 by 32 size.
    std::string avih;
    for (std::uint32_t v : {100000u, 0u, 0u, 0x10u, static_cast<std::uint32_t>(frames), 0u, 1u,
                            static_cast<std::uint32_t>(kFrameBytes), static_cast<std::uint32_t>(kSide),
                            static_cast<std::uint32_t>(kSide), 0u, 0u, 0u, 0u})
        dword(avih, v);
    // Stream header of type "vids" with handler "DIB ". A scale of 1 and a rate of 10 again give
    // ten frames a second. The length is the frame count, and the four closing words are the frame
    // rectangle 0, 0, 32, 32.
    std::string strh = "vidsDIB ";  // dwFlags, wPriority|wLanguage, dwInitialFrames, dwScale, dwRate, ...
    for (std::uint32_t v : {0u, 0u, 0u, 1u, 10u, 0u, static_cast<std::uint32_t>(frames),
                            static_cast<std::uint32_t>(kFrameBytes), 0xFFFFFFFFu, 0u})
        dword(strh, v);
    for (int v : {0, 0, kSide, kSide}) word(strh, static_cast<std::uint16_t>(v));
    // A BITMAPINFOHEADER: its own size 40, 32 by 32 pixels, one plane, 24 bits a pixel, no
    // compression and an image size of one frame. A row is 32 * 3 = 96 bytes, already a multiple
    // of four, so the rows need no padding.
    std::string strf;
    for (std::uint32_t v : {40u, static_cast<std::uint32_t>(kSide), static_cast<std::uint32_t>(kSide)}) dword(strf, v);
    word(strf, 1);
    word(strf, 24);
    for (std::uint32_t v : {0u, static_cast<std::uint32_t>(kFrameBytes), 0u, 0u, 0u, 0u}) dword(strf, v);
    const std::string hdrl = list("hdrl", chunk("avih", avih) + list("strl", chunk("strh", strh) + chunk("strf", strf)));

    std::string movi;
    std::string idx1;
    // Each frame is one flat colour, chosen by f % 3. DIB pixels store blue, green, red in that
    // order, so frames 0, 1 and 2 are blue, green and red.
    for (int f = 0; f < frames; ++f) {
        std::string pixels;
        for (int p = 0; p < kSide * kSide; ++p) {
            pixels += static_cast<char>(f % 3 == 0 ? 255 : 0);  // blue, green, red in turn (BGR)
            pixels += static_cast<char>(f % 3 == 1 ? 255 : 0);
            pixels += static_cast<char>(f % 3 == 2 ? 255 : 0);
        }
        // One index entry per frame: its id, flags, offset and size. The offset counts from the
        // "movi" list type, so the first frame sits at 4 and the second at 4 + 8 + 3072 = 3084.
        idx1 += "00db";
        dword(idx1, 0x10);
        dword(idx1, static_cast<std::uint32_t>(4 + movi.size()));
        dword(idx1, kFrameBytes);
        movi += chunk("00db", pixels);
    }
    // The RIFF body starts with the form type "AVI ", followed by the header list, the frame list
    // and the index.
    const std::string body = std::string("AVI ") + hdrl + list("movi", movi) + chunk("idx1", idx1);
    return chunk("RIFF", body);
}

// EnumThreadWindows callback. Returning TRUE goes on to the next window; the first window of the
// tooltips class is stored through found, and FALSE stops the walk there. Class names compare
// without regard to case.
BOOL CALLBACK FindToolTip(HWND window, LPARAM found) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof(name));
    if (lstrcmpiA(name, TOOLTIPS_CLASSA) != 0) return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

class DialogObjectsTest : public ObjectTest {
protected:
    // Adds OBJ_0.. of the list in order (as the page description does).
    void AddAll(const std::vector<std::string>& sections) {
        // Add's result is ignored here; tests that care about validity call Add directly.
        for (const std::string& section : sections) objects_->Add(section);
    }
    // Texts longer than the 511-character buffer come back cut.
    static std::string TextOf(HWND window) {
        char text[512] = {};
        GetWindowTextA(window, text, sizeof(text));
        return text;
    }
    // GetWindowRect gives screen coordinates. MapWindowPoints treats the RECT as its two corner
    // points and brings both into the page's client coordinates, so the results compare with the
    // POSITION values.
    static RECT RectIn(HWND page, HWND control) {
        RECT rect{};
        GetWindowRect(control, &rect);
        MapWindowPoints(nullptr, page, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
};

// One button with position, size, command and tool tip, checked for its place and text, then
// driven by mouse and keyboard. Posted commands are collected in services_.posted.
TEST_F(DialogObjectsTest, ButtonClickAndEnterPostTheCommandRecord) {
    WriteMedium("[BUTTON.GO]\nPOSITION = 20,30\nSIZE = 90,26\nNAME = &Go on\nCMD_TYPE = CT_OPEN_DLG\n"
                "CMD_PARAM1 = NORMAL.NEXT\nCMD_PARAM2 = skip\nTOOLTIP = Goes on\n");
    Start();
    objects_->Add("BUTTON.GO");
    ShowPage();
    HWND button = Child("Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(TextOf(button), "&Go on");
    const RECT rect = RectIn(page_, button);
    EXPECT_EQ(rect.left, 20);
    EXPECT_EQ(rect.top, 30);
    EXPECT_EQ(rect.right - rect.left, 90);
    EXPECT_EQ(rect.bottom - rect.top, 26);
    // The only control on the page is the one that takes the first focus.
    EXPECT_EQ(objects_->FirstFocusControl(), button);

    // BM_CLICK runs a full click; Pump lets the posted command arrive.
    SendMessageA(button, BM_CLICK, 0, 0);
    Pump(20);
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].type, "CT_OPEN_DLG");
    EXPECT_EQ(services_.posted[0].Param(1), "NORMAL.NEXT");
    EXPECT_EQ(services_.posted[0].Param(2), "skip");

    SetFocus(button);
    PostMessageA(button, WM_KEYDOWN, VK_RETURN, 0);
    Pump(20);
    // Enter on the focused button posts the command a single time; if it were also turned into a
    // click, two records would appear.
    EXPECT_EQ(services_.posted.size(), 2u);  // once, not also as a click

    // The tool tip wraps at 0.7 times the page's width.
    HWND tip = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), &FindToolTip, reinterpret_cast<LPARAM>(&tip));
    ASSERT_NE(tip, nullptr);
    // The width limit is computed in integers, kPageWidth * 7 / 10, so the test expects the
    // rounded-down value.
    EXPECT_EQ(SendMessageA(tip, TTM_GETMAXTIPWIDTH, 0, 0), object_test::kPageWidth * 7 / 10);
    // Only BUTTON.GO has TOOLTIP, so one tool is registered.
    EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);

    // The program has no cursor 131 here: the pointer over a button stays the arrow.
    EXPECT_EQ(setup::wizard::ObjectCursor(), LoadCursorA(nullptr, IDC_ARROW));
}

// BUTTON.ONE and BUTTON.TWO have no SIZE, so each is sized to its caption. EDIT.T only gives a
// control for the Enter key to start from.
TEST_F(DialogObjectsTest, ButtonWithoutSizeFitsItsTextAndDefaultButtonTakesEnter) {
    WriteMedium("[BUTTON.ONE]\nPOSITION = 10,10\nNAME = One\nCMD_TYPE = CT_DLG_NEXT\n"
                "[BUTTON.TWO]\nPOSITION = 10,60\nNAME = A longer caption\nCMD_TYPE = CT_DLG_BACK\n"
                "DEFAULT_BUTTON = 1\n"
                "[EDIT.T]\nPOSITION = 200,10\nSIZE = 200,100\nTEXT_FILE = t.txt\n");
    Write("t.txt", "text");
    Start();
    AddAll({"BUTTON.ONE", "BUTTON.TWO", "EDIT.T"});
    ShowPage();
    HWND one = Child("Button", 0);
    HWND two = Child("Button", 1);
    ASSERT_NE(two, nullptr);
    const RECT small = RectIn(page_, one);
    const RECT tall = RectIn(page_, two);
    EXPECT_GT(small.right - small.left, 10);
    // The longer caption must give the wider button.
    EXPECT_GT(tall.right - tall.left, small.right - small.left);
    // Content size: widest line + 10 by the sum of the line heights.
    HDC dc = GetDC(one);
    // ContentSize measures with whatever font the DC holds, so the button's own font is selected
    // first and the old one is put back before the DC is released.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(one, WM_GETFONT, 0, 0)));
    const SIZE single = setup::wizard::CObjectButton::ContentSize(dc, "One");
    const SIZE lines = setup::wizard::CObjectButton::ContentSize(dc, "One\nA longer line\r\nx");
    SIZE extent{};
    GetTextExtentPoint32A(dc, "A longer line", 13, &extent);
    SelectObject(dc, old);
    ReleaseDC(one, dc);
    EXPECT_EQ(small.right - small.left, single.cx);
    EXPECT_EQ(small.bottom - small.top, single.cy);
    // "\n" and "\r\n" both end a line, so the text has three lines. The width is the widest line,
    // "A longer line" (13 characters), plus 10, and the height is three single-line heights.
    EXPECT_EQ(lines.cx, extent.cx + 10);
    EXPECT_EQ(lines.cy, 3 * single.cy);
    // DEFAULT_BUTTON = 1 makes BUTTON.TWO the default, though BUTTON.ONE comes first.
    EXPECT_EQ(objects_->DefaultButton(), two);

    // Enter in the edit field goes to the page's default button.
    HWND edit = Child("Edit");
    ASSERT_NE(edit, nullptr);
    SetFocus(edit);
    PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
    Pump(30);
    ASSERT_EQ(services_.posted.size(), 1u);
    // Enter in the read-only edit field goes to the default button, so CT_DLG_BACK of BUTTON.TWO
    // is posted, not CT_DLG_NEXT.
    EXPECT_EQ(services_.posted[0].type, "CT_DLG_BACK");
}

TEST_F(DialogObjectsTest, ButtonWhoseProgramIsMissingIsDisabled) {
    WriteMedium("[BUTTON.RUN]\nPOSITION = 10,10\nSIZE = 80,24\nNAME = Run\nCMD_TYPE = CT_EXE_FILE_WAIT\n"
                "CMD_PARAM1 = nothing.exe\n");
    Start();
    // Add returns false for the invalid object, yet a control is still made and shown disabled.
    EXPECT_FALSE(objects_->Add("BUTTON.RUN"));
    ShowPage();
    HWND button = Child("Button");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(IsWindowEnabled(button));
    EXPECT_TRUE(LogContains("nothing.exe"));
}

TEST_F(DialogObjectsTest, LinkHoverSendsItsScriptAndReleasePostsTheCommand) {
    WriteMedium("[LINK.WEB]\nPOSITION = 40,100\nSIZE = 300,40\nNAME = Visit the web page\nSCRIPT = Opens the site\n"
                "CMD_TYPE = CT_OPEN_URL\nCMD_PARAM1 = www.example.invalid\n");
    Start();
    objects_->Add("LINK.WEB");
    ShowPage();
    HWND link = Child("SetupObjectLink");
    ASSERT_NE(link, nullptr);

    // The real pointer moves over the link (the window system sends the mouse moves).
    ActivatePage();
    POINT inside{150, 20};
    ClientToScreen(link, &inside);
    // The pointer first lands 5 pixels to the left and only then on the target. This makes sure a
    // move happens even if the pointer already sat at the target point.
    SetCursorPos(inside.x - 5, inside.y);
    Pump(30);
    SetCursorPos(inside.x, inside.y);
    // Hovering both sends the SCRIPT text to descriptions_ and moves the focus to the link, so the
    // wait is for both.
    PumpUntil([&] { return !descriptions_.empty() && GetFocus() == link; });
    ASSERT_FALSE(descriptions_.empty());
    EXPECT_EQ(descriptions_.front(), "Opens the site");
    EXPECT_EQ(GetFocus(), link);

    // A press and release at the same point inside the link post its command.
    SendMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 20));
    SendMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(150, 20));
    Pump(20);
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].type, "CT_OPEN_URL");
    EXPECT_EQ(services_.posted[0].Param(1), "www.example.invalid");

    // Released outside: nothing posted.
    SendMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, 20));
    // The release at -50, 300 lies outside the link's 300 by 40 area, so nothing is posted.
    SendMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(-50, 300));
    EXPECT_EQ(services_.posted.size(), 1u);

    // Space on the focused link opens it; Enter stays with the page's default button.
    SetFocus(link);
    PostMessageA(link, WM_KEYDOWN, VK_SPACE, 0);
    Pump(20);
    EXPECT_EQ(services_.posted.size(), 2u);
    PostMessageA(link, WM_KEYDOWN, VK_RETURN, 0);
    Pump(20);
    EXPECT_EQ(services_.posted.size(), 2u);

    // Leaving clears the description.
    SetCursorPos(900, 700);
    PumpUntil([&] { return descriptions_.back().empty(); });
    EXPECT_EQ(descriptions_.back(), "");
}

// W98, TESTOS lists the systems the link does not support. DEF_WIN2KS in OS_DEFINE sets the
// running system's text to TESTOS, so the link matches and is drawn disabled, yet a click still
// posts its command.
TEST_F(DialogObjectsTest, LinkOnAnUnsupportedSystemIsDisabledButStillPosts) {
    WriteMedium("[LINK.OLD]\nPOSITION = 40,100\nSIZE = 300,40\nNAME = Old tool\nUNSUPPORTED_OS = W98, TESTOS\n"
                "CMD_TYPE = CT_OPEN_DLG\nCMD_PARAM1 = NORMAL.OLD\n",
                "[OS_DEFINE]\nDEF_WIN2KS = TESTOS\n");
    Start();
    ASSERT_EQ(global_->OsDefineText(), "TESTOS");
    objects_->Add("LINK.OLD");
    ShowPage();
    HWND link = Child("SetupObjectLink");
    ASSERT_NE(link, nullptr);
    SendMessageA(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    SendMessageA(link, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
    EXPECT_EQ(services_.posted.size(), 1u);
    // Drawn in the disabled colour (no blue link text anywhere on it).
    UpdateWindow(page_);
    HDC dc = GetDC(link);
    bool blue = false;
    // Searches the text area for any pixel in the normal link colour.
    for (int x = 0; x < 120 && !blue; ++x)
        for (int y = 0; y < 20 && !blue; ++y) blue = GetPixel(dc, x, y) == setup::wizard::kLinkColor;
    ReleaseDC(link, dc);
    EXPECT_FALSE(blue);
}

TEST_F(DialogObjectsTest, LinkTextIsBlueAndRedUnderThePointer) {
    WriteMedium("[LINK.WEB]\nPOSITION = 40,100\nSIZE = 300,30\nNAME = WWWWWWWW\nCMD_TYPE = CT_DLG_NEXT\n");
    Start();
    objects_->Add("LINK.WEB");
    ShowPage();
    HWND link = Child("SetupObjectLink");
    ASSERT_NE(link, nullptr);
    // True when any pixel of the link's top-left 150 by 25 area has exactly the given colour.
    auto has = [&](COLORREF colour) {
        HDC dc = GetDC(link);
        bool found = false;
        for (int x = 0; x < 150 && !found; ++x)
            for (int y = 0; y < 25 && !found; ++y) found = GetPixel(dc, x, y) == colour;
        ReleaseDC(link, dc);
        return found;
    };
    EXPECT_TRUE(has(setup::wizard::kLinkColor));
    ActivatePage();
    POINT inside{20, 10};
    ClientToScreen(link, &inside);
    SetCursorPos(inside.x - 5, inside.y);
    Pump(30);
    SetCursorPos(inside.x, inside.y);
    // Under the pointer the highlight colour replaces the link colour entirely, as the next two
    // checks require.
    PumpUntil([&] { return has(setup::wizard::kLinkHighlightColor); });
    EXPECT_TRUE(has(setup::wizard::kLinkHighlightColor));
    EXPECT_FALSE(has(setup::wizard::kLinkColor));
}

TEST_F(DialogObjectsTest, LanguageListSelectsTheOrgLanguageAndPostsTheChosenKey) {
    // LANG_LIST maps language keys to text names; each entry's shown text is looked up in the
    // string file of the org language.
    WriteMedium("[LANG.LIST]\nPOSITION = 20,20\nSIZE = 60,200\nDATA_SECTION = LANG_LIST\n",
                "[LANG_LIST]\n0X0009 = LANG_ENGLISH\n0X0007 = LANG_GERMAN\n");
    Start();
    objects_->Add("LANG.LIST");
    ShowPage();
    HWND combo = Child("ComboBox");
    ASSERT_NE(combo, nullptr);
    // One entry per key of LANG_LIST, kept in the section's order: 0X0009 first, 0X0007 second.
    ASSERT_EQ(SendMessageA(combo, CB_GETCOUNT, 0, 0), 2);
    char text[64] = {};
    SendMessageA(combo, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "German");  // named in the org language's string file
    const LRESULT selected = SendMessageA(combo, CB_GETCURSEL, 0, 0);
    ASSERT_GE(selected, 0);
    SendMessageA(combo, CB_GETLBTEXT, selected, reinterpret_cast<LPARAM>(text));
    // The entry of the org language is selected at the start: German when its id is 7, English
    // otherwise.
    EXPECT_STREQ(text, global_->OrgLanguageId() == 7 ? "German" : "English");

    // The user picks the other entry with the keyboard.
    SetFocus(combo);
    // An arrow key on the closed list moves to the other entry. This posts CT_CHANGE_LANG with
    // that entry's key text as the first parameter.
    SendMessageA(combo, WM_KEYDOWN, selected == 0 ? VK_DOWN : VK_UP, 0);
    Pump(20);
    ASSERT_EQ(services_.posted.size(), 1u);
    EXPECT_EQ(services_.posted[0].type, "CT_CHANGE_LANG");
    EXPECT_EQ(services_.posted[0].Param(1), selected == 0 ? "0X0007" : "0X0009");
    // The open list is at least as wide as its widest text.
    EXPECT_GE(SendMessageA(combo, CB_GETDROPPEDWIDTH, 0, 0), 60);
}

// While the list is open, arrow keys post nothing. Enter closes it and posts once for the final
// entry; Escape closes it and posts nothing. Example: from entry 0, two downs and Enter reach
// entry 2, key 0X000C.
TEST_F(DialogObjectsTest, LanguageListOpenByKeyboardChangesOnceWhenTheListCloses) {
    WriteMedium("[LANG.LIST]\nPOSITION = 20,20\nSIZE = 60,200\nDATA_SECTION = LANG_LIST\n",
                "[LANG_LIST]\n0X0009 = LANG_ENGLISH\n0X0007 = LANG_GERMAN\n0X000C = LANG_TEXT\n");
    Start();
    objects_->Add("LANG.LIST");
    ShowPage();
    HWND combo = Child("ComboBox");
    ASSERT_NE(combo, nullptr);
    SendMessageA(combo, CB_SETCURSEL, 0, 0);
    struct Case {
        const char* name;
        std::vector<WPARAM> keys;  // after the list is opened
        std::vector<std::string> posted;
    } cases[] = {
        {"two rows down and Enter", {VK_DOWN, VK_DOWN, VK_RETURN}, {"0X000C"}},
        {"moved and Escape", {VK_DOWN, VK_ESCAPE}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        services_.posted.clear();
        // Each case starts again from entry 0, whatever the case before left selected.
        SendMessageA(combo, CB_SETCURSEL, 0, 0);
        SetFocus(combo);
        SendMessageA(combo, CB_SHOWDROPDOWN, TRUE, 0);
        Pump(20);
        for (WPARAM key : c.keys) {
            EXPECT_TRUE(services_.posted.empty());  // nothing while the list is open
            SendMessageA(combo, WM_KEYDOWN, key, 0);
            Pump(20);
        }
        // Both Enter and Escape have closed the list by the time the keys are done.
        EXPECT_EQ(SendMessageA(combo, CB_GETDROPPEDSTATE, 0, 0), 0);
        std::vector<std::string> posted;
        for (const CMD_INFO& command : services_.posted) posted.push_back(command.Param(1));
        EXPECT_EQ(posted, c.posted);
    }
}

// LANG.NONE's section exists, but its only key has no text in the string file and no entry can be
// selected; both are logged. LANG.MISSING's section cannot be read at all.
TEST_F(DialogObjectsTest, LanguageListWithoutItsLanguageOrSectionIsLogged) {
    WriteMedium("[LANG.NONE]\nPOSITION = 20,20\nSIZE = 120,200\nDATA_SECTION = LANG_OTHER\n"
                "[LANG.MISSING]\nPOSITION = 20,60\nSIZE = 120,200\nDATA_SECTION = NO_SUCH_SECTION\n",
                "[LANG_OTHER]\n0X0011 = LANG_JAPANESE\n");
    Start();
    AddAll({"LANG.NONE", "LANG.MISSING"});
    ShowPage();
    EXPECT_TRUE(LogContains("Initialize Language Combo Box Error!! --> Error SetCurSel function"));
    EXPECT_TRUE(LogContains("has no text LANG_JAPANESE"));
    EXPECT_TRUE(LogContains("language section NO_SUCH_SECTION cannot be read"));
}

// The result list shows the display names of the selected items of ITEM_INFO. tool.exe exists so
// that the items' INST_CMD programs are found.
TEST_F(DialogObjectsTest, ResultListRefillsWithTheSelectedItemsOn2056) {
    WriteMedium("[RESULTLIST.ITEMS]\nPOSITION = 20,20\nSIZE = 100,80\n",
                "[ITEM_INFO]\nDRIVER\nUTILITY\nMANUAL\n"
                "[DRIVER]\nDISPLAY_NAME = Printer driver with a rather long display name\nINST_CMD = " +
                    Medium("tool.exe") + "\n[UTILITY]\nDISPLAY_NAME = Status monitor\nINST_CMD = " + Medium("tool.exe") +
                    "\n[MANUAL]\nDISPLAY_NAME = Manual\nINST_CMD = " + Medium("tool.exe") + "\n");
    Write("tool.exe", "MZ");
    StartWithItems();
    objects_->Add("RESULTLIST.ITEMS");
    ShowPage();
    HWND list = Child("ListBox");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(items_->GetCount(), 3);
    // Only items 0 and 2 stay selected, so the list holds the driver's name and then "Manual".
    for (int i = 0; i < 3; ++i) items_->GetItem(i).selected = 0;
    items_->GetItem(0).selected = 1;
    items_->GetItem(2).selected = 1;
    // The page message kRefillResultList makes the list read the selections again.
    SendMessageA(list, setup::messages::kRefillResultList, 0, 0);
    ASSERT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 2);
    char text[128] = {};
    SendMessageA(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, "Manual");
    // The extent is above the SIZE width of 100, so the driver's long name can be scrolled to.
    EXPECT_GT(SendMessageA(list, LB_GETHORIZONTALEXTENT, 0, 0), 100);  // the long name scrolls

    items_->GetItem(0).selected = 0;
    // RefillResultLists refills every result list without the message; only "Manual" is left.
    objects_->RefillResultLists();
    EXPECT_EQ(SendMessageA(list, LB_GETCOUNT, 0, 0), 1);
}

TEST_F(DialogObjectsTest, EditFieldShowsItsWholeFile) {
    std::string licence;
    // 3000 lines, each ending in a single "\n".
    for (int i = 0; i < 3000; ++i) licence += "Line " + std::to_string(i) + " of the licence\n";
    WriteMedium("[EDIT.LICENCE]\nPOSITION = 20,20\nSIZE = 400,200\nTEXT_FILE = .\\licence.txt\n"
                "[EDIT.GONE]\nPOSITION = 20,240\nSIZE = 400,100\nTEXT_FILE = missing.txt\n");
    Write("licence.txt", licence);
    Start();
    AddAll({"EDIT.LICENCE", "EDIT.GONE"});
    ShowPage();
    HWND edit = Child("Edit");
    ASSERT_NE(edit, nullptr);
    // EDIT.GONE's file cannot be opened, so it gets no window; the only Edit child belongs to
    // EDIT.LICENCE.
    EXPECT_EQ(Child("Edit", 1), nullptr);  // the missing file gives no control
    EXPECT_TRUE(LogContains("text file missing.txt cannot be opened"));
    EXPECT_TRUE(GetWindowLongA(edit, GWL_STYLE) & ES_READONLY);
    // 3000 line ends give 3001 lines, since the final "\n" leaves an empty last line.
    EXPECT_EQ(SendMessageA(edit, EM_GETLINECOUNT, 0, 0), 3001);
    // Every byte is there, lines ending in CR LF (3000 CRs added).
    EXPECT_EQ(GetWindowTextLengthA(edit), static_cast<int>(licence.size() + 3000));
}

// STATIC.TITLE has no SIZE and is sized to its text. STATIC.HIDDEN starts hidden because of SHOW =
// 0.
TEST_F(DialogObjectsTest, StaticTextIsSizedToItsTextAndToggles) {
    WriteMedium("[STATIC.TITLE]\nPOSITION = 30,40\nNAME = Welcome to the installer\nCOLOR = 0,0,128\n"
                "[STATIC.HIDDEN]\nPOSITION = 30,80\nSIZE = 200,20\nNAME = hidden\nSHOW = 0\n");
    Start();
    AddAll({"STATIC.TITLE", "STATIC.HIDDEN"});
    ShowPage();
    HWND title = Child("Static", 0);
    HWND hidden = Child("Static", 1);
    ASSERT_NE(hidden, nullptr);
    const RECT rect = RectIn(page_, title);
    EXPECT_EQ(rect.left, 30);
    EXPECT_GT(rect.right - rect.left, 60);
    EXPECT_GT(rect.bottom - rect.top, 8);
    EXPECT_TRUE(IsWindowVisible(title));
    EXPECT_FALSE(IsWindowVisible(hidden));

    // ToggleObject finds the section without regard to case and flips its visibility each time; an
    // unknown section returns false.
    EXPECT_TRUE(objects_->ToggleObject("static.hidden"));
    EXPECT_TRUE(IsWindowVisible(hidden));
    EXPECT_TRUE(objects_->ToggleObject("STATIC.HIDDEN"));
    EXPECT_FALSE(IsWindowVisible(hidden));
    EXPECT_FALSE(objects_->ToggleObject("STATIC.NOBODY"));
}

TEST_F(DialogObjectsTest, AnimationNeedsItsFile) {
    WriteMedium("[AVI.EMPTY]\nPOSITION = 10,10\n[AVI.MISSING]\nPOSITION = 10,10\nAVI_FILE = none.avi\n");
    Start();
    AddAll({"AVI.EMPTY", "AVI.MISSING"});
    ShowPage();
    // Neither section gives an animation window: one has no AVI_FILE, the other names a file that
    // does not exist.
    EXPECT_EQ(Child(ANIMATE_CLASSA), nullptr);
    EXPECT_TRUE(LogContains("AVI_FILE is empty"));
    EXPECT_TRUE(LogContains("animation none.avi not found"));
}

TEST_F(DialogObjectsTest, AnimationPlaysItsClip) {
    WriteMedium("[AVI.PRINTING]\nPOSITION = 100,100\nAVI_FILE = .\\printing.avi\n");
    Write("printing.avi", SmallAvi(3));
    Start();
    objects_->Add("AVI.PRINTING");
    ShowPage();
    HWND animation = Child(ANIMATE_CLASSA);
    ASSERT_NE(animation, nullptr);
    EXPECT_FALSE(LogContains("cannot be opened"));
    const RECT rect = RectIn(page_, animation);
    // Without SIZE the control takes kAnimationDefaultSize on both sides, not the clip's 32 by 32.
    EXPECT_EQ(rect.right - rect.left, setup::wizard::kAnimationDefaultSize);
    EXPECT_EQ(rect.bottom - rect.top, setup::wizard::kAnimationDefaultSize);
    // Playing: the frames (blue, green, red at ten a second) follow each other on the screen.
    std::vector<COLORREF> seen;
    // Samples the centre pixel while pumping and collects each new colour. Two different colours
    // show that the frames change while the clip plays.
    PumpUntil([&] {
        HDC dc = GetDC(animation);
        const COLORREF colour = GetPixel(dc, 50, 50);
        ReleaseDC(animation, dc);
        if (std::find(seen.begin(), seen.end(), colour) == seen.end()) seen.push_back(colour);
        return seen.size() >= 2;
    });
    EXPECT_GE(seen.size(), 2u);
}

// LOGO and KEYED are pictures of the resource module; NO_SUCH_BMP, NOT_THERE and GONE are not.
// Missing pictures are logged, and the link still gets a window.
TEST_F(DialogObjectsTest, PictureAndLinkPicturesComeFromTheResourceModule) {
    WriteMedium("[BITMAP.LOGO]\nPOSITION = 300,10\nNAME = LOGO\n[BITMAP.NONE]\nPOSITION = 300,100\nNAME = NO_SUCH_BMP\n"
                "[LINK.PIC]\nPOSITION = 20,200\nNAME = With picture\nUSE_BITMAP_ICON = 1\nOFF_BITMAP = LOGO\n"
                "ON_BITMAP = KEYED\nCLICKED_BITMAP = NOT_THERE\n"
                "[LINK.NOPIC]\nPOSITION = 20,300\nNAME = No picture\nUSE_BITMAP_ICON = 1\nOFF_BITMAP = GONE\n");
    Start();
    AddAll({"BITMAP.LOGO", "BITMAP.NONE", "LINK.PIC", "LINK.NOPIC"});
    ShowPage();
    EXPECT_TRUE(LogContains("picture \"NO_SUCH_BMP\" not found"));
    EXPECT_TRUE(LogContains("picture GONE not found"));
    HWND withPicture = Child("SetupObjectLink", 0);
    HWND without = Child("SetupObjectLink", 1);
    ASSERT_NE(without, nullptr);
    // The text starts right of the picture: the link with a picture is wider than its text.
    EXPECT_GT(RectIn(page_, withPicture).right - RectIn(page_, withPicture).left,
              RectIn(page_, without).right - RectIn(page_, without).left);
    // Pressing with a missing clicked picture falls back to the off picture, no crash.
    SendMessageA(withPicture, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    UpdateWindow(page_);
    SendMessageA(withPicture, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
}

// Four sections of drawn shapes, painted through PaintShapes into a memory bitmap. The bitmap is
// filled grey first, so any unpainted pixel shows up.
TEST_F(DialogObjectsTest, GradientWithoutColoursRunsFromBlueToWhite) {
    WriteMedium("[GRADIENTRECT.HEAD]\nPOSITION = 0,0\nSIZE = 200,20\n"
                "[LINE.BAR]\nPOSITION = 0,30\nSIZE = 200,4\nCOLOR = 0,128,0\n"
                "[RECTANGLE.FRAME]\nPOSITION = 10,50\nSIZE = 100,40\nLINE_WIDTH = 3\nCOLOR = 255,0,0\n"
                "[GRADIENTRECT.RED]\nPOSITION = 0,100\nSIZE = 200,20\nSTART_COLOR = 255,0,0\nEND_COLOR = 0,0,0\n");
    Start();
    AddAll({"GRADIENTRECT.HEAD", "LINE.BAR", "RECTANGLE.FRAME", "GRADIENTRECT.RED"});
    // All four sections are shapes and none becomes a control.
    EXPECT_EQ(objects_->ShapeCount(), 4u);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 220, 140);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, 220, 140};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    objects_->PaintShapes(dc);
    const COLORREF left = GetPixel(dc, 0, 10);
    const COLORREF right = GetPixel(dc, 199, 10);
    // The gradient's ends are compared within 8 steps of pure blue and pure white, since the first
    // and last columns need not hit the colours exactly.
    EXPECT_LE(GetRValue(left), 8);
    EXPECT_LE(GetGValue(left), 8);
    EXPECT_GE(GetBValue(left), 247);
    EXPECT_GE(GetRValue(right), 247);
    EXPECT_GE(GetGValue(right), 247);
    EXPECT_GE(GetBValue(right), 247);
    // The line fills y 30 to 33, so y 31 lies inside it.
    EXPECT_EQ(GetPixel(dc, 100, 31), RGB(0, 128, 0));
    // The frame starts at x 10 with a 3-pixel side, so x 11 is red; x 60 lies inside the frame and
    // is left grey.
    EXPECT_EQ(GetPixel(dc, 11, 70), RGB(255, 0, 0));   // the 3-pixel side
    EXPECT_NE(GetPixel(dc, 60, 70), RGB(255, 0, 0));   // outline only
    // Own START_COLOR and END_COLOR: red at the left end, black at the right.
    EXPECT_GE(GetRValue(GetPixel(dc, 0, 110)), 247);
    EXPECT_LE(GetRValue(GetPixel(dc, 199, 110)), 8);
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

TEST_F(DialogObjectsTest, GradientFallsBackToTheEndColourWithoutTheSystemFunction) {
    setup::wizard::DRAWN_SHAPE shape;
    shape.kind = setup::wizard::ObjectKind::GradientRect;
    shape.size = {50, 10};
    // Without a bound gradient function, PaintDrawnShape fills the whole shape with its end
    // colour, white by default.
    CAPIFunction unbound;  // never bound: no gradient fill
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 60, 20);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    setup::wizard::PaintDrawnShape(dc, shape, unbound);
    EXPECT_EQ(GetPixel(dc, 0, 5), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 49, 5), RGB(255, 255, 255));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

// Every value that is no number is logged with its key and raw text, and the field keeps its
// default. LINE_WIDTH "thick" is read as 0, refused as out of range, and the width stays 1.
TEST_F(DialogObjectsTest, ShapeKeysThatAreNoNumbersAreLoggedAndKeepTheirDefaults) {
    WriteMedium("[LINE.WORDS]\nPOSITION = left,top\nSIZE = 10\nCOLOR = red\nLINE_WIDTH = thick\n"
                "[GRADIENTRECT.WORDS]\nPOSITION = 5,6\nSIZE = 10,10\nSTART_COLOR = 1,2\nEND_COLOR = white\n");
    Start();
    const CProfileSet& configure = global_->ConfigureSet();
    const setup::wizard::DRAWN_SHAPE line =
        setup::wizard::ReadDrawnShape(setup::wizard::ObjectKind::Line, "LINE.WORDS", configure);
    EXPECT_EQ(line.position.x, 0);
    EXPECT_EQ(line.size.cx, 0);
    EXPECT_EQ(line.color, RGB(0, 0, 0));
    EXPECT_EQ(line.lineWidth, 1);
    const setup::wizard::DRAWN_SHAPE gradient =
        setup::wizard::ReadDrawnShape(setup::wizard::ObjectKind::GradientRect, "GRADIENTRECT.WORDS", configure);
    // The valid POSITION 5,6 of the gradient is still taken.
    EXPECT_EQ(gradient.position.x, 5);
    EXPECT_EQ(gradient.startColor, setup::wizard::kDefaultGradientStart);
    EXPECT_EQ(gradient.endColor, setup::wizard::kDefaultGradientEnd);
    for (const char* line : {"Shape LINE.WORDS: POSITION = left,top is not x,y", "Shape LINE.WORDS: SIZE = 10 is not cx,cy",
                             "Shape LINE.WORDS: COLOR = red is not a colour (r,g,b)",
                             "Shape LINE.WORDS: LINE_WIDTH 0 out of range",
                             "Shape GRADIENTRECT.WORDS: START_COLOR = 1,2 is not a colour (r,g,b)",
                             "Shape GRADIENTRECT.WORDS: END_COLOR = white is not a colour (r,g,b)"}) {
        EXPECT_TRUE(LogContains(line)) << line;
    }
}

TEST_F(DialogObjectsTest, GroupBoxTitleIsCutBeforeAHalfDoubleByteCharacter) {
    // 258 single-byte characters, then the two bytes of one double-byte character of code page
    // 932, then more text.
    WriteMedium("[GROUP_BOX.JP]\nPOSITION = 10,10\nSIZE = 100,50\nNAME = " + std::string(258, 'G') + "\x82\xA0tail\n");
    Start();
    // Code page 932 is set just for the read and reset at once, before any check can stop the
    // test.
    setup::text::UseCodePage(932);
    const setup::wizard::DRAWN_SHAPE box =
        setup::wizard::ReadDrawnShape(setup::wizard::ObjectKind::GroupBox, "GROUP_BOX.JP", global_->ConfigureSet());
    setup::text::UseCodePage(0);
    // The name's length limit falls inside the two-byte character, so the cut comes before its
    // first byte rather than keeping half of it.
    EXPECT_EQ(box.name, std::string(258, 'G'));
}

TEST_F(DialogObjectsTest, BadInputIsLoggedAndNothingBreaks) {
    WriteMedium("[BUTTON.BAD]\nPOSITION = x,y\nSIZE = 99999999,12\nNAME = Bad\nFONT = FONT.HUGE\nCOLOR = red\n"
                "[FONT.HUGE]\nLF_FACENAME = NoSuchFaceAnywhereAtAllReallyLongerThanThirtyTwo\nLF_HEIGHT = 100000\n"
                "[STATIC.LONG]\nPOSITION = 600,10\nNAME = " + std::string(3000, 'W') + "\n"
                "[LINE.BAD]\nPOSITION = 1,2\nSIZE = -5,-5\nLINE_WIDTH = 100000\nCOLOR = 1\n"
                "[GROUP_BOX.T]\nPOSITION = 10,300\nSIZE = 200,100\nNAME = " + std::string(400, 'G') +
                "\nFONT = FONT.GONE\n"
                "[DEST_DIR.FIELD]\nPOSITION = 10,10\n"
                "[STATIC.SMALL]\nPOSITION = 10,420\nSIZE = 30,10\nNAME = A long text that will never fit\n"
                "[BUTTON.LOOP]\nBASE_ON = BUTTON.LOOP2\n[BUTTON.LOOP2]\nBASE_ON = BUTTON.LOOP\n");
    Start();
    // Without a factory, DEST_DIR.FIELD only logs that the destination field is not part of this
    // build.
    setup::wizard::SetDestinationFieldFactory(nullptr);
    AddAll({"BUTTON.BAD", "STATIC.LONG", "STATIC.SMALL", "LINE.BAD", "GROUP_BOX.T", "DEST_DIR.FIELD", "BUTTON.LOOP", "BUTTON.MISSING",
            "NOTHING.KNOWN", "GRADIENTRECT.MISSING"});
    ShowPage();
    // Forces a full repaint, so painting with the bad values runs too.
    RedrawWindow(page_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    EXPECT_TRUE(LogContains("POSITION is not x,y"));
    EXPECT_TRUE(LogContains("size 99999999,12 is out of range"));
    EXPECT_TRUE(LogContains("COLOR = red is not a colour"));
    EXPECT_TRUE(LogContains("out of range; the default size is used"));
    EXPECT_TRUE(LogContains("Shape LINE.BAD: size -5,-5 out of range"));
    EXPECT_TRUE(LogContains("LINE_WIDTH 100000 out of range"));
    EXPECT_TRUE(LogContains("font section FONT.GONE does not exist"));
    EXPECT_TRUE(LogContains("the destination field is not part of this build"));
    EXPECT_TRUE(LogContains("leads back to a section already read"));
    EXPECT_TRUE(LogContains("Object section BUTTON.MISSING does not exist"));
    EXPECT_TRUE(LogContains("NOTHING.KNOWN has no known kind"));
    EXPECT_TRUE(LogContains("Shape section GRADIENTRECT.MISSING does not exist"));
    // STATIC.SMALL's 30 by 10 is too small for its text; this is logged.
    EXPECT_TRUE(LogContains("Object STATIC.SMALL: its text needs"));
    // The text that runs past the page's right edge still gets a window.
    EXPECT_NE(Child("Static"), nullptr);
    // Clear removes every control, so no Button child is left.
    objects_->Clear();
    EXPECT_EQ(objects_->ControlCount(), 0u);
    EXPECT_EQ(Child("Button"), nullptr);
}

// A destination field from the factory is created on the page and destroyed with the objects.
class FakeField : public setup::wizard::DestinationField {
public:
    // live counts the fields that now have a window; the test reads it to see creation and
    // destruction.
    explicit FakeField(int& live) : live_(live) {}
    bool Create(HWND page, const setup::wizard::OBJECT_DATA& object) override {
        window_ = CreateWindowExA(0, "STATIC", object.section.c_str(), WS_CHILD | WS_VISIBLE, object.position.x,
                                  object.position.y, 100, 20, page, nullptr, nullptr, nullptr);
        ++live_;
        return window_ != nullptr;
    }
    void Destroy() override {
        // The comma runs DestroyWindow and the decrement only when a window exists, and window_ is
        // then reset. A Destroy from Clear followed by one from the destructor counts once.
        if (window_) DestroyWindow(window_), --live_;
        window_ = nullptr;
    }
    HWND Window() const override { return window_; }
    ~FakeField() override { Destroy(); }

private:
    int& live_;
    HWND window_ = nullptr;
};

TEST_F(DialogObjectsTest, DestinationFieldComesFromTheFactory) {
    // Two destination fields on one page: only the first is made, and the second is logged.
    WriteMedium("[DEST_DIR.FIELD]\nPOSITION = 10,10\n[DEST_DIR.SECOND]\nPOSITION = 10,50\n");
    Start();
    int live = 0;
    setup::wizard::SetDestinationFieldFactory(
        [&live](PageContext&) { return std::make_unique<FakeField>(live); });
    AddAll({"DEST_DIR.FIELD", "DEST_DIR.SECOND"});
    ShowPage();
    ASSERT_NE(objects_->Destination(), nullptr);
    EXPECT_EQ(TextOf(objects_->Destination()->Window()), "DEST_DIR.FIELD");
    // Only DEST_DIR.FIELD was created; DEST_DIR.SECOND never called the factory.
    EXPECT_EQ(live, 1);  // one per page
    EXPECT_TRUE(LogContains("only the first (DEST_DIR.FIELD) is shown"));
    EXPECT_TRUE(objects_->ToggleObject("DEST_DIR.FIELD"));
    // ToggleObject reaches the destination field too and hides its window.
    EXPECT_FALSE(IsWindowVisible(objects_->Destination()->Window()));
    objects_->Clear();
    EXPECT_EQ(live, 0);
    // The factory is reset so later tests start without it.
    setup::wizard::SetDestinationFieldFactory(nullptr);
}

TEST_F(DialogObjectsTest, ObjectsOutliveNoPage) {
    WriteMedium("[BUTTON.A]\nPOSITION = 10,10\nNAME = A\n[LINK.B]\nPOSITION = 10,50\nNAME = B\n"
                "[RESULTLIST.C]\nPOSITION = 10,100\n");
    Start();
    AddAll({"BUTTON.A", "LINK.B", "RESULTLIST.C"});
    ShowPage();
    // The page window and all its children are destroyed before the objects are.
    DestroyWindow(page_);  // the page goes first
    page_ = nullptr;
    // RefillResultLists, ToggleObject and Clear then run over objects whose windows are gone.
    objects_->RefillResultLists();
    EXPECT_FALSE(objects_->ToggleObject("BUTTON.NONE"));
    objects_->Clear();  // must not touch the dead windows
    EXPECT_EQ(objects_->ControlCount(), 0u);
}

// One page with an object of every kind, in the order of a page's OBJ_ keys.
TEST_F(DialogObjectsTest, EveryObjectKindOnOnePage) {
    WriteMedium(
        "[GRADIENTRECT.HEAD]\nPOSITION = 0,0\nSIZE = 640,60\n"
        "[STATIC.TITLE]\nPOSITION = 20,15\nNAME = Welcome to the printer software\nFONT = FONT.TITLE\n"
        "COLOR = 255,255,255\n"
        "[FONT.TITLE]\nLF_FACENAME = Tahoma\nLF_HEIGHT = -22\nLF_BOLD = 1\n"
        "[BITMAP.LOGO]\nPOSITION = 560,70\nNAME = LOGO\n"
        "[EDGE.UNDER]\nPOSITION = 0,62\nSIZE = 640,2\n"
        "[STATIC.BODY]\nPOSITION = 20,75\nSIZE = 380,50\nTEXT_ALIGN_CENTER = 1\nNAME = This page shows every "
        "object kind: texts, links, buttons, the language list, an edit field, an animation, a result list and "
        "drawn shapes.\n"
        "[LINK.MANUAL]\nPOSITION = 20,135\nNAME = Read the user manual\nSCRIPT = Opens the manual\n"
        "USE_BITMAP_ICON = 1\nOFF_BITMAP = KEYED\nON_BITMAP = LOGO\nTRANS_COLOR = 255,0,255\n"
        "CMD_TYPE = CT_OPEN_DLG\nCMD_PARAM1 = NORMAL.MANUAL\n"
        "[LINK.OLD]\nPOSITION = 20,175\nNAME = Unsupported tool (disabled look)\nENABLE = 0\n"
        "[LANG.LIST]\nPOSITION = 420,135\nSIZE = 120,200\nDATA_SECTION = LANG_LIST\n"
        "[GROUP_BOX.OPTIONS]\nPOSITION = 15,210\nSIZE = 390,170\nNAME = Licence\nBACK_COLOR = 192,192,192\n"
        "[EDIT.LICENCE]\nPOSITION = 25,230\nSIZE = 370,140\nTEXT_FILE = licence.txt\n"
        "[AVI.PRINTING]\nPOSITION = 430,200\nSIZE = 64,64\nAVI_FILE = printing.avi\n"
        "[RESULTLIST.ITEMS]\nPOSITION = 420,280\nSIZE = 200,100\n"
        "[RECTANGLE.FRAME]\nPOSITION = 415,275\nSIZE = 210,110\nLINE_WIDTH = 2\nCOLOR = 0,0,160\n"
        "[LINE.BAR]\nPOSITION = 0,395\nSIZE = 640,3\nCOLOR = 0,64,160\n"
        "[BUTTON.BACK]\nPOSITION = 420,420\nSIZE = 90,26\nNAME = < &Back\nCMD_TYPE = CT_DLG_BACK\n"
        "[BUTTON.NEXT]\nPOSITION = 520,420\nSIZE = 90,26\nNAME = &Next >\nCMD_TYPE = CT_DLG_NEXT\n"
        "DEFAULT_BUTTON = 1\nTOOLTIP = Goes on to the next page\n"
        "[BUTTON.FIT]\nPOSITION = 20,420\nNAME = Sized to its text\nCMD_TYPE = CT_DLG_NEXT\n",
        "[LANG_LIST]\n0X0009 = LANG_ENGLISH\n0X0007 = LANG_GERMAN\n"
        "[ITEM_INFO]\nDRIVER\nUTILITY\n[DRIVER]\nDISPLAY_NAME = Printer driver\nINST_CMD = " + Medium("tool.exe") +
            "\n[UTILITY]\nDISPLAY_NAME = Status monitor\nINST_CMD = " + Medium("tool.exe") + "\n");
    Write("tool.exe", "MZ");
    Write("printing.avi", SmallAvi(3));
    std::string licence;
    for (int i = 1; i <= 40; ++i) licence += "Licence paragraph " + std::to_string(i) + ": the software is licensed.\r\n";
    Write("licence.txt", licence);
    StartWithItems();
    // Every item is selected, so the result list shows both names.
    for (int i = 0; i < items_->GetCount(); ++i) items_->GetItem(i).selected = 1;
    AddAll({"GRADIENTRECT.HEAD", "STATIC.TITLE", "BITMAP.LOGO", "EDGE.UNDER", "STATIC.BODY", "LINK.MANUAL", "LINK.OLD",
            "LANG.LIST", "GROUP_BOX.OPTIONS", "EDIT.LICENCE", "AVI.PRINTING", "RESULTLIST.ITEMS", "RECTANGLE.FRAME",
            "LINE.BAR", "BUTTON.BACK", "BUTTON.NEXT", "BUTTON.FIT"});
    ShowPage();
    // Twelve sections become controls; GRADIENTRECT.HEAD, EDGE.UNDER, GROUP_BOX.OPTIONS,
    // RECTANGLE.FRAME and LINE.BAR are the five drawn shapes.
    EXPECT_EQ(objects_->ControlCount(), 12u);
    EXPECT_EQ(objects_->ShapeCount(), 5u);
    EXPECT_NE(Child(ANIMATE_CLASSA), nullptr);
    // The default button BUTTON.NEXT takes the first focus, though it is not the first control
    // added.
    EXPECT_EQ(objects_->FirstFocusControl(), objects_->DefaultButton());
    // SETUP_OBJECT_SHOT_MS keeps the page up so a screenshot can be taken from outside.
    if (const char* hold = std::getenv("SETUP_OBJECT_SHOT_MS")) Pump(static_cast<DWORD>(std::atoi(hold)));
}

}  // namespace

// A right-to-left page mirrors its fields; the licence field also reads right to left, so the
// Latin words and marks of a Hebrew text stay in place.
TEST_F(DialogObjectsTest, EditFieldOnARightToLeftPageReadsRightToLeft) {
    WriteMedium("[EDIT.LICENCE]\nPOSITION = 20,20\nSIZE = 300,100\nTEXT_FILE = licence.txt\n");
    Write("licence.txt", "Licence (v1).\n");
    for (bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        // The page's extended style is set before Start, so the page is made mirrored or not.
        pageExStyle_ = rightToLeft ? WS_EX_LAYOUTRTL : 0;
        Start();
        AddAll({"EDIT.LICENCE"});
        ShowPage();
        HWND edit = Child("Edit");
        ASSERT_NE(edit, nullptr);
        // Both the layout bit and the right-to-left reading bit follow the page.
        const LONG exStyle = GetWindowLongA(edit, GWL_EXSTYLE);
        EXPECT_EQ(rightToLeft, (exStyle & WS_EX_LAYOUTRTL) != 0);  // mirrored with its page
        EXPECT_EQ(rightToLeft, (exStyle & WS_EX_RTLREADING) != 0);
        // The mirroring already puts text at the right and the scroll bar at the left; the old
        // alignment bits would flip them back.
        EXPECT_EQ(0, exStyle & (WS_EX_RIGHT | WS_EX_LEFTSCROLLBAR));
        // The objects and the page are removed so the next round starts from a new page.
        objects_->Clear();
        DestroyWindow(page_);
        page_ = nullptr;
    }
}

namespace {

// The dark (text) pixels of the band around y = `top`, as offsets from the leftmost one.
std::vector<std::pair<int, int>> InkAround(HDC dc, int width, int top) {
    // Collects dark pixels, below 100 in each channel, from y = top - 8 to top + 7. The x values
    // are then taken relative to the leftmost one, so two bands compare by shape alone, wherever
    // they stand.
    std::vector<std::pair<int, int>> ink;
    int first = width;
    for (int y = top - 8; y < top + 8; ++y)
        for (int x = 0; x < width; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            if (GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100) {
                ink.emplace_back(x, y);
                first = std::min(first, x);
            }
        }
    for (auto& point : ink) point.first -= first;
    return ink;
}

}  // namespace

// On a mirrored page the group box title reads right to left: "?ab" shows as "ab?" would on a
// left-to-right page (a Hebrew question keeps its mark at its end, the left).
TEST_F(DialogObjectsTest, GroupBoxTitleOnARightToLeftPageReadsRightToLeft) {
    // GROUP_BOX.Q is painted mirrored and GROUP_BOX.R plainly. If the mirrored title reads right
    // to left, "?ab" shows the same ink as "ab?" does left to right.
    WriteMedium("[GROUP_BOX.Q]\nPOSITION = 20,30\nSIZE = 160,60\nNAME = ?ab\n"
                "[GROUP_BOX.R]\nPOSITION = 20,30\nSIZE = 160,60\nNAME = ab?\n");
    constexpr int kWidth = 200, kHeight = 100;
    // Paints one section's shapes on a white memory bitmap and returns the ink of its title band
    // and the x of its leftmost dark pixel.
    auto paint = [&](const char* section, bool mirrored) {
        Start();
        AddAll({section});
        HDC screen = GetDC(nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HBITMAP bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
        ReleaseDC(nullptr, screen);
        HGDIOBJ old = SelectObject(dc, bitmap);
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        // The DC is mirrored only while painting. It is back in plain layout before the pixels are
        // read, so GetPixel uses unmirrored coordinates.
        if (mirrored) SetLayout(dc, LAYOUT_RTL);
        objects_->PaintShapes(dc);
        SetLayout(dc, 0);
        auto ink = InkAround(dc, kWidth, 30);
        int firstInk = kWidth;
        // The same band as InkAround(dc, kWidth, 30): y from 22 to 37.
        for (int y = 22; y < 38; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const COLORREF c = GetPixel(dc, x, y);
                if (GetRValue(c) < 100 && GetGValue(c) < 100 && GetBValue(c) < 100) firstInk = std::min(firstInk, x);
            }
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        return std::make_pair(ink, firstInk);
    };
    const auto rtl = paint("GROUP_BOX.Q", true);
    const auto ltr = paint("GROUP_BOX.R", false);
    ASSERT_FALSE(ltr.first.empty());
    // Same ink pattern relative to the leftmost pixel, so both titles show the same glyph order.
    EXPECT_EQ(rtl.first, ltr.first);
    EXPECT_LT(ltr.second, kWidth / 2);  // the title starts at the left of a left-to-right page
    EXPECT_GT(rtl.second, kWidth / 2);  // and near the right edge of a mirrored one
}
