#pragma once
// The system calls behind opening up a key's DACL and deleting keys. Normally the system's
// own; a test installs its own table to run the descriptor building and the delete retry on a
// system that cannot (Wine cannot build the object ACE).
#include <windows.h>

struct RegistrySystemCalls {
    BOOL (*initializeSecurityDescriptor)(PSECURITY_DESCRIPTOR descriptor, DWORD revision);
    BOOL (*allocateAndInitializeSid)(PSID_IDENTIFIER_AUTHORITY authority, BYTE subAuthorityCount, DWORD sub0,
                                     DWORD sub1, DWORD sub2, DWORD sub3, DWORD sub4, DWORD sub5, DWORD sub6,
                                     DWORD sub7, PSID* sid);
    BOOL (*initializeAcl)(PACL acl, DWORD length, DWORD revision);
    BOOL (*addAccessAllowedObjectAce)(PACL acl, DWORD revision, DWORD flags, DWORD mask, GUID* objectType,
                                      GUID* inheritedObjectType, PSID sid);
    BOOL (*setSecurityDescriptorDacl)(PSECURITY_DESCRIPTOR descriptor, BOOL present, PACL dacl, BOOL defaulted);
    BOOL (*setSecurityDescriptorControl)(PSECURITY_DESCRIPTOR descriptor, SECURITY_DESCRIPTOR_CONTROL mask,
                                         SECURITY_DESCRIPTOR_CONTROL bits);
    PVOID (*freeSid)(PSID sid);
    LONG (*openKey)(HKEY root, const char* key, REGSAM access, HKEY* handle);
    LONG (*setKeySecurity)(HKEY key, SECURITY_INFORMATION what, PSECURITY_DESCRIPTOR descriptor);
    LONG (*getKeySecurity)(HKEY key, SECURITY_INFORMATION what, PSECURITY_DESCRIPTOR descriptor, DWORD* bytes);
    LONG (*deleteKey)(HKEY root, const char* key);
};

// The table in use.
const RegistrySystemCalls& RegistrySystem();
// The system's own table (the security functions bound at run time, so a Windows without
// one of them reports ERROR_PROC_NOT_FOUND instead of failing to start).
const RegistrySystemCalls& SystemRegistryCalls();
// Installs a table (nullptr: the system's own again) and returns the one it replaces.
const RegistrySystemCalls* ReplaceRegistrySystem(const RegistrySystemCalls* calls);
