// Opening up a key's DACL and the delete retry, run through a scripted system-function table:
// Wine cannot build the object ACE, so the real-system case alone would never get past it.
#include "profile/registry.h"
#include "profile/registry_system.h"

#include "support/raw_registry.h"

#include <gtest/gtest.h>
#include <sddl.h>

#include <cstddef>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace test_support;

class RegistryProbe : public CRegistry {
public:
    using CRegistry::SetDaclPermission;
};

// The calls the scripted table saw and what it is told to refuse.
struct Script {
    std::map<std::string, int> refusals;  // key path -> deletes still refused with access denied
    std::map<std::string, int> deleteAttempts;
    DWORD aceError = 0;                   // the object ACE fails with this (0: succeeds)
    bool aceFailsWithoutError = false;    // ... or fails without setting one (missing export)
    int sidsAllocated = 0;
    int sidsFreed = 0;
    REGSAM openAccess = 0;
    SECURITY_INFORMATION appliedWhat = 0;
    std::vector<BYTE> applied;            // self-relative copy of the descriptor set on the key
    std::vector<std::string> securedKeys;
    DWORD aceRevision = 0;
    bool aceHadGuids = false;
    std::map<HKEY, std::string> openedKeys;
    std::string originalDacl = "D:P(A;;KA;;;SY)";  // what the key holds before anything is set
    bool daclUnreadable = false;
    std::vector<std::string> daclsSet;             // each DACL set on a key, as text
};
Script* g_script = nullptr;

BOOL ScriptedAllocateSid(PSID_IDENTIFIER_AUTHORITY authority, BYTE count, DWORD s0, DWORD s1, DWORD s2, DWORD s3,
                         DWORD s4, DWORD s5, DWORD s6, DWORD s7, PSID* sid) {
    BOOL ok = AllocateAndInitializeSid(authority, count, s0, s1, s2, s3, s4, s5, s6, s7, sid);
    if (ok) ++g_script->sidsAllocated;
    return ok;
}

PVOID ScriptedFreeSid(PSID sid) {
    ++g_script->sidsFreed;
    return FreeSid(sid);
}

// Writes the ACE as the system would: header, mask, flags, no object GUIDs, then the SID.
BOOL ScriptedObjectAce(PACL acl, DWORD revision, DWORD flags, DWORD mask, GUID* type, GUID* inherited, PSID sid) {
    if (g_script->aceFailsWithoutError) {
        SetLastError(ERROR_SUCCESS);
        return FALSE;
    }
    if (g_script->aceError) {
        SetLastError(g_script->aceError);
        return FALSE;
    }
    g_script->aceRevision = revision;
    g_script->aceHadGuids = type != nullptr || inherited != nullptr;
    const DWORD sidBytes = GetLengthSid(sid);
    const DWORD aceBytes = offsetof(ACCESS_ALLOWED_OBJECT_ACE, ObjectType) + sidBytes;
    if (acl->AceCount != 0 || sizeof(ACL) + aceBytes > acl->AclSize) {
        SetLastError(ERROR_ALLOTTED_SPACE_EXCEEDED);
        return FALSE;
    }
    auto* ace = reinterpret_cast<ACCESS_ALLOWED_OBJECT_ACE*>(reinterpret_cast<BYTE*>(acl) + sizeof(ACL));
    ace->Header.AceType = ACCESS_ALLOWED_OBJECT_ACE_TYPE;
    ace->Header.AceFlags = static_cast<BYTE>(flags);
    ace->Header.AceSize = static_cast<WORD>(aceBytes);
    ace->Mask = mask;
    ace->Flags = 0;
    CopySid(sidBytes, reinterpret_cast<BYTE*>(ace) + offsetof(ACCESS_ALLOWED_OBJECT_ACE, ObjectType), sid);
    acl->AceCount = 1;
    acl->AclRevision = static_cast<BYTE>(revision);
    return TRUE;
}

