// The message box as a person meets it: a real dialog over a real owner window, shown from a
// thread of its own while the test finds it, reads it and presses its buttons.
#include "wizard/message_box.h"

#include "environment/profile_set.h"
#include "support/failure_screenshot.h"
#include "support/file_text.h"
#include "support/scratch_folder.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstring>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace setup::wizard;

namespace {

constexpr UINT kEndBox = WM_APP;       // lParam: the result to end the open box with
constexpr UINT kMarker = WM_APP + 1;   // sets the run's marker event
constexpr const char* kOwnerClass = "MessageBoxTestOwner";

struct OwnerState {
    CMyMessageBox* box = nullptr;
    HANDLE marker = nullptr;
};

LRESULT CALLBACK OwnerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<OwnerState*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (state && message == kEndBox) {
        state->box->End(static_cast<int>(lParam));
        return 0;
    }
    if (state && message == kMarker) {
        SetEvent(state->marker);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

void RegisterOwnerClass() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = kOwnerClass;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassA(&wc);  // a second registration fails harmlessly
}

// One box on a thread of its own, over an owner window of that thread.
class BoxRun {
public:
    // onThread runs first on the box's thread (hooks that must see the box being made).
    BoxRun(MESSAGE_BOX_SETTINGS settings, std::string text, std::string caption, unsigned long style,
           std::function<void()> onThread = {})
        : marker_(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {
        state_.marker = marker_;
        thread_ = std::thread([this, settings = std::move(settings), text, caption, style, onThread] {
            threadId_ = GetCurrentThreadId();
            if (onThread) onThread();
            RegisterOwnerClass();
            HWND owner = CreateWindowA(kOwnerClass, "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 640, 480,
                                       nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
            CMyMessageBox box(owner, settings);
            state_.box = &box;
            SetWindowLongPtrA(owner, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state_));
            owner_ = owner;
            started_ = true;
            result_ = box.SetMessage(text, caption, style) ? box.ShowMessage() : 0;
            SetWindowLongPtrA(owner, GWLP_USERDATA, 0);
            DestroyWindow(owner);
        });
    }
    ~BoxRun() {
        // A box a failed test left open goes: unlocked, then closed by its page.
        if (HWND box = FindBox(0)) SendMessageA(box, setup::messages::kLockMessageBox, 1, 0);
        if (owner_) PostMessageA(owner_, kEndBox, 0, 2);
        if (thread_.joinable()) thread_.join();
        CloseHandle(marker_);
    }

    // The open box of the run's thread, waiting up to timeoutMs for it.
    HWND FindBox(DWORD timeoutMs = test_support::kPatientMs) const {
        const DWORD start = GetTickCount();
        for (;;) {
            HWND found = nullptr;
            if (started_) {
                EnumThreadWindows(
                    threadId_,
                    [](HWND window, LPARAM out) -> BOOL {
                        char name[16] = {};
                        GetClassNameA(window, name, sizeof name);
                        if (std::string(name) != "#32770" || !IsWindowVisible(window)) return TRUE;
                        *reinterpret_cast<HWND*>(out) = window;
                        return FALSE;
                    },
                    reinterpret_cast<LPARAM>(&found));
            }
            if (found) return Settled(found);
            if (GetTickCount() - start >= timeoutMs) return nullptr;
            Sleep(20);
        }
    }

    // The window manager confirms a new window's size and place a while after it is shown, and
    // until then the window reads back the size it had before its layout: the box once its frame
    // and buttons have stayed the same for a moment.
    static HWND Settled(HWND box) {
        auto geometry = [box] {
            std::array<RECT, 3> rects{};
            GetWindowRect(box, &rects[0]);
            GetWindowRect(GetDlgItem(box, kBoxFirstButtonId), &rects[1]);
            GetWindowRect(GetDlgItem(box, kBoxSecondButtonId), &rects[2]);
            return rects;
        };
        auto last = geometry();
        int same = 0;
        test_support::WaitUntil([&] {
            const auto now = geometry();
            same = std::memcmp(&now, &last, sizeof now) == 0 ? same + 1 : 0;
            last = now;
            return same >= 6;
        }, test_support::kPatientMs, 50);
        return box;
    }

    // The box's answer; waits for the thread.
    int Result() {
        thread_.join();
        return result_;
    }
    bool Finished(DWORD timeoutMs) const {
        const DWORD start = GetTickCount();
        while (result_ == -1 && GetTickCount() - start < timeoutMs) Sleep(20);
        return result_ != -1;
    }

    // Waits until the run's thread has handled everything posted to it before this call,
    // including what that work posted in turn.
    bool Settle() {
        for (int round = 0; round < 2; ++round) {
            PostMessageA(owner_, kMarker, 0, 0);
            if (WaitForSingleObject(marker_, 5000) != WAIT_OBJECT_0) return false;
        }
        return true;
    }

    HWND Owner() const { return owner_; }

private:
    HANDLE marker_;
    OwnerState state_;
    std::thread thread_;
    std::atomic<DWORD> threadId_{0};
    std::atomic<HWND> owner_{nullptr};
    std::atomic<bool> started_{false};
    std::atomic<int> result_{-1};
};

std::string TextOf(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

int WidthOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r.right - r.left;
}

int HeightOf(HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    return r.bottom - r.top;
}

void Click(HWND box, int id) { PostMessageA(GetDlgItem(box, id), BM_CLICK, 0, 0); }

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.Created());
        const std::string file = folder_.File("Lang_GR.str");
        test_support::WriteBytes(file,
                                 "[MESSAGES]\r\n"
                                 "BUTTON.YES = &Ja\r\n"
                                 "BUTTON.NO = &Nein\r\n"
                                 "BUTTON.RESUME = Fortsetzen\r\n"
                                 "BUTTON.EXIT = Beenden\r\n"
                                 "BUTTON.CANCEL =\r\n");
        ASSERT_TRUE(strings_.Open(file.c_str(), file.c_str(), file.c_str(), true));
    }

    MESSAGE_BOX_SETTINGS Settings(bool rightAlign = false) const {
        MESSAGE_BOX_SETTINGS s;
        s.strings = &strings_;
        s.programName = "Printer Installer";
        s.rightAlign = rightAlign;
        return s;
    }

    test_support::ScratchFolder folder_{"message-box"};
    CProfileSet strings_;
};

}  // namespace

