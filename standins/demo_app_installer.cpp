// A demo application's own installer, for the sample medium and its end-to-end tests: it
// installs real files and registry values, removes them again with /U, and behaves like the
// installers that deployment tools drive (/S: no window; exit code 0 on success).
//
//   DemoAppSetup.exe [/S] [/U] /APP <name> /DIR <folder> [/KEY <HKLM and HKCU subkey>]
//                    [/MARK <HKLM key> <value name>] [/STARTED <file>] [/WAIT <ms>] [/FAIL <code>]
//
// Install: <folder>\bin\<name>.exe (a copy of this program), <folder>\readme.txt,
// <folder>\config\settings.ini; HKLM\<key> "InstallDir", "Version", "Installed" and
// HKCU\<key>\Settings "FirstRun"; with /MARK the value <value name> = <folder> under HKLM\<key>
// (the marker an item's UNINST_KEY looks for). /U removes all of it, with the folders and keys
// it leaves empty. /STARTED writes the file first (so a test knows the installer is running),
// /WAIT waits before the work, /FAIL ends with the code without doing anything. Without /S the
// user is asked first.
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Options {
    bool silent = false;
    bool uninstall = false;
    std::string app;
    std::string dir;
    std::string key;
    std::string markKey;
    std::string markValue;
    std::string startedFile;
    DWORD waitMs = 0;
    bool fail = false;
    int failCode = 1;
};

bool Is(const char* arg, const char* name) { return lstrcmpiA(arg, name) == 0; }

bool ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        auto next = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string number;
        if (Is(a, "/S")) o.silent = true;
        else if (Is(a, "/U")) o.uninstall = true;
        else if (Is(a, "/APP")) { if (!next(o.app)) return false; }
        else if (Is(a, "/DIR")) { if (!next(o.dir)) return false; }
        else if (Is(a, "/KEY")) { if (!next(o.key)) return false; }
        else if (Is(a, "/MARK")) { if (!next(o.markKey) || !next(o.markValue)) return false; }
        else if (Is(a, "/STARTED")) { if (!next(o.startedFile)) return false; }
        else if (Is(a, "/WAIT")) { if (!next(number)) return false; o.waitMs = std::strtoul(number.c_str(), nullptr, 10); }
        else if (Is(a, "/FAIL")) { if (!next(number)) return false; o.fail = true; o.failCode = std::atoi(number.c_str()); }
        else return false;
    }
    while (!o.dir.empty() && (o.dir.back() == '\\' || o.dir.back() == '/')) o.dir.pop_back();
    return !o.app.empty() && o.dir.size() > 3;
}

bool WriteText(const std::string& path, const std::string& text) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
    return ok && written == text.size();
}

