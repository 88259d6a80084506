#include "fileops/admin_only_folder.h"

#include <windows.h>

namespace setup {
namespace {

constexpr DWORD kSddlRevision1 = 1;

using ConvertSddlFn = BOOL(WINAPI*)(LPCSTR, DWORD, PSECURITY_DESCRIPTOR*, PULONG);
using GenRandomFn = BOOLEAN(WINAPI*)(PVOID, ULONG);

// Advapi32 is loaded with the program (the registry calls), so no reference is taken.
template <typename Function>
Function Advapi32Function(const char* name) {
    HMODULE advapi = GetModuleHandleA("advapi32.dll");
    if (advapi == nullptr) return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(advapi, name)));
}

}  // namespace

UniqueLocalMem AdminOnlyFolderDescriptor(unsigned long& error) {
    auto convert = Advapi32Function<ConvertSddlFn>("ConvertStringSecurityDescriptorToSecurityDescriptorA");
    if (convert == nullptr) {
        error = ERROR_PROC_NOT_FOUND;
        return {};
    }
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!convert(kAdminOnlyFolderSddl, kSddlRevision1, &descriptor, nullptr)) {
        error = GetLastError();
        return {};
    }
    error = ERROR_SUCCESS;
    return UniqueLocalMem(descriptor);
}

// RtlGenRandom, exported by advapi32 under this name.
bool SecureRandomBytes(void* buffer, unsigned long size) {
    auto generate = Advapi32Function<GenRandomFn>("SystemFunction036");
    return generate != nullptr && generate(buffer, size);
}

unsigned long CreateAdminOnlyFolder(const std::string& path) {
    unsigned long error = ERROR_SUCCESS;
    UniqueLocalMem descriptor = AdminOnlyFolderDescriptor(error);
    if (!descriptor) return error;
    SECURITY_ATTRIBUTES attributes = {};
    attributes.nLength = sizeof(attributes);
    attributes.lpSecurityDescriptor = descriptor.get();
    attributes.bInheritHandle = FALSE;
    // CreateDirectory fails on an existing name, so a folder someone made first is not used.
    if (!CreateDirectoryA(path.c_str(), &attributes)) return GetLastError();
    return ERROR_SUCCESS;
}

}  // namespace setup
