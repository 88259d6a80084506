// Looks at and drives the running wizard of Setup.exe from outside, under Wine, with the
// window messages a person's input would cause:
//   wizard_probe wait-page <program name> <count> <seconds>  waits until the wizard has shown
//                     <count> pages (its "SetupPagePainted" property); prints the caption
//   wizard_probe active <program name>       exit 0 when the wizard is the foreground window
//   wizard_probe minimize <program name>     minimises the wizard
//   wizard_probe restored <program name>     exit 0 when the wizard is visible and not minimised
//   wizard_probe cancel <program name> <seconds>  closes the wizard (a cancel request) and
//                     answers the cancel question with its second button (Exit)
//   wizard_probe escape <program name> <seconds>  presses Escape on the focused control of the
//                     wizard (a cancel request) and answers the question with its first
//                     button (Resume)
// Exit codes: 0 done, 1 not found in time / wrong state, 2 usage.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int kBoxFirstButtonId = 1079;   // the own message box's buttons
constexpr int kBoxSecondButtonId = 1080;

HWND FindWizard(const std::string& programName) {
    return FindWindowA((programName + " Installer Program").c_str(), nullptr);
}

INT_PTR PagesShown(HWND wizard) { return reinterpret_cast<INT_PTR>(GetPropA(wizard, "SetupPagePainted")); }

int WaitPage(const std::string& programName, INT_PTR count, int seconds) {
    for (int n = 0; n < seconds * 10; ++n) {
        HWND wizard = FindWizard(programName);
        if (wizard != nullptr && PagesShown(wizard) >= count && IsWindowVisible(wizard)) {
            char caption[256] = {};
            GetWindowTextA(wizard, caption, sizeof(caption));
            std::printf("page %ld: %s\n", static_cast<long>(PagesShown(wizard)), caption);
            return 0;
        }
        Sleep(100);
    }
    std::printf("no wizard with %ld pages shown\n", static_cast<long>(count));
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
    if (!GetGUIThreadInfo(thread, &info) || info.hwndFocus == nullptr) {
        std::printf("no focus in the wizard\n");
        return false;
    }
    PostMessageA(info.hwndFocus, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageA(info.hwndFocus, WM_KEYUP, VK_ESCAPE, 0xC0010001);
    return true;
}

int Cancel(const std::string& programName, int seconds, bool byEscape) {
    HWND wizard = FindWizard(programName);
    if (wizard == nullptr) return 1;
    if (byEscape) {
        if (!PressEscape(wizard)) return 1;
    } else {
        PostMessageA(wizard, WM_CLOSE, 0, 0);
    }
    BoxSearch search{0, nullptr};
    GetWindowThreadProcessId(wizard, &search.process);
    for (int n = 0; n < seconds * 10 && search.box == nullptr; ++n) {
        Sleep(100);
        EnumWindows(&FindBox, reinterpret_cast<LPARAM>(&search));
    }
    if (search.box == nullptr) {
        std::printf("no cancel question\n");
        return 1;
    }
    SendMessageA(GetDlgItem(search.box, byEscape ? kBoxFirstButtonId : kBoxSecondButtonId), BM_CLICK, 0, 0);
    // The box is gone once answered.
    for (int n = 0; n < 50 && IsWindow(search.box); ++n) Sleep(100);
    return IsWindow(search.box) ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    std::string command = argv[1];
    std::string programName = argv[2];
    if (command == "wait-page" && argc >= 5) return WaitPage(programName, std::atoi(argv[3]), std::atoi(argv[4]));
    if (command == "active") {
        // The keyboard goes where the wizard's thread has its focus: the wizard or its page.
        HWND wizard = FindWizard(programName);
        if (wizard == nullptr) return 1;
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        GetGUIThreadInfo(GetWindowThreadProcessId(wizard, nullptr), &info);
        if (GetForegroundWindow() == wizard && info.hwndActive == wizard &&
            (info.hwndFocus == wizard || IsChild(wizard, info.hwndFocus)))
            return 0;
        char active[256] = {};
        char focus[256] = {};
        if (info.hwndActive != nullptr) GetWindowTextA(info.hwndActive, active, sizeof(active));
        if (info.hwndFocus != nullptr) GetClassNameA(info.hwndFocus, focus, sizeof(focus));
        std::printf("active \"%s\", focus on a %s outside the wizard\n", active, focus);
        return 1;
    }
    if (command == "minimize") {
        HWND wizard = FindWizard(programName);
        if (wizard == nullptr) return 1;
        ShowWindow(wizard, SW_MINIMIZE);
        return IsIconic(wizard) ? 0 : 1;
    }
    if (command == "restored") {
        HWND wizard = FindWizard(programName);
        for (int n = 0; n < 30 && wizard != nullptr && IsIconic(wizard); ++n) Sleep(100);
        return wizard != nullptr && IsWindowVisible(wizard) && !IsIconic(wizard) ? 0 : 1;
    }
    if (command == "cancel" && argc >= 4) return Cancel(programName, std::atoi(argv[3]), false);
    if (command == "escape" && argc >= 4) return Cancel(programName, std::atoi(argv[3]), true);
    return 2;
}