bool MakeFolder(const std::string& path) {
    if (CreateDirectoryA(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS) return true;
    std::size_t slash = path.find_last_of('\\');
    if (slash == std::string::npos || slash < 3) return false;
    return MakeFolder(path.substr(0, slash)) && (CreateDirectoryA(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
}

bool SetText(HKEY root, const std::string& key, const char* name, const std::string& text) {
    HKEY handle = nullptr;
    if (RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr) != ERROR_SUCCESS)
        return false;
    LONG rc = RegSetValueExA(handle, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                             static_cast<DWORD>(text.size() + 1));
    RegCloseKey(handle);
    return rc == ERROR_SUCCESS;
}

bool SetNumber(HKEY root, const std::string& key, const char* name, DWORD value) {
    HKEY handle = nullptr;
    if (RegCreateKeyExA(root, key.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &handle, nullptr) != ERROR_SUCCESS)
        return false;
    LONG rc = RegSetValueExA(handle, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    RegCloseKey(handle);
    return rc == ERROR_SUCCESS;
}

bool KeyIsEmpty(HKEY root, const std::string& key) {
    HKEY handle = nullptr;
    if (RegOpenKeyExA(root, key.c_str(), 0, KEY_READ, &handle) != ERROR_SUCCESS) return false;
    DWORD subkeys = 0, values = 0;
    LONG rc = RegQueryInfoKeyA(handle, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                               nullptr, nullptr, nullptr);
    RegCloseKey(handle);
    return rc == ERROR_SUCCESS && subkeys == 0 && values == 0;
}

// Removes the key and then each parent it leaves empty, never "Software" itself.
void RemoveKeyAndEmptyParents(HKEY root, std::string key, bool wholeTree) {
    if (wholeTree) RegDeleteTreeA(root, key.c_str());
    else if (KeyIsEmpty(root, key)) RegDeleteKeyA(root, key.c_str());
    for (;;) {
        std::size_t slash = key.find_last_of('\\');
        if (slash == std::string::npos) return;
        key.resize(slash);
        if (lstrcmpiA(key.c_str(), "Software") == 0 || !KeyIsEmpty(root, key)) return;
        RegDeleteKeyA(root, key.c_str());
    }
}

void RemoveFolderIfEmpty(const std::string& path) { RemoveDirectoryA(path.c_str()); }

std::string SelfPath() {
    char self[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, self, MAX_PATH);
    return self;
}

bool Install(const Options& o) {
    bool ok = MakeFolder(o.dir + "\\bin") && MakeFolder(o.dir + "\\config");
    ok = ok && CopyFileA(SelfPath().c_str(), (o.dir + "\\bin\\" + o.app + ".exe").c_str(), FALSE);
    ok = ok && WriteText(o.dir + "\\readme.txt", o.app + " demo application\r\n");
    ok = ok && WriteText(o.dir + "\\config\\settings.ini", "[" + o.app + "]\r\nLevel=1\r\n");
    if (!o.key.empty()) {
        ok = ok && SetText(HKEY_LOCAL_MACHINE, o.key, "InstallDir", o.dir);
        ok = ok && SetText(HKEY_LOCAL_MACHINE, o.key, "Version", "1.0.0");
        ok = ok && SetNumber(HKEY_LOCAL_MACHINE, o.key, "Installed", 1);
        ok = ok && SetNumber(HKEY_CURRENT_USER, o.key + "\\Settings", "FirstRun", 1);
    }
    if (!o.markKey.empty()) ok = ok && SetText(HKEY_LOCAL_MACHINE, o.markKey, o.markValue.c_str(), o.dir);
    return ok;
}

bool Uninstall(const Options& o) {
    for (const char* file : {"\\readme.txt", "\\config\\settings.ini"}) DeleteFileA((o.dir + file).c_str());
    std::string program = o.dir + "\\bin\\" + o.app + ".exe";
    if (!DeleteFileA(program.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND)
        MoveFileExA(program.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    RemoveFolderIfEmpty(o.dir + "\\bin");
    RemoveFolderIfEmpty(o.dir + "\\config");
    RemoveFolderIfEmpty(o.dir);
    if (!o.key.empty()) {
        RemoveKeyAndEmptyParents(HKEY_LOCAL_MACHINE, o.key, true);
        RemoveKeyAndEmptyParents(HKEY_CURRENT_USER, o.key, true);
    }
    if (!o.markKey.empty()) {
        HKEY handle = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, o.markKey.c_str(), 0, KEY_SET_VALUE, &handle) == ERROR_SUCCESS) {
            RegDeleteValueA(handle, o.markValue.c_str());
            RegCloseKey(handle);
        }
        RemoveKeyAndEmptyParents(HKEY_LOCAL_MACHINE, o.markKey, false);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!ParseOptions(argc, argv, o)) {
        if (argc > 0 && !o.silent)
            MessageBoxA(nullptr, "Usage: DemoAppSetup [/S] [/U] /APP name /DIR folder", "Demo application setup", MB_OK);
        return 87;
    }
    if (!o.startedFile.empty()) WriteText(o.startedFile, "started\r\n");
    if (o.waitMs != 0) Sleep(o.waitMs);
    if (o.fail) return o.failCode;
    if (!o.silent) {
        std::string question = (o.uninstall ? "Remove " : "Install ") + o.app + "?";
        if (MessageBoxA(nullptr, question.c_str(), "Demo application setup", MB_OKCANCEL) != IDOK) return 1602;
    }
    return (o.uninstall ? Uninstall(o) : Install(o)) ? 0 : 1603;
}