TEST_F(MessageBoxTest, ButtonsIconAndCaptionFollowTheStyle) {
    struct Case {
        unsigned long style;
        LPCSTR icon;
        bool twoButtons;
        std::string first, second;  // the string file's captions or the template's
        int button;                 // pressed
        int result;
    } cases[] = {
        {0x24, IDI_QUESTION, true, "&Ja", "&Nein", kBoxFirstButtonId, 1},
        {0x24, IDI_QUESTION, true, "&Ja", "&Nein", kBoxSecondButtonId, 2},
        {0x36, IDI_EXCLAMATION, true, "Fortsetzen", "Beenden", kBoxSecondButtonId, 2},
        // BUTTON.OK is missing and BUTTON.CANCEL empty: the template's captions stay.
        {0x31, IDI_EXCLAMATION, true, "OK", "Cancel", kBoxFirstButtonId, 1},
        {0x10, IDI_HAND, false, "OK", "", kBoxFirstButtonId, 1},
        {0x00, IDI_ASTERISK, false, "OK", "", kBoxFirstButtonId, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style 0x" << std::hex << c.style << " button " << std::dec << c.button);
        BoxRun run(Settings(), "Do you want to cancel the setup?", "", c.style);
        HWND box = run.FindBox();
        ASSERT_NE(nullptr, box);
        EXPECT_EQ("Printer Installer", TextOf(box));
        EXPECT_EQ(c.first, TextOf(GetDlgItem(box, kBoxFirstButtonId)));
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(box, kBoxFirstButtonId)));
        EXPECT_EQ(c.twoButtons, IsWindowVisible(GetDlgItem(box, kBoxSecondButtonId)) != FALSE);
        if (c.twoButtons) {
            EXPECT_EQ(c.second, TextOf(GetDlgItem(box, kBoxSecondButtonId)));
        }
        EXPECT_EQ(LoadIconA(nullptr, c.icon),
                  reinterpret_cast<HICON>(SendDlgItemMessageA(box, kBoxIconId, STM_GETICON, 0, 0)));
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(box, kBoxTextId)));
        Click(box, c.button);
        EXPECT_EQ(c.result, run.Result());
    }
}

