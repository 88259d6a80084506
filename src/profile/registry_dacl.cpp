#include "profile/registry.h"

#include "common/unique_handle.h"
#include "common/win32_result.h"
#include "profile/registry_system.h"

#include <memory>
#include <vector>

namespace {

constexpr DWORD kSecurityDescriptorRevision = 1;
constexpr DWORD kAclRevisionDs = 4;
constexpr DWORD kAclSlackBytes = 52;  // ACL header and one object ACE without its SID
constexpr DWORD kInheritFlags = CONTAINER_INHERIT_ACE | INHERITED_ACE;
constexpr DWORD kAllKeyAccess = 0xF003F;
constexpr SECURITY_DESCRIPTOR_CONTROL kDaclAutoInherited = 0x400;

// The failing call's error. A function missing from the table sets none, and a missing
// function must not read as success.
unsigned long LastErrorOfFailure() {
    DWORD error = GetLastError();
    return setup::Failed(error) ? error : ERROR_PROC_NOT_FOUND;
}

// The SID comes from the table's allocator, so the table frees it too.
struct SidDeleter {
    const RegistrySystemCalls* calls;
    void operator()(void* sid) const { calls->freeSid(sid); }
};
using UniqueSid = std::unique_ptr<void, SidDeleter>;

// The key's DACL as a self-relative descriptor; empty when it cannot be read.
std::vector<BYTE> ReadDacl(const RegistrySystemCalls& api, HKEY root, const char* key) {
    HKEY opened = nullptr;
    if (setup::Failed(api.openKey(root, key, READ_CONTROL, &opened))) return {};
    setup::UniqueKey handle(opened);
    DWORD bytes = 0;
    if (api.getKeySecurity(handle.get(), DACL_SECURITY_INFORMATION, nullptr, &bytes) != ERROR_INSUFFICIENT_BUFFER ||
        bytes == 0)
        return {};
    std::vector<BYTE> descriptor(bytes);
    if (setup::Failed(api.getKeySecurity(handle.get(), DACL_SECURITY_INFORMATION, descriptor.data(), &bytes)))
        return {};
    descriptor.resize(bytes);
    return descriptor;
}

LONG WriteDacl(const RegistrySystemCalls& api, HKEY root, const char* key, std::vector<BYTE>& descriptor) {
    HKEY opened = nullptr;
    SETUP_RETURN_IF_ERROR(api.openKey(root, key, WRITE_DAC, &opened));
    setup::UniqueKey handle(opened);
    return api.setKeySecurity(handle.get(), DACL_SECURITY_INFORMATION, descriptor.data());
}

}  // namespace

// A key the system refuses to delete is opened up to everyone and deleted once more. The
// system refuses a key that still has subkeys the same way, so the second delete can fail as
// well: the key then gets its own DACL back, or every user could write into a key that the
// next elevated run trusts. A DACL that cannot be read cannot be put back: no opening up.
unsigned long CRegistry::DeleteOpeningUp(const char* key, HKEY root) {
    const RegistrySystemCalls& system = RegistrySystem();
    LONG error = system.deleteKey(root, key);
    if (error != ERROR_ACCESS_DENIED) return error;
    std::vector<BYTE> original = ReadDacl(system, root, key);
    if (original.empty() || setup::Failed(SetDaclPermission(key, root))) return error;
    error = system.deleteKey(root, key);
    if (setup::Failed(error)) WriteDacl(system, root, key, original);
    return error;
}

unsigned long CRegistry::SetDaclPermission(const char* key, HKEY root) {
    if (!key || !*key) return ERROR_INVALID_PARAMETER;
    const RegistrySystemCalls& api = RegistrySystem();

    SECURITY_DESCRIPTOR descriptor = {};
    if (!api.initializeSecurityDescriptor(&descriptor, kSecurityDescriptorRevision)) return LastErrorOfFailure();

    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID everyoneSid = nullptr;
    if (!api.allocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyoneSid))
        return LastErrorOfFailure();
    UniqueSid everyone(everyoneSid, SidDeleter{&api});

    DWORD aclBytes = GetLengthSid(everyone.get()) + kAclSlackBytes;
    setup::UniqueHeapMem aclMemory(HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, aclBytes));
    if (!aclMemory) return ERROR_NOT_ENOUGH_MEMORY;
    auto* acl = static_cast<PACL>(aclMemory.get());
    if (!api.initializeAcl(acl, aclBytes, kAclRevisionDs)) return LastErrorOfFailure();
    if (!api.addAccessAllowedObjectAce(acl, kAclRevisionDs, kInheritFlags, kAllKeyAccess, nullptr, nullptr,
                                       everyone.get()))
        return LastErrorOfFailure();
    if (!api.setSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE)) return LastErrorOfFailure();
    if (!api.setSecurityDescriptorControl(&descriptor, kDaclAutoInherited, kDaclAutoInherited))
        return LastErrorOfFailure();

    HKEY opened = nullptr;
    SETUP_RETURN_IF_ERROR(api.openKey(root, key, WRITE_DAC, &opened));
    setup::UniqueKey handle(opened);
    return api.setKeySecurity(handle.get(), DACL_SECURITY_INFORMATION, &descriptor);
}
