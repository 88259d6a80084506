// The printer search of the network pages as a person meets it: a page in a real window starts
// the search, its search window plays a clip over it while the stand-in modules are asked on a
// worker thread, and message 2038 hands the page back.
#include "pages/network/printer_search.h"

#include "common/window_messages.h"
#include "network/net_printer.h"
#include "pages/copy/page_fixture.h"
#include "pages/network/network_pages_ids.h"
#include "pages/network/search_window.h"
#include "wizard/wizard_ids.h"

#include <commctrl.h>

#include <cstdint>

using namespace page_test;
using setup::network_pages::CPrinterSearch;

namespace {

constexpr const char* kPage = "NORMAL.SEARCH_PAGE";
// TinyClip's bar is 12 pixels wide and moves 12 per frame, so the 4 frames cover exactly the
// 48-pixel width: the last frame's bar spans x = 36 to 47.
constexpr int kClipWidth = 48;
constexpr int kClipHeight = 32;
constexpr int kClipFrames = 4;

// The search page and its search window (a clip with a position), and the search windows of
// the clip cases: the clip centred, the clip key only in the base section, no clip key, a
// clip section without NAME, a clip file that does not exist, a file that is no clip.
const char* const kConfigure =
    "[NORMAL.SEARCH_PAGE]\nDLG_RECT = 0,0,640,420\nNUM_OF_OBJ = 0\nFIXED_NEXT = NEXT.SEARCH\n"
    "SEARCH_DLG = SEARCH_AVI.SEARCHING\n"
    "[NEXT.SEARCH]\nPOSITION = 520,370\nSIZE = 100,26\nNAME = Next\nCMD_TYPE = CT_OPEN_DLG\nCMD_PARAM1 = FINISH.END\n"
    "[NORMAL.NO_SEARCH_KEY]\nDLG_RECT = 0,0,640,420\nNUM_OF_OBJ = 0\nFIXED_NEXT = NEXT.SEARCH\n"
    "[NORMAL.MISSING_SEARCH_SECTION]\nBASE_ON = NORMAL.SEARCH_PAGE\nSEARCH_DLG = SEARCH_AVI.NOT_THERE\n"
    "[NORMAL.SEARCH_WITHOUT_OBJECTS]\nBASE_ON = NORMAL.SEARCH_PAGE\nSEARCH_DLG = SEARCH_AVI.NO_OBJECTS\n"
    "[SEARCH_AVI.NO_OBJECTS]\nDLG_RECT = 0,0,400,200\nSEARCH_AVI = AVI.PLACED\n"
    "[SEARCH_AVI.SEARCHING]\nDLG_RECT = 0,0,400,200\nNUM_OF_OBJ = 1\nOBJ_0 = STATIC.SEARCH_TEXT\n"
    "SEARCH_AVI = AVI.PLACED\n"
    "[STATIC.SEARCH_TEXT]\nPOSITION = 20,20\nSIZE = 360,20\nNAME = Searching for printers ...\n"
    "[AVI.PLACED]\nNAME = search.avi\nPOSITION = 30,60\n"
    "[SEARCH_AVI.CENTRED]\nDLG_RECT = 0,0,400,200\nNUM_OF_OBJ = 0\nSEARCH_AVI = AVI.CENTRED\n"
    "[AVI.CENTRED]\nNAME = search.avi\n"
    "[SEARCH_AVI.FROM_BASE]\nBASE_ON = SEARCH_AVI.SEARCHING\n"
    "[SEARCH_AVI.NO_CLIP]\nDLG_RECT = 0,0,400,200\nNUM_OF_OBJ = 0\n"
    "[SEARCH_AVI.NO_NAME]\nDLG_RECT = 0,0,400,200\nNUM_OF_OBJ = 0\nSEARCH_AVI = AVI.NO_NAME\n"
    "[AVI.NO_NAME]\nPOSITION = 30,60\n"
    "[SEARCH_AVI.MISSING_FILE]\nDLG_RECT = 0,0,400,200\nNUM_OF_OBJ = 0\nSEARCH_AVI = AVI.MISSING_FILE\n"
    "[AVI.MISSING_FILE]\nNAME = gone.avi\nPOSITION = 30,60\n"
    "[SEARCH_AVI.NOT_A_CLIP]\nDLG_RECT = 0,0,400,200\nNUM_OF_OBJ = 0\nSEARCH_AVI = AVI.NOT_A_CLIP\n"
    "[AVI.NOT_A_CLIP]\nNAME = not_a_clip.avi\n";

// One printer of the model on USB; nothing on the network.
const char* const kUsbPrinter =
    "[USB]\nAvailable=1\nCount=1\n"
    "[USB.0]\nMFG=PageTestMaker\nMDL=FS-1\nVIDPID=VID_0482&PID_0001\nPort=USB001\n";

// Writes the low byte first; e.g. 0x1234 with two bytes gives 0x34 then 0x12.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int n = 0; n < bytes; ++n) out.push_back(static_cast<char>((value >> (8 * n)) & 0xFF));
}
void Put32(std::string& out, std::uint32_t value) { PutLe(out, value, 4); }
void Put16(std::string& out, std::uint32_t value) { PutLe(out, value, 2); }
// A RIFF chunk: exactly four id characters, the body's size as a little-endian 32-bit number, the
// body, and a pad byte after an odd-sized body, which the size does not count.
std::string Chunk(const char* id, const std::string& body) {
    std::string out(id, 4);
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out += body;
    if (body.size() % 2) out.push_back('\0');
    return out;
}
// A LIST chunk's body starts with its four-character type, so its size includes the type.
std::string List(const char* type, const std::string& body) { return Chunk("LIST", std::string(type, 4) + body); }

