#pragma once
// Installing on other computers of the network: the request the remote-install module's
// DoRemoteInstall receives, the block CT_RUN_REMOTE_INSTALL hands to its worker thread, and
// the worker, which reports each computer to the wizard window with message 2037.
#include <windows.h>

#include <cstddef>

class CExternalFnt;

namespace setup::commands {

// DoRemoteInstall's single argument: eight text fields of 256 bytes, NUL-padded. A value
// that fills its field has no terminating NUL; the module reads at most 256 bytes.
inline constexpr std::size_t kRequestFieldBytes = 256;
enum RequestField {
    kRemoteAddress,
    kLocalAddress,
    kUserName,
    kPassword,
    kDomain,
    kSourceFolder,
    kRegistryFile,
    kCommandLine,
    kRequestFieldCount
};
struct RemoteInstallRequest {
    char bytes[kRequestFieldBytes * kRequestFieldCount];
};
static_assert(sizeof(RemoteInstallRequest) == 2048);

// Clears the field, then copies at most 256 characters of text (null: the field stays empty).
void SetRequestField(RemoteInstallRequest& request, RequestField field, const char* text);

// wParam of message 2037 (lParam 0).
inline constexpr WPARAM kRemoteFailed = 0;
inline constexpr WPARAM kRemoteSucceeded = 1;
inline constexpr WPARAM kRemoteNextComputer = 2;
inline constexpr WPARAM kRemoteEnded = 6;

// What the command hands to the worker. The password is not read by the worker from the
// registry: the command takes it out before the registry file is written, and it lives only
// here until the worker has copied it (then both copies are wiped).
struct RemoteInstallBlock {
    HWND window = nullptr;  // receives 2037; null in a silent run (nothing is sent)
    char settingsKey[MAX_PATH] = {};
    const CExternalFnt* modules = nullptr;  // DoRemoteInstall of the remote-install module
    char registryFile[MAX_PATH] = {};
    char sourceFolder[MAX_PATH] = {};
    char commandLine[MAX_PATH] = {};
    bool hasPassword = false;
    char password[MAX_PATH] = {};

    RemoteInstallBlock() = default;
    RemoteInstallBlock(const RemoteInstallBlock&) = delete;
    RemoteInstallBlock& operator=(const RemoteInstallBlock&) = delete;
    ~RemoteInstallBlock() { WipePassword(); }

    void WipePassword();
    // Every field back to its empty state, the password wiped.
    void Clear();
};

// The worker: reads the account and the computers from the settings key in
// HKEY_LOCAL_MACHINE, calls DoRemoteInstall once per readable "PC_<n>" and reports each to the
// window. 0 when the account settings are incomplete (nothing is sent) or the module
// function is missing (only 6 is sent), 1 after the last computer. The block's password is
// wiped on every path.
DWORD RemoteInstallWorker(RemoteInstallBlock& block);

}  // namespace setup::commands