// The key is opened for reading only: the scripted system keeps the descriptor, not the key.
LONG ScriptedOpenKey(HKEY root, const char* key, REGSAM access, HKEY* handle) {
    g_script->openAccess = access;
    LONG error = RegOpenKeyExA(root, key, 0, KEY_READ, handle);
    if (error == ERROR_SUCCESS) g_script->openedKeys[*handle] = key;
    return error;
}

LONG ScriptedSetKeySecurity(HKEY key, SECURITY_INFORMATION what, PSECURITY_DESCRIPTOR descriptor) {
    g_script->appliedWhat = what;
    g_script->securedKeys.push_back(g_script->openedKeys[key]);
    DWORD size = 0;
    MakeSelfRelativeSD(descriptor, nullptr, &size);
    g_script->applied.assign(size, 0);
    if (size == 0 || !MakeSelfRelativeSD(descriptor, g_script->applied.data(), &size))
        return static_cast<LONG>(GetLastError());
    char* text = nullptr;
    if (ConvertSecurityDescriptorToStringSecurityDescriptorA(descriptor, SDDL_REVISION_1, DACL_SECURITY_INFORMATION,
                                                             &text, nullptr)) {
        g_script->daclsSet.emplace_back(text);
        LocalFree(text);
    } else {
        g_script->daclsSet.emplace_back("?");
    }
    return ERROR_SUCCESS;
}

// Hands out the script's original DACL as the system would: size first, then the data.
LONG ScriptedGetKeySecurity(HKEY, SECURITY_INFORMATION what, PSECURITY_DESCRIPTOR descriptor, DWORD* bytes) {
    if (g_script->daclUnreadable || what != DACL_SECURITY_INFORMATION) return ERROR_ACCESS_DENIED;
    PSECURITY_DESCRIPTOR original = nullptr;
    ULONG size = 0;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorA(g_script->originalDacl.c_str(), SDDL_REVISION_1,
                                                              &original, &size))
        return static_cast<LONG>(GetLastError());
    LONG result = ERROR_SUCCESS;
    if (descriptor == nullptr || *bytes < size) {
        result = ERROR_INSUFFICIENT_BUFFER;
    } else {
        std::memcpy(descriptor, original, size);
    }
    *bytes = size;
    LocalFree(original);
    return result;
}

LONG ScriptedDeleteKey(HKEY root, const char* key) {
    ++g_script->deleteAttempts[key];
    auto refusal = g_script->refusals.find(key);
    if (refusal != g_script->refusals.end() && refusal->second > 0) {
        --refusal->second;
        return ERROR_ACCESS_DENIED;
    }
    return RegDeleteKeyA(root, key);
}

// Installs the scripted table for one test and restores the system's afterwards.
class ScriptedRegistry {
public:
    explicit ScriptedRegistry(Script& script) {
        g_script = &script;
        calls_ = SystemRegistryCalls();
        calls_.allocateAndInitializeSid = ScriptedAllocateSid;
        calls_.freeSid = ScriptedFreeSid;
        calls_.addAccessAllowedObjectAce = ScriptedObjectAce;
        calls_.openKey = ScriptedOpenKey;
        calls_.setKeySecurity = ScriptedSetKeySecurity;
        calls_.getKeySecurity = ScriptedGetKeySecurity;
        calls_.deleteKey = ScriptedDeleteKey;
        previous_ = ReplaceRegistrySystem(&calls_);
    }
    ~ScriptedRegistry() {
        ReplaceRegistrySystem(previous_);
        g_script = nullptr;
    }
    ScriptedRegistry(const ScriptedRegistry&) = delete;
    ScriptedRegistry& operator=(const ScriptedRegistry&) = delete;

private:
    RegistrySystemCalls calls_{};
    const RegistrySystemCalls* previous_ = nullptr;
};

class RegistryDaclTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[64];
        std::snprintf(name, sizeof(name), "RegistryDaclTest-%lu-%d", GetCurrentProcessId(), counter_++);
        top_ = name;
        ASSERT_EQ(CreateKey(HKEY_LOCAL_MACHINE, top_ + "\\Scratch"), 0);
    }
    void TearDown() override { RegDeleteTreeA(HKEY_LOCAL_MACHINE, top_.c_str()); }

    std::string Path(const std::string& relative) const { return top_ + "\\Scratch\\" + relative; }

    std::string top_;
    static inline int counter_ = 0;
};

