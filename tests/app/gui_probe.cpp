// Eyes of the windowed end-to-end test (tests/app/gui_install_test.sh), run under Wine in the
// same prefix as Setup.exe. It only looks at windows; the clicks and keys come from xdotool.
//   gui_probe wait CLASS COUNT [MS]   waits until the wizard's "SetupPagePainted" count is at
//                                     least COUNT; prints "count=N" (exit 1 on time-out)
//   gui_probe gone CLASS [MS]         waits until no window of the class is left (exit 1)
//   gui_probe info CLASS              the wizard: "client=X,Y,W,H" (screen), "rtl=0|1",
//                                     "count=N", "title=...", "focus=CLASS|TEXT", then one
//                                     line per visible control of the shown page:
//                                     "control=ID|CLASS|X,Y,W,H|ENABLED|TEXT" (screen
//                                     coordinates) and "item=TEXT" for list
//                                     box and list view rows, "checked=ID" for ticked buttons
//   gui_probe boxes PID|0             owned top-level dialogs (message boxes, folder
//                                     picker): "box=TITLE" and their controls
//                                     as "control=..." lines in screen coordinates
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr char kPaintedProperty[] = "SetupPagePainted";

std::uintptr_t PaintedCount(HWND window) {
    return window ? reinterpret_cast<std::uintptr_t>(GetPropA(window, kPaintedProperty)) : 0;
}

std::string WindowText(HWND window) {
    char text[1024] = {};
    // WM_GETTEXT, not GetWindowText: an edit control of another process keeps its text to
    // itself, and only the message reaches it.
    DWORD_PTR copied = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof(text), reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                        &copied);
    text[sizeof(text) - 1] = '\0';
    std::string out = text;
    for (char& c : out)
        if (c == '\r' || c == '\n' || c == '|') c = ' ';
    return out;
}

std::string ClassOf(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof(name));
    return name;
}

int Wait(const char* windowClass, std::uintptr_t count, DWORD ms) {
    DWORD start = GetTickCount();
    for (;;) {
        std::uintptr_t now = PaintedCount(FindWindowA(windowClass, nullptr));
        if (now >= count) {
            std::printf("count=%llu\n", static_cast<unsigned long long>(now));
            return 0;
        }
        if (GetTickCount() - start > ms) {
            std::printf("count=%llu\n", static_cast<unsigned long long>(now));
            return 1;
        }
        Sleep(20);
    }
}

int Gone(const char* windowClass, DWORD ms) {
    DWORD start = GetTickCount();
    while (FindWindowA(windowClass, nullptr)) {
        if (GetTickCount() - start > ms) return 1;
        Sleep(50);
    }
    return 0;
}

// Memory in the control's process: list messages carry pointers that are not copied from one
// process to another.
class RemoteBuffer {
public:
    RemoteBuffer(HWND control, size_t size) : size_(size) {
        DWORD id = 0;
        GetWindowThreadProcessId(control, &id);
        process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, id);
        if (process_) address_ = VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
    }
    ~RemoteBuffer() {
        if (address_) VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
        if (process_) CloseHandle(process_);
    }
    RemoteBuffer(const RemoteBuffer&) = delete;
    RemoteBuffer& operator=(const RemoteBuffer&) = delete;
    char* Address() const { return static_cast<char*>(address_); }
    bool Write(size_t offset, const void* data, size_t size) const {
        return address_ && WriteProcessMemory(process_, Address() + offset, data, size, nullptr);
    }
    bool Read(size_t offset, void* data, size_t size) const {
        return address_ && ReadProcessMemory(process_, Address() + offset, data, size, nullptr);
    }

private:
    HANDLE process_ = nullptr;
    void* address_ = nullptr;
    size_t size_;
};

void PrintRows(HWND control) {
    std::string cls = ClassOf(control);
    constexpr size_t kText = 512;
    if (_stricmp(cls.c_str(), "ListBox") == 0) {
        LRESULT n = SendMessageA(control, LB_GETCOUNT, 0, 0);
        for (LRESULT i = 0; i < n && i < 200; ++i) {
            // The system copies a list box's text between processes (as UTF-16).
            wchar_t wide[kText] = {};
            char text[kText * 3] = {};
            if (SendMessageW(control, LB_GETTEXTLEN, i, 0) >= static_cast<LRESULT>(kText)) continue;
            SendMessageW(control, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide));
            WideCharToMultiByte(CP_UTF8, 0, wide, -1, text, sizeof(text) - 1, nullptr, nullptr);
            std::printf("item=%s\n", text);
        }
    } else if (_stricmp(cls.c_str(), WC_LISTVIEWA) == 0) {
        int n = static_cast<int>(SendMessageA(control, LVM_GETITEMCOUNT, 0, 0));
        RemoteBuffer remote(control, sizeof(LVITEMA) + kText);
        HWND header = reinterpret_cast<HWND>(SendMessageA(control, LVM_GETHEADER, 0, 0));
        const int columns = header ? std::max(1, static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0))) : 1;
        for (int i = 0; i < n && i < 200; ++i) {
            std::string row;
            for (int column = 0; column < columns; ++column) {
                char text[kText] = {};
                LVITEMA item{};
                item.iSubItem = column;
                item.pszText = remote.Address() + sizeof(LVITEMA);
                item.cchTextMax = static_cast<int>(kText);
                if (!remote.Write(0, &item, sizeof(item))) break;
                SendMessageA(control, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(remote.Address()));
                remote.Read(sizeof(LVITEMA), text, kText - 1);
                if (column == 0) std::printf("item=%s\n", text);
                row += (column ? "|" : "") + std::string(text);
            }
            // Every column of the row, for lists with more than one.
            if (columns > 1) std::printf("row=%s\n", row.c_str());
        }
    } else if (_stricmp(cls.c_str(), "Button") == 0) {
        if (SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED)
            std::printf("checked=%d\n", GetDlgCtrlID(control));
    }
}

