// The floor of the first-paint benchmark: a program that registers a class, creates one
// window, paints it once and marks it painted the way Setup's wizard does (window property
// "SetupPagePainted" = 1 after the first WM_PAINT). first_paint_bench starts it with --stay and
// ends it; started alone it prints its own time to the first paint and ends. With
// --with-setup-dlls it first loads the system libraries Setup.exe links (a second floor: what
// is left above it is Setup's own work).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace {

constexpr char kClassName[] = "TrivialWindowBench";
constexpr char kPaintedProperty[] = "SetupPagePainted";
bool stay = false;
LARGE_INTEGER started{};

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        const char text[] = "Trivial window";
        TextOutA(dc, 10, 10, text, static_cast<int>(std::strlen(text)));
        EndPaint(window, &paint);
        if (!GetPropA(window, kPaintedProperty)) {
            SetPropA(window, kPaintedProperty, reinterpret_cast<HANDLE>(1));
            if (!stay) PostMessageA(window, WM_CLOSE, 0, 0);
        }
        return 0;
    }
    case WM_DESTROY:
        RemovePropA(window, kPaintedProperty);
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QueryPerformanceCounter(&started);
    HINSTANCE instance = GetModuleHandleA(nullptr);
    for (int i = 1; i < argc; ++i) {
        stay = stay || std::strcmp(argv[i], "--stay") == 0;
        if (std::strcmp(argv[i], "--with-setup-dlls") == 0) {
            for (const char* library : {"comctl32.dll", "ole32.dll", "shell32.dll", "winspool.drv", "advapi32.dll"})
                LoadLibraryA(library);
        }
    }
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kClassName;
    if (!RegisterClassA(&windowClass)) return 1;
    HWND window = CreateWindowExA(0, kClassName, "Trivial window", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                                  CW_USEDEFAULT, CW_USEDEFAULT, 640, 480, nullptr, nullptr, instance, nullptr);
    if (!window) return 1;
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (!stay) {
        LARGE_INTEGER now, frequency;
        QueryPerformanceCounter(&now);
        QueryPerformanceFrequency(&frequency);
        std::printf("trivial window: first paint %.1f ms after main\n",
                    1000.0 * static_cast<double>(now.QuadPart - started.QuadPart) / static_cast<double>(frequency.QuadPart));
    }
    return 0;
}