TEST_F(RegistryDaclTest, DescriptorGrantsEveryoneAllKeyAccessInherited) {
    const std::string key = Path("Locked");
    ASSERT_EQ(CreateKey(HKEY_LOCAL_MACHINE, key), 0);
    Script script;
    ScriptedRegistry scripted(script);

    ASSERT_EQ(RegistryProbe::SetDaclPermission(key.c_str(), HKEY_LOCAL_MACHINE), 0u);
    EXPECT_EQ(script.openAccess, static_cast<REGSAM>(WRITE_DAC));
    EXPECT_EQ(script.securedKeys, std::vector<std::string>{key});
    EXPECT_EQ(script.appliedWhat, static_cast<SECURITY_INFORMATION>(DACL_SECURITY_INFORMATION));
    EXPECT_EQ(script.sidsFreed, script.sidsAllocated);
    EXPECT_EQ(script.aceRevision, static_cast<DWORD>(ACL_REVISION_DS));
    EXPECT_FALSE(script.aceHadGuids);

    ASSERT_FALSE(script.applied.empty());
    PSECURITY_DESCRIPTOR descriptor = script.applied.data();
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ASSERT_TRUE(GetSecurityDescriptorControl(descriptor, &control, &revision));
    EXPECT_EQ(revision, static_cast<DWORD>(SECURITY_DESCRIPTOR_REVISION));
    EXPECT_TRUE(control & SE_DACL_AUTO_INHERITED) << control;
    BOOL present = FALSE;
    BOOL defaulted = TRUE;
    PACL dacl = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted));
    EXPECT_TRUE(present);
    EXPECT_FALSE(defaulted);
    ASSERT_NE(dacl, nullptr);
    ASSERT_EQ(dacl->AceCount, 1);
    void* entry = nullptr;
    ASSERT_TRUE(GetAce(dacl, 0, &entry));
    auto* ace = static_cast<ACCESS_ALLOWED_OBJECT_ACE*>(entry);
    EXPECT_EQ(ace->Header.AceType, ACCESS_ALLOWED_OBJECT_ACE_TYPE);
    EXPECT_EQ(ace->Header.AceFlags, CONTAINER_INHERIT_ACE | INHERITED_ACE);
    EXPECT_EQ(ace->Mask, static_cast<DWORD>(KEY_ALL_ACCESS));
    EXPECT_EQ(ace->Flags, 0u);

    BYTE everyone[SECURITY_MAX_SID_SIZE];
    DWORD everyoneBytes = sizeof(everyone);
    ASSERT_TRUE(CreateWellKnownSid(WinWorldSid, nullptr, everyone, &everyoneBytes));
    EXPECT_TRUE(EqualSid(reinterpret_cast<BYTE*>(ace) + offsetof(ACCESS_ALLOWED_OBJECT_ACE, ObjectType), everyone));
}

