// Stands for the maker's uninstaller, which Setup copies into a folder of its own and starts
// at the end of a removal:
//   ROZirOvo.exe /P"<installation folder>" /I0x<Setup's process id>
// It limits its own library search to System32, writes "Uninstaller(<own path>,<folder>,
// <process id>,<version bytes>)" to the call log, waits for Setup to end (ten minutes at most)
// and then removes the installation folder with its contents (a full local path below a drive
// root only; links are removed, never followed). Like the maker's program it links version.dll
// (it reads its own version), so a version.dll planted beside it would be loaded into it.
#include "standin.h"

#include <windows.h>

#include <cstdlib>
#include <string>

namespace {

constexpr DWORD kSetupWaitMs = 10 * 60 * 1000;

// Later loads come from System32 only; the folder it was started from is not searched.
void LimitLibrarySearch() {
    using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
    HMODULE kernel = GetModuleHandleA("kernel32.dll");
    auto limit = reinterpret_cast<SetDefaultDllDirectoriesFn>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
    if (limit != nullptr) limit(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

bool IsRemovableFolder(const std::string& folder) {
    return folder.size() > 3 && folder[1] == ':' && folder[2] == '\\' && folder.find("..") == std::string::npos;
}

void RemoveTree(const std::string& folder) {
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &found);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            std::string name = found.cFileName;
            if (name == "." || name == "..") continue;
            std::string child = folder + "\\" + name;
            SetFileAttributesA(child.c_str(), FILE_ATTRIBUTE_NORMAL);
            bool directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            bool link = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            if (directory && !link) {
                RemoveTree(child);
            } else if (directory) {
                RemoveDirectoryA(child.c_str());
            } else {
                DeleteFileA(child.c_str());
            }
        } while (FindNextFileA(find, &found));
        FindClose(find);
    }
    RemoveDirectoryA(folder.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    LimitLibrarySearch();
    std::string folder;
    unsigned long setupId = 0;
    for (int i = 1; i < argc; ++i) {
        std::string option = argv[i];
        if (option.size() < 2 || (option[0] != '/' && option[0] != '-')) continue;
        char letter = static_cast<char>(option[1] & ~0x20);
        if (letter == 'P') folder = option.substr(2);
        if (letter == 'I') setupId = std::strtoul(option.c_str() + 2, nullptr, 0);
    }
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '"')) folder.pop_back();

    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    DWORD ignored = 0;
    standin::CallLog("Uninstaller", {self, folder, standin::Arg(static_cast<long>(setupId)),
                                     standin::Arg(static_cast<long>(GetFileVersionInfoSizeA(self, &ignored)))});

    if (setupId != 0) {
        HANDLE setup = OpenProcess(SYNCHRONIZE, FALSE, setupId);
        if (setup != nullptr) {
            DWORD waited = WaitForSingleObject(setup, kSetupWaitMs);
            CloseHandle(setup);
            if (waited != WAIT_OBJECT_0) return 1;
        }
    }
    if (IsRemovableFolder(folder)) RemoveTree(folder);
    return 0;
}
