/*
 * Carries out remote installs for the worker thread. RemoteInstallWorker reads the account and
 * computer count from the settings key and packs them, with the block's paths and password, into
 * one request. It then calls the module's DoRemoteInstall once per computer and reports progress
 * to the window. The request lives in a WipedRequest, so its password copy is zeroed on every
 * return. The block's own password is wiped once copied, or at the first early return.
 */
#include "commands/remote_install.h"

#include "common/win32_result.h"
#include "common/window_messages.h"
#include "modules/external_fnt.h"
#include "profile/registry.h"

#include <cstdio>
#include <cstring>

namespace setup::commands {
namespace {

// Wipes the request when the worker leaves, whichever way it leaves.
struct WipedRequest {
    // The request is value-initialized, so every byte starts at zero.
    RemoteInstallRequest request{};
    WipedRequest() = default;
    WipedRequest(const WipedRequest&) = delete;
    WipedRequest& operator=(const WipedRequest&) = delete;
    // SecureZeroMemory is used rather than memset so the clearing is not dropped as a dead store
    // just before the object ends.
    ~WipedRequest() { SecureZeroMemory(request.bytes, sizeof(request.bytes)); }
};

void Report(HWND window, WPARAM status) {
    // SendMessageA waits until the window has handled the message, so the worker pauses at each
    // report.
    if (window != nullptr) SendMessageA(window, setup::messages::kInstallStatus, status, 0);
}

bool ReadText(const char* key, const char* name, char (&buffer)[MAX_PATH]) {
    // The array reference makes sizeof(buffer) exactly MAX_PATH.
    return setup::Succeeded(CRegistry::GetValue(key, name, buffer, HKEY_LOCAL_MACHINE, sizeof(buffer)));
}

}  // namespace

void SetRequestField(RemoteInstallRequest& request, RequestField field, const char* text) {
    // Each field starts at field times 256 bytes, so kPassword (3) starts at byte 768.
    char* target = request.bytes + static_cast<std::size_t>(field) * kRequestFieldBytes;
    std::memset(target, 0, kRequestFieldBytes);
    // strnlen bounds the copy, so a 300-character text keeps its first 256 bytes and has no NUL.
    if (text != nullptr) std::memcpy(target, text, strnlen(text, kRequestFieldBytes));
}

void RemoteInstallBlock::WipePassword() {
    SecureZeroMemory(password, sizeof(password));
    hasPassword = false;
}

void RemoteInstallBlock::Clear() {
    WipePassword();
    window = nullptr;
    modules = nullptr;
    // Only the first byte of each text field is cleared, which makes it empty text while the later
    // bytes stay as they were.
    settingsKey[0] = registryFile[0] = sourceFolder[0] = commandLine[0] = '\0';
}

DWORD RemoteInstallWorker(RemoteInstallBlock& block) {
    WipedRequest wiped;
    RemoteInstallRequest& request = wiped.request;
    char user[MAX_PATH] = {};
    char domain[MAX_PATH] = {};
    unsigned long computers = 0;
    const char* key = block.settingsKey;
    // The password is checked first. Any missing setting then wipes the password and returns 0
    // without sending a report.
    if (!block.hasPassword || !ReadText(key, "User_Name", user) || !ReadText(key, "Domain", domain) ||
        setup::Failed(CRegistry::GetValue(key, "NumOfPCs", &computers, HKEY_LOCAL_MACHINE, 0))) {
        block.WipePassword();
        return 0;
    }
    // The local address is sent as an all-zero field.
    SetRequestField(request, kLocalAddress, "");
    SetRequestField(request, kUserName, user);
    SetRequestField(request, kPassword, block.password);
    block.WipePassword();  // the request's copy is the only one from here on
    SetRequestField(request, kDomain, domain);
    SetRequestField(request, kSourceFolder, block.sourceFolder);
    SetRequestField(request, kRegistryFile, block.registryFile);
    SetRequestField(request, kCommandLine, block.commandLine);

    // This check comes after the password wipe, so a missing function still leaves no password
    // behind and sends only the end message.
    if (block.modules == nullptr || !block.modules->HasFunction(CExternalFnt::fnDoRemoteInstall)) {
        Report(block.window, kRemoteEnded);
        return 0;
    }
    // For example, NumOfPCs 3 gives PC_0, PC_1 and PC_2. An unreadable entry is skipped with no
    // report for it.
    for (unsigned long i = 0; i < computers; ++i) {
        char name[32];
        // The largest name, "PC_4294967295", needs 14 bytes with its NUL, well within 32.
        std::snprintf(name, sizeof(name), "PC_%lu", i);
        char address[MAX_PATH] = {};
        if (!ReadText(key, name, address)) continue;
        // Only the remote-address field changes between calls. The other seven fields are reused
        // as they are.
        SetRequestField(request, kRemoteAddress, address);
        Report(block.window, kRemoteNextComputer);
        const int result = block.modules->DoRemoteInstall(request.bytes);
        Report(block.window, result != 0 ? kRemoteSucceeded : kRemoteFailed);
    }
    Report(block.window, kRemoteEnded);
    // Returns 1 even when every computer failed or none could be read.
    return 1;
}

}  // namespace setup::commands
