// Looks at and drives the running wizard of Setup.exe from outside, under Wine, with the
// window messages a person's input would cause:
//   wizard_probe wait-page <program name> <count> <seconds>  waits until the wizard has shown
//                     <count> pages (its "SetupPagePainted" property); prints the caption
//   wizard_probe active <program name> [<seconds>]  exit 0 once the wizard is the foreground
//                     window with the keyboard focus (waits up to <seconds>, default 30)
//   wizard_probe minimize <program name>     minimises the wizard
//   wizard_probe restored <program name> [<seconds>]  exit 0 once the wizard is visible and
//                     not minimised (waits up to <seconds>, default 30)
//   wizard_probe cancel <program name> <seconds>  closes the wizard (a cancel request) and
//                     answers the cancel question with its second button (Exit)
//   wizard_probe escape <program name> <seconds>  presses Escape on the focused control of the
//                     wizard (a cancel request) and answers the question with its first
//                     button (Resume)
// Exit codes: 0 done, 1 not found in time / wrong state, 2 usage. Waits are generous: a loaded
// machine is slow, and every wait ends as soon as its condition holds.
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace {

constexpr int kBoxFirstButtonId = 1079;   // the own message box's buttons
constexpr int kBoxSecondButtonId = 1080;

// Polls `done` every 100 ms until it holds or `seconds` have passed; answers the last check.
bool WaitFor(const std::function<bool()>& done, int seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return done();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

HWND FindWizard(const std::string& programName) {
    return FindWindowA((programName + " Installer Program").c_str(), nullptr);
}

INT_PTR PagesShown(HWND wizard) { return reinterpret_cast<INT_PTR>(GetPropA(wizard, "SetupPagePainted")); }

int WaitPage(const std::string& programName, INT_PTR count, int seconds) {
    HWND wizard = nullptr;
    if (WaitFor(
            [&] {
                wizard = FindWizard(programName);
                return wizard != nullptr && PagesShown(wizard) >= count && IsWindowVisible(wizard);
            },
            seconds)) {
        char caption[256] = {};
        GetWindowTextA(wizard, caption, sizeof(caption));
        std::printf("page %ld: %s\n", static_cast<long>(PagesShown(wizard)), caption);
        return 0;
    }
    if (wizard == nullptr) {
        std::printf("no wizard window after %d s\n", seconds);
    } else {
        std::printf("the wizard showed %ld of %ld pages in %d s (visible: %d)\n", static_cast<long>(PagesShown(wizard)),
                    static_cast<long>(count), seconds, IsWindowVisible(wizard) ? 1 : 0);
    }
    return 1;
}

struct BoxSearch {
    DWORD process;
    HWND box;
};

BOOL CALLBACK FindBox(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<BoxSearch*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == search->process && IsWindowVisible(window) && GetDlgItem(window, kBoxSecondButtonId) != nullptr) {
        search->box = window;
        return FALSE;
    }
    return TRUE;
}

// The key goes to the control with the focus in the wizard's thread, as the keyboard would
// send it: through the wizard's message loop.
bool PressEscape(HWND wizard) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    DWORD thread = GetWindowThreadProcessId(wizard, nullptr);
    if (!WaitFor([&] { return GetGUIThreadInfo(thread, &info) && info.hwndFocus != nullptr; }, 30)) {
        std::printf("no focus in the wizard\n");
        return false;
    }
    PostMessageA(info.hwndFocus, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageA(info.hwndFocus, WM_KEYUP, VK_ESCAPE, 0xC0010001);
    return true;
}

int Cancel(const std::string& programName, int seconds, bool byEscape) {
    HWND wizard = FindWizard(programName);
    if (wizard == nullptr) {
        std::printf("no wizard window\n");
        return 1;
    }
    if (byEscape) {
        if (!PressEscape(wizard)) return 1;
    } else {
        PostMessageA(wizard, WM_CLOSE, 0, 0);
    }
    BoxSearch search{0, nullptr};
    GetWindowThreadProcessId(wizard, &search.process);
    WaitFor(
        [&] {
            EnumWindows(&FindBox, reinterpret_cast<LPARAM>(&search));
            return search.box != nullptr;
        },
        seconds);
    if (search.box == nullptr) {
        std::printf("no cancel question in %d s\n", seconds);
        return 1;
    }
    SendMessageA(GetDlgItem(search.box, byEscape ? kBoxFirstButtonId : kBoxSecondButtonId), BM_CLICK, 0, 0);
    // The box is gone once answered.
    if (!WaitFor([&] { return !IsWindow(search.box); }, 30)) {
        std::printf("the cancel question stayed after its answer\n");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    std::string command = argv[1];
    std::string programName = argv[2];
    if (command == "wait-page" && argc >= 5) return WaitPage(programName, std::atoi(argv[3]), std::atoi(argv[4]));
    // Optional: how long a check waits for its state.
    const int patience = argc >= 4 ? std::atoi(argv[3]) : 30;
    if (command == "active") {
        // The keyboard goes where the wizard's thread has its focus: the wizard or its page.
        // The window manager activates a new window a moment after it is shown.
        HWND wizard = FindWizard(programName);
        if (wizard == nullptr) {
            std::printf("no wizard window\n");
            return 1;
        }
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        const bool active = WaitFor(
            [&] {
                GetGUIThreadInfo(GetWindowThreadProcessId(wizard, nullptr), &info);
                return GetForegroundWindow() == wizard && info.hwndActive == wizard &&
                       (info.hwndFocus == wizard || IsChild(wizard, info.hwndFocus));
            },
            patience);
        if (active) return 0;
        char activeText[256] = {};
        char focus[256] = {};
        if (info.hwndActive != nullptr) GetWindowTextA(info.hwndActive, activeText, sizeof(activeText));
        if (info.hwndFocus != nullptr) GetClassNameA(info.hwndFocus, focus, sizeof(focus));
        std::printf("after %d s: active \"%s\", focus on a %s outside the wizard\n", patience, activeText, focus);
        return 1;
    }
    if (command == "minimize") {
        HWND wizard = FindWizard(programName);
        if (wizard == nullptr) {
            std::printf("no wizard window\n");
            return 1;
        }
        ShowWindow(wizard, SW_MINIMIZE);
        return IsIconic(wizard) ? 0 : 1;
    }
    if (command == "restored") {
        HWND wizard = FindWizard(programName);
        if (wizard == nullptr) {
            std::printf("no wizard window\n");
            return 1;
        }
        if (WaitFor([&] { return IsWindowVisible(wizard) && !IsIconic(wizard); }, patience)) return 0;
        std::printf("after %d s the wizard is %s\n", patience, IsIconic(wizard) ? "still minimised" : "hidden");
        return 1;
    }
    if (command == "cancel" && argc >= 4) return Cancel(programName, std::atoi(argv[3]), false);
    if (command == "escape" && argc >= 4) return Cancel(programName, std::atoi(argv[3]), true);
    return 2;
}
