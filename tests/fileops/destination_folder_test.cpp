// The destination folder on disk: made at start-up, moved when the destination changes.
#include "environment/medium_fixture.h"

#include "fileops/destination_folder.h"
#include "support/code_page_scope.h"

#include <windows.h>

#include <memory>
#include <string>

namespace {

class DestinationFolderTest : public MediumTest {
protected:
    void TearDown() override {
        global_.reset();
        MediumTest::TearDown();
    }
    // The environment as the application starts it, with the destination folder made.
    bool Start(CGlobal& global) {
        if (!global.Initialise(ProgramPath())) return false;
        setup::PrepareDestination(global.Destination(), global.InstallingHistoryRoot());
        return true;
    }
    // A run of the plain medium whose program files folder is the scratch folder's "pf".
    CGlobal& StartUnderScratchProgramFiles() {
        SYSTEM_FACTS facts = ReadSystemFacts();
        facts.programFilesDir = root_ + "\\pf";
        WriteMedium("");
        global_ = std::make_unique<CGlobal>(facts);
        EXPECT_TRUE(Start(*global_));
        return *global_;
    }
    std::string InitialDestination() const { return root_ + "\\pf\\EnvTestMaker\\EnvTest Program"; }

    std::unique_ptr<CGlobal> global_;
};

TEST_F(DestinationFolderTest, MadeAtStartUp) {
    StartUnderScratchProgramFiles();
    ASSERT_FALSE(HasFailure());
    EXPECT_TRUE(FolderExists(InitialDestination()));
}

TEST_F(DestinationFolderTest, ChangeDestination) {
    CGlobal& global = StartUnderScratchProgramFiles();
    ASSERT_FALSE(HasFailure());
    const std::string initial = InitialDestination();

    // Same path in other letter case: nothing happens.
    std::string upper = initial;
    for (char& ch : upper) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
    setup::ChangeDestination(global, upper);
    EXPECT_EQ(global.Destination(), initial);
    EXPECT_FALSE(LogHasPrefix("Set Destination ==> "));

    // A new path: the old empty folders go, the new ones are made and recorded.
    const std::string target = root_ + "\\elsewhere\\Product\\";
    setup::ChangeDestination(global, target);
    EXPECT_EQ(global.Destination(), root_ + "\\elsewhere\\Product");
    EXPECT_EQ(global.InstallDir(), root_ + "\\elsewhere\\Product\\Install");
    EXPECT_TRUE(LogHas("Set Destination ==> " + target));
    EXPECT_EQ(RegistryText(kInstallingKey, "Dest_Dir"), root_ + "\\elsewhere\\Product");
    EXPECT_TRUE(FolderExists(root_ + "\\elsewhere\\Product"));
    EXPECT_FALSE(FolderExists(initial));
    EXPECT_FALSE(FolderExists(root_ + "\\pf\\EnvTestMaker"));

    // A folder the user filled stays when the destination moves on.
    Write("..\\elsewhere\\Product\\keep.txt", "user data");
    setup::ChangeDestination(global, "");
    EXPECT_TRUE(LogHas("Reset Destination Directory [" + initial + "]"));
    EXPECT_EQ(global.Destination(), initial);
    EXPECT_TRUE(FolderExists(initial));
    EXPECT_TRUE(FolderExists(root_ + "\\elsewhere\\Product"));
}

// Under code page 932 a destination named 機能 ends in the trail byte 0x5C: it is the name's
// last byte, not a backslash to remove.
TEST_F(DestinationFolderTest, DestinationEndingInATrailByteKeepsItsLastByte) {
    CGlobal& global = StartUnderScratchProgramFiles();
    ASSERT_FALSE(HasFailure());
    test_support::CodePageScope codePage(932);
    const std::string target = root_ + "\\\x8B\x40\x94\x5C";
    setup::ChangeDestination(global, target + "\\");
    EXPECT_EQ(global.Destination(), target);
    EXPECT_EQ(global.InstallDir(), target + "\\Install");
    EXPECT_EQ(RegistryText(kInstallingKey, "Dest_Dir"), target);
}

TEST_F(DestinationFolderTest, DestinationThatCannotBeCreatedIsLogged) {
    WriteMedium("");
    CGlobal global;
    ASSERT_TRUE(Start(global));
    EXPECT_FALSE(LogHasPrefix("Create Destination Directory fail"));
    Write("..\\blocker", "a file where a folder should be");
    const std::string target = root_ + "\\blocker\\Product";
    setup::ChangeDestination(global, target);
    EXPECT_TRUE(LogHas("Create Destination Directory fail : " + target));
    EXPECT_FALSE(FolderExists(target));
}

}  // namespace
