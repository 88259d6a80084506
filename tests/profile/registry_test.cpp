/*
 * Checks CRegistry's value reads and writes, value and key deletion, key copying and the DACL
 * change against the live registry, for both result codes and the state left behind. Each test
 * gets its own first-level key, made from the process id and a counter, with Scratch below it
 * under HKLM and HKCU; TearDown deletes both trees. RegistryProbe opens up the protected deletion
 * and permission calls. Subtree deletion then climbs through emptied parents; the top key shows
 * where that climb stops, and SetRegistryParentGuard can stop it sooner. The last test repeats
 * every call and compares the process's handle count before and after.
 */
#include "profile/registry.h"

#include "profile/registry_parent_guard.h"

#include "process_handles.h"
#include "support/raw_registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace test_support;

// Reaches the protected operations.
class RegistryProbe : public CRegistry {
public:
    using CRegistry::DeleteEmptyParent;
    using CRegistry::DeleteSubKey;
    using CRegistry::SetDaclPermission;
};

// A scratch key under HKLM and under HKCU per test, each a first-level key of its own so
// that the rule "the first component is never deleted" is visible; removed afterwards.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[64];
        // The process id and counter_ make the name unique per run and per test. 64 bytes holds
        // "RegistryTest-", up to ten digits of process id, a dash and the counter.
        std::snprintf(name, sizeof(name), "RegistryTest-%lu-%d", GetCurrentProcessId(), counter_++);
        top_ = name;
        base_ = top_ + "\\Scratch";
        // If either scratch key cannot be created, SetUp ends the test.
        for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) ASSERT_EQ(CreateKey(root, base_), 0);
    }
    void TearDown() override {
        for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) RegDeleteTreeA(root, top_.c_str());
    }

    std::string Path(const std::string& relative) const { return base_ + "\\" + relative; }

    std::string top_;
    std::string base_;
    // counter_ is inline static so that it persists across the separate fixture objects created
    // for each test.
    static inline int counter_ = 0;
};