// An uncompressed 8-bit clip: a bar moving across a white field, one step per frame.
std::string TinyClip() {
    // 48 × 32 = 1536 bytes: one byte per pixel, and 48-byte rows already end on a four-byte
    // boundary, so rows need no padding.
    const std::uint32_t frameBytes = kClipWidth * kClipHeight;
    std::string avih;
    for (std::uint32_t v : {100000u, frameBytes * 10, 0u, 0x10u /* AVIF_HASINDEX */, std::uint32_t(kClipFrames), 0u, 1u,
                            frameBytes, std::uint32_t(kClipWidth), std::uint32_t(kClipHeight), 0u, 0u, 0u, 0u})
        Put32(avih, v);
    // The stream header begins with two four-character codes, followed by its numeric fields.
    std::string strh = "vidsDIB ";
    Put32(strh, 0);  // flags
    Put16(strh, 0);  // priority
    Put16(strh, 0);  // language
    for (std::uint32_t v : {0u, 1u, 10u, 0u, std::uint32_t(kClipFrames), frameBytes, 0xFFFFFFFFu, 0u}) Put32(strh, v);
    for (std::uint32_t v : {0u, 0u, std::uint32_t(kClipWidth), std::uint32_t(kClipHeight)}) Put16(strh, v);
    // A bitmap information header of the clip's size and depth, followed by its 256 palette
    // entries.
    std::string strf;
    for (std::uint32_t v : {40u, std::uint32_t(kClipWidth), std::uint32_t(kClipHeight)}) Put32(strf, v);
    Put16(strf, 1);
    Put16(strf, 8);
    for (std::uint32_t v : {0u /* BI_RGB */, frameBytes, 0u, 0u, 256u, 0u}) Put32(strf, v);
    for (int n = 0; n < 256; ++n) Put32(strf, n == 0 ? 0x00FFFFFF : (n == 1 ? 0x000060C0 : 0x00000000));
    std::string movi;
    std::string index;
    for (int frame = 0; frame < kClipFrames; ++frame) {
        // Every pixel starts as palette entry 0; rows 4 to 27 of columns frame × 12 to frame × 12
        // + 11 become entry 1, e.g. x = 24 to 35 in frame 2.
        std::string pixels(frameBytes, '\0');
        for (int y = 4; y < kClipHeight - 4; ++y)
            for (int x = 0; x < 12; ++x) pixels[y * kClipWidth + frame * 12 + x] = 1;
        // One index entry per frame: chunk id, key-frame flag, offset and size.
        index += "00db";
        Put32(index, 0x10);  // AVIIF_KEYFRAME
        // Offsets count from the movi list's type tag: the first frame sits at 4, each later one 8
        // + 1536 = 1544 bytes after the one before, e.g. the second at 1548.
        Put32(index, static_cast<std::uint32_t>(4 + movi.size()));
        Put32(index, frameBytes);
        movi += Chunk("00db", pixels);
    }
    // hdrl holds the main header and one stream list; the RIFF body is the AVI type, then hdrl,
    // movi and idx1 in that order.
    const std::string hdrl = List("hdrl", Chunk("avih", avih) + List("strl", Chunk("strh", strh) + Chunk("strf", strf)));
    return Chunk("RIFF", "AVI " + hdrl + List("movi", movi) + Chunk("idx1", index));
}