TEST_F(MessageBoxTest, CloseBoxAnswersWithTheSecondButtonOrTheOnlyOne) {
    const std::pair<unsigned long, int> cases[] = {{0x24, 2}, {0x31, 2}, {0x00, 1}};
    for (const auto& [style, result] : cases) {
        SCOPED_TRACE(style);
        BoxRun run(Settings(), "Text", "Own caption", style);
        HWND box = run.FindBox();
        ASSERT_NE(nullptr, box);
        EXPECT_EQ("Own caption", TextOf(box));
        PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0);
        EXPECT_EQ(result, run.Result());
    }
}

TEST_F(MessageBoxTest, SizeFollowsTheText) {
    int shortHeight = 0;
    {
        BoxRun run(Settings(), "Hi", "", 0x24);
        HWND box = run.FindBox();
        ASSERT_NE(nullptr, box);
        // The least width, rounded up to whole dialog units.
        EXPECT_GE(WidthOf(box), 300);
        EXPECT_LE(WidthOf(box), 304);
        shortHeight = HeightOf(box);
        EXPECT_GE(shortHeight, 100);
        // The pair of buttons is centred and stands below the text.
        RECT first{}, second{}, client{};
        GetWindowRect(GetDlgItem(box, kBoxFirstButtonId), &first);
        GetWindowRect(GetDlgItem(box, kBoxSecondButtonId), &second);
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&first), 2);
        MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&second), 2);
        GetClientRect(box, &client);
        EXPECT_EQ(first.right + 10, second.left);
        EXPECT_LE(std::abs(first.left - (client.right - second.right)), 1);
        EXPECT_EQ(client.bottom - 10, first.bottom);
        Click(box, kBoxFirstButtonId);
        EXPECT_EQ(1, run.Result());
    }
    {
        std::string text;
        while (text.size() < 400) text += "The printer is not connected. ";
        BoxRun run(Settings(), text, "", 0x24);
        HWND box = run.FindBox();
        ASSERT_NE(nullptr, box);
        // Wrapped at 750 pixels from a text start at 66: the window is not wider than that
        // with its frame and margin, and the lines make it taller.
        RECT client{};
        GetClientRect(box, &client);
        EXPECT_GT(WidthOf(box), 600);
        EXPECT_LE(client.right, 816 + 10);
        EXPECT_GT(HeightOf(box), shortHeight);
        Click(box, kBoxSecondButtonId);
        EXPECT_EQ(2, run.Result());
    }
}

// The sizes the box's thread gave the dialogs it created, the last one last.
std::vector<SIZE> g_createdBoxSizes;
HHOOK g_creationHook = nullptr;

LRESULT CALLBACK RecordBoxCreation(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTA* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        char name[16] = {};
        GetClassNameA(reinterpret_cast<HWND>(wParam), name, sizeof name);
        if (std::string(name) == "#32770" && !(create->style & WS_CHILD))
            g_createdBoxSizes.push_back({create->cx, create->cy});
    }
    return CallNextHookEx(g_creationHook, code, wParam, lParam);
}