// The failing step's error comes back and the SID is freed on every path; a step that fails
// without an error must not read as success.
TEST_F(RegistryDaclTest, FailingStepIsReported) {
    const std::string key = Path("Locked");
    ASSERT_EQ(CreateKey(HKEY_LOCAL_MACHINE, key), 0);
    struct Case {
        const char* what;
        std::string key;
        DWORD aceError;
        bool aceWithoutError;
        unsigned long result;
    };
    const Case cases[] = {
        {"the object ACE", key, ERROR_INVALID_ACL, false, ERROR_INVALID_ACL},
        {"a missing export", key, 0, true, ERROR_PROC_NOT_FOUND},
        {"a missing key", Path("Missing"), 0, false, ERROR_FILE_NOT_FOUND},
        {"no key", "", 0, false, ERROR_INVALID_PARAMETER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Script script;
        script.aceError = c.aceError;
        script.aceFailsWithoutError = c.aceWithoutError;
        ScriptedRegistry scripted(script);
        EXPECT_EQ(RegistryProbe::SetDaclPermission(c.key.c_str(), HKEY_LOCAL_MACHINE), c.result);
        EXPECT_EQ(script.sidsFreed, script.sidsAllocated);
        EXPECT_TRUE(script.securedKeys.empty());
    }
}

// A refused delete opens the key up and tries once more; without the new DACL it does not
// retry, and a second refusal is the answer (no loop). A key the retry does not remove (the
// system refuses a key with subkeys the same way) gets its own DACL back, and a DACL that
// cannot be read is never replaced.
TEST_F(RegistryDaclTest, RefusedDeleteOpensTheKeyUpAndRetriesOnce) {
    const std::string everyone = "opened up";
    struct Case {
        const char* what;
        bool thisKeyOnly;
        bool withChild;       // the key keeps a subkey
        const char* refused;  // relative to the deleted key
        int refusals;
        DWORD aceError;
        bool daclUnreadable;
        unsigned long result;
        int attempts;         // deletes of the refused key
        bool gone;            // the deleted key
        std::vector<std::string> dacls;  // set on the refused key, in order
    };
    const std::string original = "D:P(A;;KA;;;SY)";
    const Case cases[] = {
        {"key, opened up", true, false, "", 1, 0, false, ERROR_SUCCESS, 2, true, {everyone}},
        {"key, refused again", true, false, "", 2, 0, false, ERROR_ACCESS_DENIED, 2, false, {everyone, original}},
        {"key with a subkey, refused again", true, true, "", 9, 0, false, ERROR_ACCESS_DENIED, 2, false,
         {everyone, original}},
        {"key, DACL unreadable", true, false, "", 1, 0, true, ERROR_ACCESS_DENIED, 1, false, {}},
        {"key, cannot open up", true, false, "", 1, ERROR_INVALID_ACL, false, ERROR_ACCESS_DENIED, 1, false, {}},
        {"subkey, opened up", false, true, "\\Child", 1, 0, false, ERROR_SUCCESS, 2, true, {everyone}},
        {"subkey, refused again", false, true, "\\Child", 2, 0, false, ERROR_ACCESS_DENIED, 2, false,
         {everyone, original}},
        {"subkey, cannot open up", false, true, "\\Child", 1, ERROR_INVALID_ACL, false, ERROR_ACCESS_DENIED, 1, false,
         {}},
        {"tree top, opened up", false, true, "", 1, 0, false, ERROR_SUCCESS, 2, true, {everyone}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string key = Path("Tree" + std::to_string(n++));
        const std::string refused = key + c.refused;
        ASSERT_EQ(CreateKey(HKEY_LOCAL_MACHINE, key + "\\Child"), 0);
        if (!c.withChild) {
            ASSERT_EQ(RegDeleteKeyA(HKEY_LOCAL_MACHINE, (key + "\\Child").c_str()), 0);
        }
        // Keeps the parent from being removed as empty, so "gone" concerns the key alone.
        ASSERT_EQ(RawText(HKEY_LOCAL_MACHINE, top_ + "\\Scratch", "keep", "1"), 0);

        Script script;
        script.refusals[refused] = c.refusals;
        script.aceError = c.aceError;
        script.daclUnreadable = c.daclUnreadable;
        {
            ScriptedRegistry scripted(script);
            EXPECT_EQ(CRegistry::DeleteKey(key.c_str(), c.thisKeyOnly, HKEY_LOCAL_MACHINE), c.result);
        }
        EXPECT_EQ(script.deleteAttempts[refused], c.attempts);
        EXPECT_EQ(!KeyExists(HKEY_LOCAL_MACHINE, key), c.gone);
        EXPECT_EQ(script.securedKeys, std::vector<std::string>(c.dacls.size(), refused));
        ASSERT_EQ(script.daclsSet.size(), c.dacls.size());
        for (std::size_t i = 0; i < c.dacls.size(); ++i) {
            if (c.dacls[i] == everyone) {
                EXPECT_NE(script.daclsSet[i], original) << i;
            } else {
                EXPECT_EQ(script.daclsSet[i], c.dacls[i]) << i;
            }
        }
        EXPECT_EQ(script.sidsFreed, script.sidsAllocated);
    }
}

}  // namespace