// A page of the network kind's shape: the search embedded, its list filled on 2038.
class SearchPage : public CMyDialog {
public:
    explicit SearchPage(PageContext& context) : CMyDialog(IDD_PAGE_NORMAL, context), search(context) {}

    HWND Next() const { return GetDlgItem(Window(), IDC_FIXED_NEXT); }

    CPrinterSearch search;
    // Pushed only after Finish has run, so a grown vector means the page has fully handled that
    // message.
    std::vector<WPARAM> finished;  // wParam of every 2038
    std::vector<bool> searchWindowShownAt2038;

protected:
    // On the finish message the search window's visibility is recorded before Finish, which hides
    // it; every other message goes to CMyDialog.
    INT_PTR PageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override {
        if (message != setup::messages::kSearchFinished) return CMyDialog::PageMessage(message, wParam, lParam, handled);
        handled = true;
        HWND searchWindow = search.Window().Window();
        searchWindowShownAt2038.push_back(searchWindow != nullptr && IsWindowVisible(searchWindow));
        search.Finish(*this);
        finished.push_back(wParam);
        return TRUE;
    }
};

class PrinterSearchTest : public PageTest {
protected:
    void TearDown() override {
        // The pages wait for their searches, which use the network object.
        pages_.clear();
        network_.reset();
        PageTest::TearDown();
    }

    void StartWithNetwork(const std::string& options = {}) {
        const std::string standins = StandinDir();
        WriteMedium(kConfigure,
                    "SETIP_DLL = " + standins + "\\Setip.dll\nNETWORKMAN_DLL = " + standins + "\\KxNetMan.dll\n",
                    options);
        Write("search.avi", TinyClip());
        // Starts like a RIFF file but holds no clip, for the NOT_A_CLIP case.
        Write("not_a_clip.avi", "RIFF, but not really");
        Start();
        ASSERT_NE(global_, nullptr);
        // Built after Start because it needs global_; the pages then find it through the context.
        network_ = std::make_unique<CMyNetPrinter>(*global_);
        context_->network = network_.get();
    }

    bool Finished(SearchPage& page, std::size_t count) {
        // Pumps until the page has handled count finish messages; false if PumpUntil gives up
        // first.
        return PumpUntil([&] { return page.finished.size() >= count; });
    }
    static bool Visible(HWND window) { return window != nullptr && IsWindowVisible(window); }
    static RECT RectIn(HWND window, HWND parent) {
        RECT r{};
        GetWindowRect(window, &r);
        // The RECT's two corners are mapped as two POINTs from screen coordinates into the
        // parent's client area.
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }

    std::unique_ptr<CMyNetPrinter> network_;
};