// size is the buffer size in bytes, including the terminator, so "abcde" needs 6 and fails with 5.
// "Unterminated" is stored as 3 bytes with no NUL, so it needs 4 and comes back terminated. Any
// type other than REG_SZ is rejected. Text of 4096 characters gives ERROR_MORE_DATA even when size
// claims 0xFFFFFFFF.
TEST_F(RegistryTest, GetTextChecksArgumentsTypeAndSize) {
    const HKEY lm = HKEY_LOCAL_MACHINE;
    ASSERT_EQ(RawText(lm, base_, "Text", "abcde"), 0);
    ASSERT_EQ(RawText(lm, base_, "Empty", ""), 0);
    ASSERT_EQ(RawNumber(lm, base_, "Number", 7), 0);
    ASSERT_EQ(RawText(lm, base_, "Expand", "%TEMP%\\x", REG_EXPAND_SZ), 0);
    ASSERT_EQ(Raw(lm, base_, "Unterminated", REG_SZ, "abc", 3), 0);
    ASSERT_EQ(Raw(lm, base_, "NoData", REG_SZ, nullptr, 0), 0);
    ASSERT_EQ(RawText(lm, base_, "Full", std::string(4095, 'f')), 0);
    ASSERT_EQ(RawText(lm, base_, "TooLong", std::string(4096, 'g')), 0);

    struct Case {
        const char* key;
        const char* name;
        unsigned long size;
        unsigned long result;
        const char* text;  // expected buffer afterwards
    };
    const std::string key = base_;
    const std::string missing = base_ + "\\Missing";
    const Case cases[] = {
        {key.c_str(), "Text", 6, 0, "abcde"},
        {key.c_str(), "Text", 0xFFFFFFFF, 0, "abcde"},
        {key.c_str(), "Text", 5, ERROR_INSUFFICIENT_BUFFER, "untouched"},
        {key.c_str(), "Text", 0, ERROR_INSUFFICIENT_BUFFER, "untouched"},
        {key.c_str(), "Empty", 1, 0, ""},
        {key.c_str(), "NoData", 1, 0, ""},
        {key.c_str(), "Unterminated", 3, ERROR_INSUFFICIENT_BUFFER, "untouched"},
        {key.c_str(), "Unterminated", 4, 0, "abc"},
        {key.c_str(), "Number", 100, ERROR_INVALID_PARAMETER, "untouched"},
        {key.c_str(), "Expand", 100, ERROR_INVALID_PARAMETER, "untouched"},
        {key.c_str(), "TooLong", 0xFFFFFFFF, ERROR_MORE_DATA, "untouched"},
        {key.c_str(), "Nothing", 100, ERROR_FILE_NOT_FOUND, "untouched"},
        {missing.c_str(), "Text", 100, ERROR_FILE_NOT_FOUND, "untouched"},
        {nullptr, "Text", 100, ERROR_INVALID_PARAMETER, "untouched"},
        {"", "Text", 100, ERROR_INVALID_PARAMETER, "untouched"},
        {key.c_str(), nullptr, 100, ERROR_INVALID_PARAMETER, "untouched"},
        {key.c_str(), "", 100, ERROR_INVALID_PARAMETER, "untouched"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name ? c.name : "(null)") + " size " + std::to_string(c.size));
        // The buffer holds 8192 bytes, more than any value read here, so a size of 0xFFFFFFFF
        // cannot lead to writing past the buffer.
        std::vector<char> buffer(8192, '\0');
        // "untouched" shows whether a failing call wrote into the buffer.
        std::strcpy(buffer.data(), "untouched");
        EXPECT_EQ(CRegistry::GetValue(c.key, c.name, buffer.data(), HKEY_LOCAL_MACHINE, c.size), c.result);
        EXPECT_STREQ(buffer.data(), c.text);
    }

    std::vector<char> full(4096, 'x');
    EXPECT_EQ(CRegistry::GetValue(key.c_str(), "Full", full.data(), lm, 4096), 0u);
    EXPECT_EQ(std::string(full.data()), std::string(4095, 'f'));
    // 4095 characters plus the terminator need exactly 4096 bytes, so a size of 4095 is one byte
    // short.
    EXPECT_EQ(CRegistry::GetValue(key.c_str(), "Full", full.data(), lm, 4095), static_cast<unsigned long>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(CRegistry::GetValue(key.c_str(), "Text", static_cast<char*>(nullptr), lm, 100),
              static_cast<unsigned long>(ERROR_INVALID_PARAMETER));
}

