// A library planted beside Setup.exe under the name of a system library (WINSPOOL.DRV,
// COMCTL32.dll, ...) by tests/app/planted_library_test.sh. Loaded into a process, it appends
// that program's path to "<its own path>.loaded"; it exports nothing, so a program that
// really used it would miss every function.
#include <windows.h>

#include "common/unique_handle.h"

namespace {

void NoteLoadedBy(HINSTANCE self) {
    wchar_t marker[MAX_PATH + 8] = {};
    const DWORD length = GetModuleFileNameW(self, marker, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    lstrcatW(marker, L".loaded");
    wchar_t program[MAX_PATH + 2] = {};
    const DWORD programLength = GetModuleFileNameW(nullptr, program, MAX_PATH);
    if (programLength == 0 || programLength >= MAX_PATH) return;
    lstrcatW(program, L"\r\n");
    setup::UniqueFile file(CreateFileW(marker, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                       OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return;
    char line[2 * MAX_PATH + 8] = {};
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, program, -1, line, sizeof(line), nullptr, nullptr);
    DWORD written = 0;
    if (bytes > 1) WriteFile(file.get(), line, static_cast<DWORD>(bytes - 1), &written, nullptr);
}

}  // namespace

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) NoteLoadedBy(self);
    return TRUE;
}