TEST_F(PrinterSearchTest, TheWindowPlaysOverTheDisabledPageUntil2038ReportsTheUsbPrinter) {
    WriteSim(kUsbPrinter);
    StartWithNetwork();
    SearchPage& page = Open<SearchPage>(kPage);
    page.Enter({});

    // Twice: the first search makes the search window, the second reads its description again.
    HWND firstSearchWindow = nullptr;
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // The default Start disables the whole page and its Next button.
        ASSERT_TRUE(page.search.Start(page));
        CSearchWindow& searchWindow = page.search.Window();
        // Nothing of the search reaches the page before its messages are handled.
        EXPECT_FALSE(IsWindowEnabled(page.Window()));
        EXPECT_FALSE(IsWindowEnabled(page.Next()));
        ASSERT_NE(searchWindow.Window(), nullptr);
        EXPECT_EQ(GetParent(searchWindow.Window()), page.Window());
        EXPECT_TRUE(Visible(searchWindow.Window()));
        EXPECT_TRUE(Visible(searchWindow.Animation()));
        if (round == 1) {
            firstSearchWindow = searchWindow.Window();
            Screenshot("search_window");
        } else {
            // The second search keeps the same window instead of making another.
            EXPECT_EQ(searchWindow.Window(), firstSearchWindow);
        }

        ASSERT_TRUE(Finished(page, round));
        // 1 here, with one printer in FoundList; the remote-install case gets 0 with an empty
        // list.
        EXPECT_EQ(page.finished.back(), 1u);
        // Still shown when the message arrived, hidden once Finish ran.
        EXPECT_TRUE(page.searchWindowShownAt2038.back());
        EXPECT_FALSE(IsWindowVisible(searchWindow.Window()));
        EXPECT_TRUE(IsWindowEnabled(page.Window()));
        EXPECT_FALSE(page.search.Running());
        ASSERT_EQ(network_->FoundList().size(), 1u);
        const FOUND_PRINTER& found = network_->FoundList()[0];
        // The name joins the simulated device's MFG and MDL with a space; the address is its Port.
        EXPECT_STREQ(found.name, "PageTestMaker FS-1");
        EXPECT_STREQ(found.address, "USB001");
        EXPECT_EQ(found.isNetwork, 0);
    }
    EXPECT_EQ(page.finished.size(), 2u);
}

TEST_F(PrinterSearchTest, TheSetIpPageKeepsItsNextButtonDuringTheSearch) {
    WriteSim(kUsbPrinter);
    StartWithNetwork();
    SearchPage& page = Open<SearchPage>(kPage);
    page.Enter({});
    ASSERT_TRUE(IsWindowEnabled(page.Next()));

    // kKeep leaves Next enabled while the page itself is still disabled.
    ASSERT_TRUE(page.search.Start(page, CPrinterSearch::NextButton::kKeep));
    EXPECT_TRUE(IsWindowEnabled(page.Next()));
    EXPECT_FALSE(IsWindowEnabled(page.Window()));
    ASSERT_TRUE(Finished(page, 1));
    EXPECT_TRUE(IsWindowEnabled(page.Window()));
}

TEST_F(PrinterSearchTest, APageWithoutALoadableSearchWindowSearchesOnItsOwnThreadAndStillGets2038) {
    // No SEARCH_DLG key, a SEARCH_DLG naming an absent section, and a section without NUM_OF_OBJ.
    const struct {
        const char* page;
        const char* searchSection;  // what its SEARCH_DLG names
    } cases[] = {
        {"NORMAL.NO_SEARCH_KEY", ""},
        {"NORMAL.MISSING_SEARCH_SECTION", "SEARCH_AVI.NOT_THERE"},
        {"NORMAL.SEARCH_WITHOUT_OBJECTS", "SEARCH_AVI.NO_OBJECTS"},
    };
    WriteSim(kUsbPrinter);
    StartWithNetwork();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        SearchPage& page = Open<SearchPage>(c.page);
        page.Enter({});

        ASSERT_TRUE(page.search.Start(page));
        // Searched before Start returned: the message is already queued, no thread runs.
        MSG queued{};
        // PM_NOREMOVE leaves the message queued, so Finished still handles it below.
        EXPECT_TRUE(PeekMessageA(&queued, page.Window(), setup::messages::kSearchFinished,
                                 setup::messages::kSearchFinished, PM_NOREMOVE));
        EXPECT_FALSE(page.search.Running());
        EXPECT_EQ(page.search.Window().Window(), nullptr);
        // Without a search window the page stays enabled, though Next is still disabled.
        EXPECT_TRUE(IsWindowEnabled(page.Window()));
        EXPECT_FALSE(IsWindowEnabled(page.Next()));

        ASSERT_TRUE(Finished(page, 1));
        EXPECT_EQ(page.finished.back(), 1u);
        EXPECT_EQ(network_->FoundList().size(), 1u);
        // For the page without the key the brackets are empty, since searchSection is "".
        EXPECT_TRUE(Logged(std::string("Printer search of [") + c.page + "]: search window [" + c.searchSection +
                           "] not loaded"));
    }
}

