// Remote-install module: receives the install request and "reaches" the remote computer
// through a folder that the simulation file maps to its address (standing for the computer's
// administrative share); whether the computer then "installs" comes from the simulation file.
#include "standin.h"

#include <cstring>
#include <iterator>

namespace {

using standin::Arg;

constexpr std::size_t kFieldSize = 256;
constexpr int kPasswordField = 3;
constexpr const char* kFieldNames[] = {"RemoteAddress", "LocalAddress", "UserName",     "Password",
                                       "Domain",        "SourceFolder", "RegistryFile", "CommandLine"};

// A request field may fill its 256 bytes without a terminating NUL.
std::string Field(const char* request, int index) {
    const char* field = request + index * kFieldSize;
    return std::string(field, strnlen(field, kFieldSize));
}

std::string WithoutTrailingBackslash(std::string path) {
    while (path.size() > 3 && path.back() == '\\') path.pop_back();
    return path;
}

std::string Join(const std::string& folder, const std::string& name) {
    return !folder.empty() && folder.back() == '\\' ? folder + name : folder + "\\" + name;
}

bool IsFolder(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool MakeFolder(const std::string& path) {
    return CreateDirectoryA(path.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

// Copies the folder's files and subfolders (links are not followed).
bool CopyTree(const std::string& source, const std::string& target) {
    if (!MakeFolder(target)) return false;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA(Join(source, "*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
    bool copied = true;
    do {
        const std::string name = found.cFileName;
        if (name == "." || name == "..") continue;
        const std::string from = Join(source, name);
        const std::string to = Join(target, name);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) continue;
        copied = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? CopyTree(from, to)
                                                                      : CopyFileA(from.c_str(), to.c_str(), FALSE) != 0;
    } while (copied && FindNextFileA(find, &found));
    FindClose(find);
    return copied;
}

bool WriteWholeFile(const std::string& path, const std::string& text) {
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    bool ok = WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
              written == text.size();
    CloseHandle(file);
    return ok;
}

// What the remote computer was asked: one "name=value" line per field, the password as its
// length only.
std::string RequestText(const char* request) {
    std::string text;
    for (int i = 0; i < static_cast<int>(std::size(kFieldNames)); ++i) {
        const std::string value = Field(request, i);
        text += kFieldNames[i];
        text += '=';
        text += i == kPasswordField ? std::to_string(value.size()) + " characters" : value;
        text += "\r\n";
    }
    return text;
}

// Hands the installation to the computer's share: <share>\Setup (the source folder),
// <share>\RtReg.reg and <share>\request.txt.
bool ReachComputer(const std::string& share, const char* request) {
    const std::string source = WithoutTrailingBackslash(Field(request, 5));
    const std::string registryFile = Field(request, 6);
    // A share inside the source folder would copy itself without end.
    const std::string inside = Join(source, "");
    if (source.empty() || !IsFolder(source) || !IsFolder(share) ||
        (share.size() >= inside.size() && lstrcmpiA(share.substr(0, inside.size()).c_str(), inside.c_str()) == 0))
        return false;
    return CopyTree(source, Join(share, "Setup")) &&
           CopyFileA(registryFile.c_str(), Join(share, "RtReg.reg").c_str(), FALSE) &&
           WriteWholeFile(Join(share, "request.txt"), RequestText(request));
}

}  // namespace

// request: eight fields of 256 bytes (remote address, local address, user, password, domain,
// source folder, registry file, command line). The password is logged as its length only.
// Result: 0 when the address has no share in [REMOTE.SHARES] or the copy fails; otherwise
// [REMOTE] <address>, else [REMOTE] Result, else 1.
STANDIN_EXPORT int WINAPI DoRemoteInstall(const char* request) {
    if (!request) {
        standin::CallLog("DoRemoteInstall", {});
        return 0;
    }
    const std::string address = Field(request, 0);
    standin::CallLog("DoRemoteInstall",
                     {address, Field(request, 1), Field(request, 2),
                      "password:" + std::to_string(Field(request, kPasswordField).size()), Field(request, 4),
                      Field(request, 5), Field(request, 6), Field(request, 7)});
    const std::string share =
        address.empty() ? std::string() : WithoutTrailingBackslash(standin::SimText("REMOTE.SHARES", address.c_str()));
    if (share.empty() || !ReachComputer(share, request)) return 0;
    return standin::SimNumber("REMOTE", address.c_str(), standin::SimNumber("REMOTE", "Result", 1));
}

// Looked up by Setup and never called.
STANDIN_EXPORT int WINAPI CheckRemoteAdmin(const char* computer) {
    standin::CallLog("CheckRemoteAdmin", {Arg(computer)});
    return 0;
}

STANDIN_EXPORT int WINAPI CheckLogonUser(const char* user, const char* password, const char* domain) {
    standin::CallLog("CheckLogonUser", {Arg(user), Arg(domain)});
    return 0;
}
