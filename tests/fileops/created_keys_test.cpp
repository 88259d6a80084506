// Keys an installation made, and the climb that deletes emptied parents stopping at the keys
// that were there before it.
#include "fileops/created_keys.h"

#include "fileops_fixture.h"
#include "profile/registry.h"
#include "profile/registry_parent_guard.h"

#include <gtest/gtest.h>

namespace setup {
namespace {

class CreatedKeysTest : public FileOpsTest {
protected:
    void SetUp() override {
        FileOpsTest::SetUp();
        ForgetCreatedKeys();
        base_ = std::string(kTestRoot) + "\\" + scratch_.Name() + "-keys";
    }
    void TearDown() override {
        SetRegistryParentGuard(nullptr);
        ForgetCreatedKeys();
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, microsoftScratch_.c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, microsoftScratch_.c_str());
        FileOpsTest::TearDown();
    }
    std::string Key(const std::string& relative) const { return base_ + "\\" + relative; }
    bool Exists(const std::string& key) const { return test_support::KeyExists(HKEY_LOCAL_MACHINE, key); }

    std::string base_;
    std::string microsoftScratch_ = "Software\\Microsoft\\FileOpsTest-" + std::to_string(GetCurrentProcessId());
};

TEST_F(CreatedKeysTest, MissingKeysAreTheFirstMissingOneAndEverythingBelow) {
    ASSERT_EQ(test_support::CreateKey(HKEY_LOCAL_MACHINE, Key("Pre")), 0);
    EXPECT_EQ(MissingKeys(HKEY_LOCAL_MACHINE, Key("Pre\\A\\B\\")),
              (std::vector<std::string>{Key("Pre\\A"), Key("Pre\\A\\B")}));
    EXPECT_TRUE(MissingKeys(HKEY_LOCAL_MACHINE, Key("Pre")).empty());
    RecordKeysToCreate(HKEY_LOCAL_MACHINE, Key("Pre\\A\\B"));
    EXPECT_EQ(Entries("NewKey"), (std::vector<std::string>{"HKEY_LOCAL_MACHINE\\" + Key("Pre\\A"),
                                                            "HKEY_LOCAL_MACHINE\\" + Key("Pre\\A\\B")}));
}

// Pre existed (empty) before the installation made Pre\Ours\Sub: deleting Sub takes Ours, which
// became empty, and stops at Pre. Without the guard Pre went too.
TEST_F(CreatedKeysTest, TheClimbStopsAtAKeyThatWasThereBefore) {
    for (bool guarded : {false, true}) {
        SCOPED_TRACE(guarded ? "guarded" : "unguarded");
        ForgetCreatedKeys();
        ASSERT_EQ(test_support::CreateKey(HKEY_LOCAL_MACHINE, Key("Pre")), 0);
        RecordKeysToCreate(HKEY_LOCAL_MACHINE, Key("Pre\\Ours\\Sub"));
        ASSERT_EQ(test_support::CreateKey(HKEY_LOCAL_MACHINE, Key("Pre\\Ours\\Sub\\Deeper")), 0);
        SetRegistryParentGuard(guarded ? &MayClimbRemoveKey : nullptr);
        EXPECT_EQ(CRegistry::DeleteKey(Key("Pre\\Ours\\Sub\\Deeper").c_str(), false, HKEY_LOCAL_MACHINE), 0u);
        EXPECT_FALSE(Exists(Key("Pre\\Ours")));
        EXPECT_EQ(Exists(Key("Pre")), guarded);
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, base_.c_str());
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, base_.c_str());
    }
}

// The record may be gone when the climb comes: what was read from it stays known.
TEST_F(CreatedKeysTest, KeysReadFromARecordStayKnownAfterItIsDeleted) {
    ASSERT_EQ(test_support::CreateKey(HKEY_LOCAL_MACHINE, Key("Pre")), 0);
    RecordKeysToCreate(HKEY_LOCAL_MACHINE, Key("Pre\\Ours"));
    ASSERT_EQ(test_support::CreateKey(HKEY_LOCAL_MACHINE, Key("Pre\\Ours\\Sub")), 0);
    ForgetCreatedKeys();
    EXPECT_TRUE(RemoveRecorded(record_.c_str()));  // reads the record
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, record_.c_str());
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, record_.c_str());
    InstallCreatedKeyGuard();
    EXPECT_EQ(CRegistry::DeleteKey(Key("Pre\\Ours\\Sub").c_str(), false, HKEY_LOCAL_MACHINE), 0u);
    EXPECT_FALSE(Exists(Key("Pre\\Ours")));
    EXPECT_TRUE(Exists(Key("Pre")));
}

// Nothing known (an installation recorded before keys were listed): the climb goes on as it
// did, but never into the system's own trees.
TEST_F(CreatedKeysTest, WithoutAListTheSystemTreesStillStay) {
    InstallCreatedKeyGuard();
    ASSERT_EQ(test_support::CreateKey(HKEY_LOCAL_MACHINE, microsoftScratch_ + "\\A\\B"), 0);
    EXPECT_EQ(CRegistry::DeleteKey((microsoftScratch_ + "\\A\\B").c_str(), false, HKEY_LOCAL_MACHINE), 0u);
    EXPECT_TRUE(Exists(microsoftScratch_ + "\\A"));
    ASSERT_EQ(test_support::CreateKey(HKEY_LOCAL_MACHINE, Key("A\\B")), 0);
    EXPECT_EQ(CRegistry::DeleteKey(Key("A\\B").c_str(), false, HKEY_LOCAL_MACHINE), 0u);
    EXPECT_FALSE(Exists(base_));
    struct Case {
        const char* key;
        bool mayGo;
    } cases[] = {
        {"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall", false},
        {"SOFTWARE\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall", false},
        {"Software\\Wow6432Node", false},
        {"Software\\Classes\\CLSID", false},
        {"System\\CurrentControlSet\\Control\\Print", false},
        {"Software\\Maker\\Product", true},
        {"Software\\MicrosoftLike", true},
    };
    for (const Case& c : cases) EXPECT_EQ(MayClimbRemoveKey(HKEY_LOCAL_MACHINE, c.key), c.mayGo) << c.key;
}

}  // namespace
}  // namespace setup