TEST_F(PrinterSearchTest, InRemoteInstallModeNoLocalPrinterIsListed) {
    WriteSim(kUsbPrinter);
    StartWithNetwork();
    // A USB printer is still simulated, so an empty list shows the mode itself keeps local
    // printers out.
    global_->SetRemoteInstallMode(true);
    SearchPage& page = Open<SearchPage>(kPage);
    page.Enter({});

    ASSERT_TRUE(page.search.Start(page));
    ASSERT_TRUE(Finished(page, 1));
    EXPECT_EQ(page.finished.back(), 0u);
    EXPECT_TRUE(network_->FoundList().empty());
    EXPECT_TRUE(IsWindowEnabled(page.Window()));
}

TEST_F(PrinterSearchTest, WithoutTheNetworkObjectNothingStarts) {
    StartWithNetwork();
    // Cleared after Start, so the page is built with no network object.
    context_->network = nullptr;
    SearchPage& page = Open<SearchPage>(kPage);
    page.Enter({});

    // Start fails, no finish message is ever delivered, and the page is never disabled.
    EXPECT_FALSE(page.search.Start(page));
    Pump();
    EXPECT_TRUE(page.finished.empty());
    EXPECT_TRUE(IsWindowEnabled(page.Window()));
}

// The search window on its own, for each way its description gives (or fails to give) a clip.
TEST_F(PrinterSearchTest, TheSearchWindowPlaysTheClipItsDescriptionNames) {
    const struct {
        const char* section;
        bool animated;
        // Centred only where the clip section has no POSITION; FROM_BASE gets AVI.PLACED, and so
        // 30,60, through its base.
        bool centred;         // else at 30,60
        const char* logged;   // a log line the case must write, or null
    } cases[] = {
        {"SEARCH_AVI.SEARCHING", true, false, nullptr},
        {"SEARCH_AVI.CENTRED", true, true, nullptr},
        {"SEARCH_AVI.FROM_BASE", true, false, nullptr},
        {"SEARCH_AVI.NO_CLIP", false, false, nullptr},
        {"SEARCH_AVI.NO_NAME", false, false, nullptr},
        {"SEARCH_AVI.MISSING_FILE", false, false, "animation gone.avi cannot be opened"},
        {"SEARCH_AVI.NOT_A_CLIP", false, false, "animation not_a_clip.avi cannot be opened"},
    };
    StartWithNetwork();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section);
        CSearchWindow& window = Open<CSearchWindow>(c.section);
        ASSERT_NE(window.Window(), nullptr);
        RECT client{};
        GetClientRect(window.Window(), &client);
        // The client area is the 400 × 200 of DLG_RECT.
        EXPECT_EQ(client.right, 400);
        EXPECT_EQ(client.bottom, 200);
        HWND animation = window.Animation();
        EXPECT_EQ(animation == nullptr, !c.animated);
        // The animation control, when there is one, carries IDC_SEARCH_ANIMATION; when there is
        // none both sides are null.
        EXPECT_EQ(GetDlgItem(window.Window(), IDC_SEARCH_ANIMATION), animation);
        if (c.logged) {
            EXPECT_TRUE(Logged(std::string("Search window [") + c.section + "]: " + c.logged));
        }
        if (!c.animated) continue;

        EXPECT_TRUE(IsWindowVisible(animation));
        EXPECT_TRUE(GetWindowLongPtrA(animation, GWL_STYLE) & ACS_TRANSPARENT);
        // The control took the clip's size.
        const RECT placed = RectIn(animation, window.Window());
        EXPECT_EQ(placed.right - placed.left, kClipWidth);
        EXPECT_EQ(placed.bottom - placed.top, kClipHeight);
        if (c.centred) {
            // (400 − 48) / 2 = 176 across and (200 − 32) / 2 = 84 down.
            EXPECT_EQ(placed.left, (400 - kClipWidth) / 2);
            EXPECT_EQ(placed.top, (200 - kClipHeight) / 2);
        } else {
            EXPECT_EQ(placed.left, 30);
            EXPECT_EQ(placed.top, 60);
        }

        // Reading the description again makes a new control and hides the window.
        window.Reload();
        EXPECT_FALSE(IsWindowVisible(window.Window()));
        ASSERT_NE(window.Animation(), nullptr);
        EXPECT_EQ(GetDlgItem(window.Window(), IDC_SEARCH_ANIMATION), window.Animation());
    }
}

}  // namespace