// A window manager may map a window resized after its creation at its old size while the
// program believes the new one: the box is made at its final size and never resized.
TEST_F(MessageBoxTest, BoxIsMadeAtTheSizeItIsShown) {
    const std::string texts[] = {"Hi", std::string(30, 'W') + " " + std::string(200, 'x'),
                                 "Setup is not complete.\r\nQuit the setup?\r\nThird line\r\nFourth line"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 40));
        g_createdBoxSizes.clear();
        BoxRun run(Settings(), text, "", 0x36, [] {
            g_creationHook = SetWindowsHookExA(WH_CBT, RecordBoxCreation, nullptr, GetCurrentThreadId());
        });
        HWND box = run.FindBox();
        ASSERT_NE(nullptr, box);
        ASSERT_FALSE(g_createdBoxSizes.empty());
        EXPECT_EQ(g_createdBoxSizes.back().cx, WidthOf(box));
        EXPECT_EQ(g_createdBoxSizes.back().cy, HeightOf(box));
        Click(box, kBoxSecondButtonId);
        EXPECT_EQ(2, run.Result());
        UnhookWindowsHookEx(g_creationHook);
        g_creationHook = nullptr;
    }
}

TEST_F(MessageBoxTest, RightAlignMirrorsTheBox) {
    BoxRun run(Settings(true), "Text", "", 0x24);
    HWND box = run.FindBox();
    ASSERT_NE(nullptr, box);
    EXPECT_TRUE(GetWindowLongA(box, GWL_EXSTYLE) & WS_EX_LAYOUTRTL);
    // The icon stands 14 pixels from the right edge of the client area.
    RECT icon{}, client{};
    GetWindowRect(GetDlgItem(box, kBoxIconId), &icon);
    GetClientRect(box, &client);
    POINT corner{client.left, client.top};  // mirrored: the client area's top right
    ClientToScreen(box, &corner);
    EXPECT_EQ(corner.x - 14, icon.right);
    EXPECT_EQ(corner.y + 14, icon.top);
    Click(box, kBoxFirstButtonId);
    EXPECT_EQ(1, run.Result());
}

TEST_F(MessageBoxTest, LockedBoxIgnoresButtonsAndCloseUntilUnlocked) {
    BoxRun run(Settings(), "Connect the printer.", "", 0x31);
    HWND box = run.FindBox();
    ASSERT_NE(nullptr, box);
    SendMessageA(box, setup::messages::kLockMessageBox, 0, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(box, kBoxFirstButtonId)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(box, kBoxSecondButtonId)));

    Click(box, kBoxFirstButtonId);
    Click(box, kBoxSecondButtonId);
    PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0);
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(kBoxFirstButtonId, BN_CLICKED), 0);  // Enter on the default button
    ASSERT_TRUE(run.Settle());
    EXPECT_TRUE(IsWindowVisible(box));
    EXPECT_FALSE(run.Finished(0));

    // Unlocked, the buttons and the close box answer again.
    SendMessageA(box, setup::messages::kLockMessageBox, 1, 0);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(box, kBoxFirstButtonId)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(box, kBoxSecondButtonId)));
    PostMessageA(box, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(2, run.Result());
}

TEST_F(MessageBoxTest, PageEndsALockedBox) {
    BoxRun run(Settings(), "Connect the printer.", "", 0x31);
    HWND box = run.FindBox();
    ASSERT_NE(nullptr, box);
    SendMessageA(box, setup::messages::kLockMessageBox, 0, 0);
    PostMessageA(run.Owner(), kEndBox, 0, 2);
    EXPECT_EQ(2, run.Result());
}

TEST_F(MessageBoxTest, NothingIsShownWithoutTextOrOwner) {
    CMyMessageBox noText(GetDesktopWindow(), Settings());
    EXPECT_FALSE(noText.SetMessage("", "", 0x24));
    EXPECT_EQ(0, noText.ShowMessage());

    // No owner window (a silent run): returns at once instead of waiting for a person.
    CMyMessageBox noOwner(nullptr, Settings());
    EXPECT_TRUE(noOwner.SetMessage("Cancel?", "", 0x36));
    EXPECT_EQ(0, noOwner.ShowMessage());
    EXPECT_EQ(0, AskMessage(nullptr, Settings(), "Cancel?", "", 0x36));
    EXPECT_EQ(nullptr, noOwner.Window());
}