// The unsigned long overload ignores its last argument here (0). "Short" is 4 bytes, the size of a
// DWORD, and is rejected for its type; "Long" is 9 bytes and gives ERROR_MORE_DATA instead, so the
// size is checked before the type. value stays 5 whenever the call fails.
TEST_F(RegistryTest, GetNumberChecksTypeAndSize) {
    const HKEY cu = HKEY_CURRENT_USER;
    ASSERT_EQ(RawNumber(cu, base_, "Number", 0xFFFFFFFF), 0);
    ASSERT_EQ(RawText(cu, base_, "Short", "abc"), 0);
    ASSERT_EQ(RawText(cu, base_, "Long", "abcdefgh"), 0);
    struct Case {
        const char* name;
        unsigned long result;
        unsigned long value;
    };
    const Case cases[] = {
        {"Number", 0, 0xFFFFFFFF},
        {"Short", ERROR_INVALID_PARAMETER, 5},
        {"Long", ERROR_MORE_DATA, 5},
        {"Nothing", ERROR_FILE_NOT_FOUND, 5},
        {"", ERROR_INVALID_PARAMETER, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        unsigned long value = 5;
        EXPECT_EQ(CRegistry::GetValue(base_.c_str(), c.name, &value, cu, 0), c.result);
        EXPECT_EQ(value, c.value);
    }
    EXPECT_EQ(CRegistry::GetValue(base_.c_str(), "Number", static_cast<unsigned long*>(nullptr), cu, 0),
              static_cast<unsigned long>(ERROR_INVALID_PARAMETER));
    unsigned long value = 0;
    EXPECT_EQ(CRegistry::GetValue(nullptr, "Number", &value, cu, 0), static_cast<unsigned long>(ERROR_INVALID_PARAMETER));
}

TEST_F(RegistryTest, SetCreatesKeysAndRefusesTheUnnamedValue) {
    const HKEY lm = HKEY_LOCAL_MACHINE;
    const std::string deep = Path("A\\B\\C");
    // The missing keys A, B and C are created along the way.
    EXPECT_EQ(CRegistry::SetValue(deep.c_str(), "Path", "C:\\A", lm), 0u);
    EXPECT_EQ(Text(lm, deep, "Path"), "C:\\A");
    EXPECT_EQ(CRegistry::SetValue(deep.c_str(), "Count", 10ul, lm), 0u);
    unsigned long count = 0;
    EXPECT_EQ(CRegistry::GetValue(deep.c_str(), "Count", &count, lm, 0), 0u);
    EXPECT_EQ(count, 10u);

    const std::string fresh = Path("Fresh");
    const unsigned long invalid = ERROR_INVALID_PARAMETER;
    EXPECT_EQ(CRegistry::SetValue(fresh.c_str(), "", "x", lm), invalid);
    EXPECT_EQ(CRegistry::SetValue(fresh.c_str(), nullptr, "x", lm), invalid);
    EXPECT_EQ(CRegistry::SetValue(fresh.c_str(), "Name", static_cast<const char*>(nullptr), lm), invalid);
    EXPECT_EQ(CRegistry::SetValue(fresh.c_str(), "", 1ul, lm), invalid);
    EXPECT_EQ(CRegistry::SetValue("", "Name", "x", lm), invalid);
    EXPECT_EQ(CRegistry::SetValue(nullptr, "Name", 1ul, lm), invalid);
    // Each bad argument is rejected before any key is created.
    EXPECT_FALSE(KeyExists(lm, fresh));

    // Longer than the read limit: written, but a read reports more data.
    const std::string big(5000, 'b');
    // A 5000-byte write succeeds, but the read reports ERROR_MORE_DATA rather than
    // ERROR_INSUFFICIENT_BUFFER, because the value is longer than the read limit.
    EXPECT_EQ(CRegistry::SetValue(fresh.c_str(), "Big", big.c_str(), lm), 0u);
    char buffer[16] = {};
    EXPECT_EQ(CRegistry::GetValue(fresh.c_str(), "Big", buffer, lm, sizeof(buffer)),
              static_cast<unsigned long>(ERROR_MORE_DATA));

    // A key name component over 255 characters is the system's error, not a crash.
    const std::string longKey = Path(std::string(300, 'k'));
    EXPECT_NE(CRegistry::SetValue(longKey.c_str(), "Name", "x", lm), 0u);
}

TEST_F(RegistryTest, DeleteValue) {
    const HKEY cu = HKEY_CURRENT_USER;
    ASSERT_EQ(RawText(cu, base_, "Gone", "x"), 0);
    ASSERT_EQ(RawText(cu, base_, "Kept", "y"), 0);
    EXPECT_EQ(CRegistry::DeleteValue(base_.c_str(), "Gone", cu), 0u);
    EXPECT_FALSE(HasValue(cu, base_, "Gone"));
    EXPECT_TRUE(HasValue(cu, base_, "Kept"));
    // A second delete of the same value finds nothing.
    EXPECT_EQ(CRegistry::DeleteValue(base_.c_str(), "Gone", cu), static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(CRegistry::DeleteValue(Path("Missing").c_str(), "Kept", cu),
              static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(CRegistry::DeleteValue(nullptr, "Kept", cu), static_cast<unsigned long>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(CRegistry::DeleteValue("", "Kept", cu), static_cast<unsigned long>(ERROR_INVALID_PARAMETER));
    // None of the failing calls touched "Kept".
    EXPECT_TRUE(HasValue(cu, base_, "Kept"));
}

TEST_F(RegistryTest, DeleteThisKeyOnly) {
    const HKEY lm = HKEY_LOCAL_MACHINE;
    ASSERT_EQ(CreateKey(lm, Path("Parent\\Child")), 0);
    // With true, DeleteKey refuses a key that has subkeys.
    EXPECT_NE(CRegistry::DeleteKey(Path("Parent").c_str(), true, lm), 0u) << "a key with subkeys stays";
    EXPECT_TRUE(KeyExists(lm, Path("Parent\\Child")));
    EXPECT_EQ(CRegistry::DeleteKey(Path("Parent\\Child").c_str(), true, lm), 0u);
    EXPECT_FALSE(KeyExists(lm, Path("Parent\\Child")));
    EXPECT_TRUE(KeyExists(lm, Path("Parent"))) << "this-key-only leaves empty parents";
    EXPECT_EQ(CRegistry::DeleteKey(Path("Missing").c_str(), true, lm), static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(CRegistry::DeleteKey("", true, lm), static_cast<unsigned long>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(CRegistry::DeleteKey(nullptr, false, lm), static_cast<unsigned long>(ERROR_INVALID_PARAMETER));
}

// Top\Scratch\A\B\C where each ancestor holds only the next: C, B, A and Scratch go; the
// first component (Top, standing in for Software) never does.
TEST_F(RegistryTest, DeleteSubtreeRemovesEmptiedParentsButNotTheFirstComponent) {
    const HKEY cu = HKEY_CURRENT_USER;
    ASSERT_EQ(RawText(cu, Path("A\\B\\C\\D1\\E"), "v", "1"), 0);
    ASSERT_EQ(RawText(cu, Path("A\\B\\C\\D2"), "v", "2"), 0);
    ASSERT_EQ(RawText(cu, Path("A\\B\\C"), "v", "3"), 0);
    // The subtree goes as a whole, so the values in C, D1\E and D2 do not stop the deletion.
    EXPECT_EQ(CRegistry::DeleteKey(Path("A\\B\\C").c_str(), false, cu), 0u);
    EXPECT_FALSE(KeyExists(cu, Path("A")));
    EXPECT_FALSE(KeyExists(cu, base_));
    EXPECT_TRUE(KeyExists(cu, top_));

    // A single-component key: nothing above it is touched.
    const std::string single = top_ + "-single";
    ASSERT_EQ(CreateKey(cu, single + "\\X"), 0);
    // A key with no backslash has no parent to climb to, so only the key and its subkey X go.
    EXPECT_EQ(CRegistry::DeleteKey(single.c_str(), false, cu), 0u);
    EXPECT_FALSE(KeyExists(cu, single));
}

// A guard keeps the first emptied parent it refuses, and everything above it.
TEST_F(RegistryTest, DeleteSubtreeClimbStopsWhereTheGuardSays) {
    // The statics let the lambda record its calls and read refused without capturing anything.
    static std::string refused;
    static std::vector<std::string> asked;
    refused = Path("A");
    asked.clear();
    SetRegistryParentGuard([](HKEY, const char* key) {
        asked.push_back(key);
        // Refusing Path("A") means A, and Scratch above it, stay.
        return refused != key;
    });
    const HKEY lm = HKEY_LOCAL_MACHINE;
    ASSERT_EQ(CreateKey(lm, Path("A\\B\\C")), 0);
    EXPECT_EQ(CRegistry::DeleteKey(Path("A\\B\\C").c_str(), false, lm), 0u);
    // The guard is removed straight after the call, so later tests see no guard.
    SetRegistryParentGuard(nullptr);
    EXPECT_FALSE(KeyExists(lm, Path("A\\B")));
    EXPECT_TRUE(KeyExists(lm, Path("A")));
    EXPECT_TRUE(KeyExists(lm, base_));
    // The guard is asked from the deepest parent up and is not asked again after its first
    // refusal.
    EXPECT_EQ(asked, (std::vector<std::string>{Path("A\\B"), Path("A")}));
}

TEST_F(RegistryTest, DeleteSubtreeStopsAtTheFirstAncestorInUse) {
    const HKEY lm = HKEY_LOCAL_MACHINE;
    struct Case {
        const char* what;
        const char* extraKey;    // beside the deleted branch, relative to the scratch key
        const char* valueKey;    // a value here, relative to the scratch key
        const char* firstKept;   // deepest ancestor that stays
    };
    const Case cases[] = {
        {"value without subkeys", nullptr, "A", "A"},
        {"sibling subkey", "A\\Sibling", nullptr, "A"},
        {"value two levels up", nullptr, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(CreateKey(lm, Path("A\\B\\C")), 0);
        if (c.extraKey) {
            ASSERT_EQ(CreateKey(lm, Path(c.extraKey)), 0);
        }
        // nullptr means no value is written; "" puts the value on base_ itself.
        std::string valueKey = c.valueKey ? (*c.valueKey ? Path(c.valueKey) : base_) : "";
        if (c.valueKey) {
            ASSERT_EQ(RawText(lm, valueKey, "keep", "1"), 0);
        }
        EXPECT_EQ(CRegistry::DeleteKey(Path("A\\B").c_str(), false, lm), 0u);
        EXPECT_FALSE(KeyExists(lm, Path("A\\B")));
        // "" means base_ is the deepest key that stays.
        std::string kept = *c.firstKept ? Path(c.firstKept) : base_;
        EXPECT_TRUE(KeyExists(lm, kept));
        // Recreating an empty Scratch gives the next case a fresh start.
        RegDeleteTreeA(lm, base_.c_str());
        ASSERT_EQ(CreateKey(lm, base_), 0);
    }
}

TEST_F(RegistryTest, DeleteEdgeCases) {
    const HKEY lm = HKEY_LOCAL_MACHINE;
    ASSERT_EQ(RawText(lm, Path("Keep"), "v", "1"), 0);
    ASSERT_EQ(CreateKey(lm, Path("Trailing\\Sub")), 0);
    // The trailing backslash is accepted and the subkey goes with it.
    EXPECT_EQ(CRegistry::DeleteKey((Path("Trailing") + "\\").c_str(), false, lm), 0u);
    EXPECT_FALSE(KeyExists(lm, Path("Trailing")));
    EXPECT_TRUE(KeyExists(lm, Path("Keep")));
    EXPECT_EQ(CRegistry::DeleteKey(Path("Missing").c_str(), false, lm), static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(RegistryProbe::DeleteSubKey("", lm), static_cast<unsigned long>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(RegistryProbe::DeleteEmptyParent(nullptr, lm), static_cast<unsigned long>(ERROR_INVALID_PARAMETER));
    // The parent of a vanished key cannot be opened: that error comes back.
    EXPECT_EQ(RegistryProbe::DeleteEmptyParent(Path("Gone\\Child").c_str(), lm),
              static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
}

TEST_F(RegistryTest, CopyKeyCopiesTextAndNumbersOnly) {
    const HKEY lm = HKEY_LOCAL_MACHINE;
    const HKEY cu = HKEY_CURRENT_USER;
    const std::string source = Path("Source");
    const BYTE blob[] = {1, 2, 3};
    const std::vector<BYTE> bigBlob(10000, 0xAB);
    ASSERT_EQ(RawText(lm, source, "Path", "C:\\A"), 0);
    ASSERT_EQ(RawNumber(lm, source, "Count", 10), 0);
    ASSERT_EQ(RawText(lm, source, "", "default"), 0);
    ASSERT_EQ(Raw(lm, source, "Blob", REG_BINARY, blob, sizeof(blob)), 0);
    ASSERT_EQ(Raw(lm, source, "BigBlob", REG_BINARY, bigBlob.data(), static_cast<DWORD>(bigBlob.size())), 0);
    ASSERT_EQ(RawText(lm, source, "Expand", "%TEMP%", REG_EXPAND_SZ), 0);
    ASSERT_EQ(RawText(lm, source + "\\Sub\\Deep", "Inner", "deep"), 0);
    ASSERT_EQ(RawNumber(lm, source + "\\Sub", "N", 3), 0);

    const std::string flat = Path("Flat");
    // With false, only the key's own values are copied, not its subkeys. Text, DWORDs and the
    // default value are copied; binary and expandable values are skipped.
    EXPECT_EQ(CRegistry::CopyKey(source.c_str(), flat.c_str(), false, lm, lm), 0u);
    EXPECT_EQ(Text(lm, flat, "Path"), "C:\\A");
    EXPECT_TRUE(HasValue(lm, flat, "Count"));
    EXPECT_EQ(Text(lm, flat, ""), "default");
    EXPECT_FALSE(HasValue(lm, flat, "Blob"));
    EXPECT_FALSE(HasValue(lm, flat, "BigBlob"));
    EXPECT_FALSE(HasValue(lm, flat, "Expand"));
    EXPECT_FALSE(KeyExists(lm, flat + "\\Sub"));

    const std::string tree = Path("Tree");
    // With true, subkeys are copied as well, here from HKLM into HKCU.
    EXPECT_EQ(CRegistry::CopyKey(source.c_str(), tree.c_str(), true, lm, cu), 0u);
    EXPECT_EQ(Text(cu, tree, "Path"), "C:\\A");
    EXPECT_EQ(Text(cu, tree + "\\Sub\\Deep", "Inner"), "deep");
    unsigned long n = 0;
    EXPECT_EQ(CRegistry::GetValue((tree + "\\Sub").c_str(), "N", &n, cu, 0), 0u);
    EXPECT_EQ(n, 3u);
    // The destination root is cu, so nothing appears under lm.
    EXPECT_FALSE(KeyExists(lm, tree));

    EXPECT_EQ(CRegistry::CopyKey(Path("Missing").c_str(), tree.c_str(), true, lm, cu),
              static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(CRegistry::CopyKey(source.c_str(), "", true, lm, cu), static_cast<unsigned long>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(CRegistry::CopyKey(nullptr, tree.c_str(), true, lm, cu), static_cast<unsigned long>(ERROR_INVALID_PARAMETER));

    // A value name over the 260-byte enumeration buffer stops the copy with the system's error.
    const std::string longName(300, 'n');
    ASSERT_EQ(RawText(lm, Path("LongName"), longName.c_str(), "x"), 0);
    EXPECT_EQ(CRegistry::CopyKey(Path("LongName").c_str(), Path("LongCopy").c_str(), false, lm, lm),
              static_cast<unsigned long>(ERROR_MORE_DATA));
    char buffer[8] = {};
    // The long name itself can still be read with GetValue; only the copy's enumeration fails.
    EXPECT_EQ(CRegistry::GetValue(Path("LongName").c_str(), longName.c_str(), buffer, lm, sizeof(buffer)), 0u);

    // Text over the 4096-byte buffer cannot be copied.
    ASSERT_EQ(RawText(lm, source, "Huge", std::string(5000, 'h')), 0);
    EXPECT_EQ(CRegistry::CopyKey(source.c_str(), Path("Fails").c_str(), false, lm, lm),
              static_cast<unsigned long>(ERROR_MORE_DATA));
}

// Whether the running system can build the object ACE the permission change uses (Wine 8
// answers ERROR_INVALID_FUNCTION); 0 when it can.
DWORD ObjectAceSupport() {
    SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
    PSID sid = nullptr;
    // Nothing has been allocated yet, so the error can be returned directly.
    if (!AllocateAndInitializeSid(&world, 1, 0, 0, 0, 0, 0, 0, 0, 0, &sid)) return GetLastError();
    // The ACL buffer is sized from the SID's length.
    std::vector<BYTE> acl(GetLengthSid(sid) + 52);
    DWORD error = 0;
    if (!InitializeAcl(reinterpret_cast<PACL>(acl.data()), static_cast<DWORD>(acl.size()), ACL_REVISION_DS) ||
        !AddAccessAllowedObjectAce(reinterpret_cast<PACL>(acl.data()), ACL_REVISION_DS, 0x12, 0xF003F, nullptr,
                                   nullptr, sid))
        error = GetLastError();
    // The SID is freed whether or not building the ACL failed.
    FreeSid(sid);
    return error;
}

// Gives a key a DACL without entries: nobody is allowed anything.
LONG DenyEverything(HKEY root, const std::string& path) {
    SECURITY_DESCRIPTOR empty;
    ACL nothing;
    // The ACL is initialized with room only for its header, so it has no entries. Setting it as
    // the present DACL denies every access.
    if (!InitializeSecurityDescriptor(&empty, SECURITY_DESCRIPTOR_REVISION) ||
        !InitializeAcl(&nothing, sizeof(nothing), ACL_REVISION) ||
        !SetSecurityDescriptorDacl(&empty, TRUE, &nothing, FALSE))
        return static_cast<LONG>(GetLastError());
    HKEY handle = nullptr;
    // The key is opened with WRITE_DAC only, which is all that RegSetKeySecurity needs.
    if (LONG error = RegOpenKeyExA(root, path.c_str(), 0, WRITE_DAC, &handle)) return error;
    LONG error = RegSetKeySecurity(handle, DACL_SECURITY_INFORMATION, &empty);
    RegCloseKey(handle);
    return error;
}

// The real system end to end; where it cannot build the object ACE the scripted table of
// registry_dacl_test.cpp covers the same logic.
TEST_F(RegistryTest, DaclPermissionOnTheRealSystem) {
    const HKEY lm = HKEY_LOCAL_MACHINE;
    const std::string key = Path("Locked");
    ASSERT_EQ(CreateKey(lm, key), 0);
    EXPECT_EQ(RegistryProbe::SetDaclPermission("", lm), static_cast<unsigned long>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(RegistryProbe::SetDaclPermission(nullptr, lm), static_cast<unsigned long>(ERROR_INVALID_PARAMETER));

    const std::string denied = Path("Denied");
    ASSERT_EQ(CreateKey(lm, denied), 0);
    ASSERT_EQ(DenyEverything(lm, denied), 0);

    // On a system that cannot build the object ACE, SetDaclPermission must return that same error.
    // The delete may go either way, but its result must match whether the key is still there.
    if (DWORD unsupported = ObjectAceSupport()) {
        // The failing step's error comes back, and a refused delete leaves the key in place.
        EXPECT_EQ(RegistryProbe::SetDaclPermission(key.c_str(), lm), unsupported);
        unsigned long result = CRegistry::DeleteKey(denied.c_str(), true, lm);
        EXPECT_EQ(result == 0, !KeyExists(lm, denied)) << result;
        GTEST_SKIP() << "this system cannot build an object ACE (error " << unsupported
                     << "); delete of a denied key gave " << result;
    }

    // On a system that can build the ACE, the call succeeds on an existing key and reports
    // file-not-found on a missing one.
    EXPECT_EQ(RegistryProbe::SetDaclPermission(key.c_str(), lm), 0u);
    EXPECT_EQ(RegistryProbe::SetDaclPermission(Path("Missing").c_str(), lm),
              static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));

    // The key's DACL now holds one ACE: Everyone, all key access.
    HKEY handle = nullptr;
    ASSERT_EQ(RegOpenKeyExA(lm, key.c_str(), 0, READ_CONTROL, &handle), 0);
    std::vector<BYTE> descriptor(4096);
    DWORD size = static_cast<DWORD>(descriptor.size());
    // 4096 bytes is the room allowed for the returned DACL descriptor.
    ASSERT_EQ(RegGetKeySecurity(handle, DACL_SECURITY_INFORMATION, descriptor.data(), &size), 0);
    RegCloseKey(handle);
    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL dacl = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorDacl(descriptor.data(), &present, &dacl, &defaulted));
    ASSERT_TRUE(present);
    ASSERT_NE(dacl, nullptr);
    // Exactly one entry shows that the DACL was replaced, not added to.
    ASSERT_EQ(dacl->AceCount, 1);
    void* ace = nullptr;
    ASSERT_TRUE(GetAce(dacl, 0, &ace));
    EXPECT_EQ(static_cast<ACE_HEADER*>(ace)->AceType, ACCESS_ALLOWED_OBJECT_ACE_TYPE);
    EXPECT_EQ(static_cast<ACCESS_ALLOWED_OBJECT_ACE*>(ace)->Mask, 0xF003Fu);

    // When the system refuses the delete, the retry after opening the key up succeeds.
    EXPECT_EQ(CRegistry::DeleteKey(denied.c_str(), true, lm), 0u);
    EXPECT_FALSE(KeyExists(lm, denied));
}

// Every operation, on its success and error paths, many times: the process holds no more
// handles afterwards than before.
TEST_F(RegistryTest, NoOperationLeavesAHandleOpen) {
    const HKEY lm = HKEY_LOCAL_MACHINE;
    const HKEY cu = HKEY_CURRENT_USER;
    const std::string key = Path("Leak");
    const std::string missing = Path("Missing");
    const char* k = key.c_str();
    const char* m = missing.c_str();
    auto runAll = [&] {
        char buffer[64];
        unsigned long number = 0;
        CRegistry::SetValue(k, "Text", "abcde", lm);
        CRegistry::SetValue(k, "Number", 5ul, lm);
        RawText(lm, key, "Expand", "x", REG_EXPAND_SZ);
        CRegistry::GetValue(k, "Text", buffer, lm, sizeof(buffer));
        CRegistry::GetValue(k, "Text", buffer, lm, 2);
        CRegistry::GetValue(k, "Number", buffer, lm, sizeof(buffer));
        CRegistry::GetValue(k, "Nothing", buffer, lm, sizeof(buffer));
        CRegistry::GetValue(m, "Text", buffer, lm, sizeof(buffer));
        CRegistry::GetValue(k, "Number", &number, lm, 0);
        CRegistry::GetValue(k, "Text", &number, lm, 0);
        CRegistry::GetValue(m, "Number", &number, lm, 0);
        // This copy also creates the missing destination keys A and B under HKCU.
        CRegistry::CopyKey(k, (key + "Copy\\A\\B").c_str(), true, lm, cu);
        CRegistry::CopyKey(m, (key + "Copy").c_str(), true, lm, cu);
        CRegistry::SetValue((key + "\\Sub\\Deep").c_str(), "v", "1", lm);
        CRegistry::CopyKey(k, (key + "Copy").c_str(), true, lm, lm);
        CRegistry::DeleteValue(k, "Text", lm);
        // The second delete of the same value takes the not-found path.
        CRegistry::DeleteValue(k, "Text", lm);
        CRegistry::DeleteValue(m, "Text", lm);
        CRegistry::DeleteKey(k, true, lm);
        CRegistry::DeleteKey(m, true, lm);
        RegistryProbe::SetDaclPermission(k, lm);
        RegistryProbe::SetDaclPermission(m, lm);
        CRegistry::DeleteKey(k, false, lm);
        CRegistry::DeleteKey((key + "Copy\\A\\B").c_str(), false, cu);
        CRegistry::DeleteKey((key + "Copy").c_str(), false, lm);
        CRegistry::DeleteKey(m, false, lm);
    };
    runAll();  // the first call opens the predefined roots once for the process
    const unsigned long before = test::ProcessHandleCount();
    ASSERT_GT(before, 0u) << "the system lists no handles for this process";
    // Over 50 runs, any handle leaked per call would raise the count by at least 50.
    for (int i = 0; i < 50; ++i) runAll();
    EXPECT_EQ(test::ProcessHandleCount(), before);

    // The measure sees a key handle.
    HKEY held = nullptr;
    ASSERT_EQ(RegOpenKeyExA(lm, "Software", 0, KEY_READ, &held), 0);
    // The count goes up by exactly one, which shows that it notices an open key handle.
    EXPECT_EQ(test::ProcessHandleCount(), before + 1);
    RegCloseKey(held);
}

}  // namespace
