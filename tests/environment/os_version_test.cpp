/*
 * Checks the version helpers against the running system. GetOsCode must match the code and family
 * set by the ctest entry and accept null outputs. IsWindowsMe is driven by temporarily rewriting
 * the VersionNumber value. IsAdministrator must turn false while the thread impersonates a token
 * whose Administrators group is deny-only, and true again after the impersonation ends.
 */
#include "common/unique_handle.h"
#include "environment/os_version.h"
#include "fileops/administrator.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace setup {
namespace {

// Run once per Windows version by the extra ctest entries, which set the version Wine reports
// (SETUP_WINE_VERSION) and the expected "code,family" (SETUP_EXPECT_OS).
TEST(OsVersion, GetOsCodeReportsTheRunningWindows) {
    const char* expected = std::getenv("SETUP_EXPECT_OS");
    unsigned long code = 0, family = 0;
    ASSERT_TRUE(GetOsCode(&code, &family));
    // With no expectation set, any code is accepted as long as the family is 17.
    if (expected == nullptr) {
        EXPECT_EQ(17u, family) << "code " << code;
        return;
    }
    const char* version = std::getenv("SETUP_WINE_VERSION");
    SCOPED_TRACE(version != nullptr ? version : "?");
    // Compared as the text "code,family" to match the variable's format.
    EXPECT_EQ(expected, std::to_string(code) + "," + std::to_string(family));
}

TEST(OsVersion, GetOsCodeToleratesMissingOuts) {
    unsigned long code = 0;
    // Null outputs are skipped rather than written.
    EXPECT_TRUE(GetOsCode(&code, nullptr));
    EXPECT_TRUE(GetOsCode(nullptr, nullptr));
}

// Scratch change of "VersionNumber", put back afterwards.
class WindowsMeTest : public ::testing::Test {
protected:
    static constexpr const char* kKey = "Software\\Microsoft\\Windows\\CurrentVersion";
    void SetUp() override {
        // Full access is needed, because the tests write and delete VersionNumber under this key.
        ASSERT_EQ(ERROR_SUCCESS, RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, KEY_ALL_ACCESS, key_.put()));
        char value[260] = {};
        DWORD size = sizeof(value);
        // Records whether the value existed and saves it, so TearDown can restore the key exactly.
        had_ = RegQueryValueExA(key_.get(), "VersionNumber", nullptr, nullptr, reinterpret_cast<BYTE*>(value),
                                &size) == ERROR_SUCCESS;
        if (had_) saved_ = value;
    }
    void TearDown() override {
        // Restores the saved text, or removes a value the test created.
        if (had_)
            Set(saved_);
        else
            RegDeleteValueA(key_.get(), "VersionNumber");
    }
    void Set(const std::string& value) {
        RegSetValueExA(key_.get(), "VersionNumber", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1));
    }
    // Opened in SetUp and used by every member below.
    UniqueKey key_;
    bool had_ = false;
    std::string saved_;
};

TEST_F(WindowsMeTest, VersionNumberContaining490) {
    struct Case {
        const char* value;
        bool me;
    } cases[] = {{"4.90.3000", true}, {"4.10.2222", false}, {"5.1.2600", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        Set(c.value);
        EXPECT_EQ(c.me, IsWindowsMe());
    }
    // With the value gone, IsWindowsMe must report false.
    RegDeleteValueA(key_.get(), "VersionNumber");
    EXPECT_FALSE(IsWindowsMe());
}

// Impersonates a copy of the process token whose Administrators group is deny-only, for one scope.
class RestrictedImpersonation {
public:
    RestrictedImpersonation() {
        HANDLE process = nullptr;
        // Duplication and primary-assignment rights are needed to build the restricted copy of the
        // token.
        if (!OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY | TOKEN_ASSIGN_PRIMARY, &process))
            return;
        BYTE admins[SECURITY_MAX_SID_SIZE];
        DWORD adminsBytes = sizeof(admins);
        HANDLE restricted = nullptr;
        HANDLE impersonation = nullptr;
        // Attributes 0; passed as the one SID to disable, which makes Administrators deny-only in
        // the new token.
        SID_AND_ATTRIBUTES disable{admins, 0};
        // Each step runs only if the previous one succeeded, and only the final SetThreadToken
        // sets active_.
        if (CreateWellKnownSid(WinBuiltinAdministratorsSid, nullptr, admins, &adminsBytes) &&
            CreateRestrictedToken(process, 0, 1, &disable, 0, nullptr, 0, nullptr, &restricted) &&
            DuplicateTokenEx(restricted, TOKEN_QUERY | TOKEN_IMPERSONATE, nullptr, SecurityImpersonation,
                             TokenImpersonation, &impersonation))
            active_ = SetThreadToken(nullptr, impersonation) != FALSE;
        // Taken after the whole chain, so after a failure it holds the error of the step that
        // failed.
        error_ = GetLastError();
        // The handles can be closed here, because the thread holds its own reference to the
        // impersonation token once SetThreadToken succeeds.
        for (HANDLE h : {process, restricted, impersonation})
            if (h) CloseHandle(h);
    }
    ~RestrictedImpersonation() {
        // Reverts only if the impersonation started.
        if (active_) RevertToSelf();
    }
    RestrictedImpersonation(const RestrictedImpersonation&) = delete;
    RestrictedImpersonation& operator=(const RestrictedImpersonation&) = delete;
    bool active() const { return active_; }
    DWORD error() const { return error_; }

private:
    bool active_ = false;
    DWORD error_ = 0;
};

TEST(Administrator, AdministratorsGroupDecides) {
    // Wine gives every process a token with the Administrators group enabled.
    EXPECT_TRUE(IsAdministrator());
    {
        RestrictedImpersonation restricted;
        // Without an active impersonation, the false result below would prove nothing.
        ASSERT_TRUE(restricted.active()) << restricted.error();
        EXPECT_FALSE(IsAdministrator()) << "the group is present but deny-only";
    }
    EXPECT_TRUE(IsAdministrator()) << "the process token again after the impersonation ends";
}

}  // namespace
}  // namespace setup