void PrintControl(HWND control, HWND origin) {
    RECT r;
    GetWindowRect(control, &r);
    POINT topLeft{r.left, r.top}, bottomRight{r.right, r.bottom};
    if (origin) {
        ScreenToClient(origin, &topLeft);
        ScreenToClient(origin, &bottomRight);
    }
    LONG left = std::min(topLeft.x, bottomRight.x), width = std::labs(bottomRight.x - topLeft.x);
    std::printf("control=%d|%s|%ld,%ld,%ld,%ld|%d|%s\n", GetDlgCtrlID(control), ClassOf(control).c_str(), left,
                topLeft.y, width, bottomRight.y - topLeft.y, IsWindowEnabled(control) ? 1 : 0,
                WindowText(control).c_str());
    PrintRows(control);
}

struct ListContext {
    HWND origin;
    std::vector<HWND> found;
};

BOOL CALLBACK CollectVisible(HWND window, LPARAM param) {
    auto* context = reinterpret_cast<ListContext*>(param);
    if (IsWindowVisible(window)) context->found.push_back(window);
    return TRUE;
}

int Info(const char* windowClass) {
    HWND wizard = FindWindowA(windowClass, nullptr);
    if (!wizard) {
        std::printf("no window of class %s\n", windowClass);
        return 1;
    }
    RECT client;
    GetClientRect(wizard, &client);
    POINT origin{0, 0};
    ClientToScreen(wizard, &origin);
    bool rtl = (GetWindowLongA(wizard, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) != 0;
    if (rtl) origin.x -= client.right;  // a mirrored window's client origin is its right edge
    std::printf("client=%ld,%ld,%ld,%ld\nrtl=%d\ncount=%llu\ntitle=%s\n", origin.x, origin.y, client.right,
                client.bottom, rtl ? 1 : 0, static_cast<unsigned long long>(PaintedCount(wizard)),
                WindowText(wizard).c_str());
    GUITHREADINFO gui{};
    gui.cbSize = sizeof(gui);
    DWORD thread = GetWindowThreadProcessId(wizard, nullptr);
    if (GetGUIThreadInfo(thread, &gui) && gui.hwndFocus)
        std::printf("focus=%s|%s\n", ClassOf(gui.hwndFocus).c_str(), WindowText(gui.hwndFocus).c_str());
    ListContext context{wizard, {}};
    EnumChildWindows(wizard, CollectVisible, reinterpret_cast<LPARAM>(&context));
    for (HWND control : context.found) {
        // Only leaves: the page window itself is listed as "page".
        if (GetParent(control) == wizard) {
            std::printf("page=%s\n", WindowText(control).c_str());
            continue;
        }
        if (!IsWindowVisible(GetParent(control))) continue;
        PrintControl(control, nullptr);
    }
    return 0;
}

struct BoxContext {
    DWORD process;
    std::vector<HWND> boxes;
};

BOOL CALLBACK CollectBoxes(HWND window, LPARAM param) {
    auto* context = reinterpret_cast<BoxContext*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // Message boxes and pickers have an owner; the background window has none.
    if (IsWindowVisible(window) && ClassOf(window) == "#32770" && GetWindow(window, GW_OWNER) &&
        (!context->process || process == context->process))
        context->boxes.push_back(window);
    return TRUE;
}

int Boxes(DWORD process) {
    BoxContext context{process, {}};
    EnumWindows(CollectBoxes, reinterpret_cast<LPARAM>(&context));
    for (HWND box : context.boxes) {
        std::printf("box=%s\n", WindowText(box).c_str());
        ListContext children{box, {}};
        EnumChildWindows(box, CollectVisible, reinterpret_cast<LPARAM>(&children));
        for (HWND control : children.found) PrintControl(control, nullptr);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string command = argc > 1 ? argv[1] : "";
    if (command == "wait" && argc > 3)
        return Wait(argv[2], std::strtoull(argv[3], nullptr, 10), argc > 4 ? std::strtoul(argv[4], nullptr, 10) : 60000);
    if (command == "gone" && argc > 2) return Gone(argv[2], argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 60000);
    if (command == "info" && argc > 2) return Info(argv[2]);
    if (command == "boxes") return Boxes(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 0);
    std::printf("usage: gui_probe wait|gone|info|boxes ...\n");
    return 2;
}
