/*
 * Routes the security and registry calls behind key DACL changes and key deletion through a
 * replaceable table of function pointers. The built-in table sends the security functions to one
 * CAPIFunction that is bound on first use, and the registry ones straight to the ANSI registry
 * API. An atomic pointer names the table in use. It starts at the built-in table, RegistrySystem
 * reads it on each call, and ReplaceRegistrySystem swaps it and returns the previous table so a
 * caller can put it back.
 */
#include "profile/registry_system.h"

#include "common/api_function.h"

#include <atomic>

namespace {

// One bound table for the process: the SID it allocates is freed through the same table.
CAPIFunction& Api() {
    // Function-local static: it is built and bound once, on the first call, and the language
    // serializes that initialization between threads.
    static CAPIFunction api = [] {
        CAPIFunction bound;
        bound.Bind();
        return bound;
    }();
    return api;
}

BOOL InitializeDescriptor(PSECURITY_DESCRIPTOR descriptor, DWORD revision) {
    return Api().InitializeSecurityDescriptor(descriptor, revision);
}
BOOL AllocateSid(PSID_IDENTIFIER_AUTHORITY authority, BYTE count, DWORD s0, DWORD s1, DWORD s2, DWORD s3, DWORD s4,
                 DWORD s5, DWORD s6, DWORD s7, PSID* sid) {
    return Api().AllocateAndInitializeSid(authority, count, s0, s1, s2, s3, s4, s5, s6, s7, sid);
}
BOOL InitializeAclOf(PACL acl, DWORD length, DWORD revision) {
    return Api().InitializeAcl(acl, length, revision);
}
BOOL AddObjectAce(PACL acl, DWORD revision, DWORD flags, DWORD mask, GUID* type, GUID* inherited, PSID sid) {
    return Api().AddAccessAllowedObjectAce(acl, revision, flags, mask, type, inherited, sid);
}
BOOL SetDacl(PSECURITY_DESCRIPTOR descriptor, BOOL present, PACL dacl, BOOL defaulted) {
    return Api().SetSecurityDescriptorDacl(descriptor, present, dacl, defaulted);
}
BOOL SetControl(PSECURITY_DESCRIPTOR descriptor, SECURITY_DESCRIPTOR_CONTROL mask, SECURITY_DESCRIPTOR_CONTROL bits) {
    return Api().SetSecurityDescriptorControl(descriptor, mask, bits);
}
PVOID FreeSidOf(PSID sid) {
    return Api().FreeSid(sid);
}
LONG OpenKey(HKEY root, const char* key, REGSAM access, HKEY* handle) {
    return RegOpenKeyExA(root, key, 0, access, handle);
}
LONG SetKeySecurity(HKEY key, SECURITY_INFORMATION what, PSECURITY_DESCRIPTOR descriptor) {
    return RegSetKeySecurity(key, what, descriptor);
}
LONG GetKeySecurity(HKEY key, SECURITY_INFORMATION what, PSECURITY_DESCRIPTOR descriptor, DWORD* bytes) {
    return RegGetKeySecurity(key, what, descriptor, bytes);
}
LONG DeleteKey(HKEY root, const char* key) {
    return RegDeleteKeyA(root, key);
}

// Positional initialization, so the entries must follow the field order of RegistrySystemCalls.
const RegistrySystemCalls kSystem = {InitializeDescriptor, AllocateSid, InitializeAclOf, AddObjectAce,
                                     SetDacl,              SetControl,  FreeSidOf,       OpenKey,
                                     SetKeySecurity,       GetKeySecurity, DeleteKey};

std::atomic<const RegistrySystemCalls*> g_calls{&kSystem};

}  // namespace

const RegistrySystemCalls& RegistrySystem() { return *g_calls.load(); }

const RegistrySystemCalls& SystemRegistryCalls() { return kSystem; }

const RegistrySystemCalls* ReplaceRegistrySystem(const RegistrySystemCalls* calls) {
    // Null maps back to the built-in table, so the pointer that RegistrySystem dereferences is
    // never null.
    return g_calls.exchange(calls ? calls : &kSystem);
}
