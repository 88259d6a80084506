// Folders only administrators and SYSTEM can write. Wine does not enforce file security, so
// the descriptor is checked as data; the creation and the random source for real.
#include "fileops/admin_only_folder.h"

#include "support/scratch_folder.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

namespace setup {
namespace {

// Builds the SID for the type on the local machine (null domain SID) in a buffer of the largest
// SID size. Returns false if it cannot be built or does not equal sid.
bool IsWellKnown(PSID sid, WELL_KNOWN_SID_TYPE type) {
    BYTE known[SECURITY_MAX_SID_SIZE];
    DWORD bytes = sizeof(known);
    return CreateWellKnownSid(type, nullptr, known, &bytes) && EqualSid(sid, known);
}

TEST(AdminOnlyFolder, DescriptorGrantsOnlySystemAndAdministratorsAndIsProtected) {
    // A value that is not 0 shows the call really writes the error out parameter, setting it to 0
    // on success.
    unsigned long error = 0xdeadbeef;
    UniqueLocalMem descriptor = AdminOnlyFolderDescriptor(error);
    ASSERT_TRUE(descriptor) << error;
    EXPECT_EQ(error, 0u);

    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ASSERT_TRUE(GetSecurityDescriptorControl(descriptor.get(), &control, &revision));
    EXPECT_TRUE(control & SE_DACL_PROTECTED) << "the parent's (user-writable) entries must not come in";
    BOOL present = FALSE;
    BOOL defaulted = TRUE;
    PACL dacl = nullptr;
    ASSERT_TRUE(GetSecurityDescriptorDacl(descriptor.get(), &present, &dacl, &defaulted));
    ASSERT_TRUE(present);
    ASSERT_NE(dacl, nullptr) << "a null DACL would let everyone in";
    EXPECT_FALSE(defaulted);
    // Exactly two entries, in the order of expected[]: SYSTEM first, then Administrators.
    ASSERT_EQ(dacl->AceCount, 2);

    const WELL_KNOWN_SID_TYPE expected[] = {WinLocalSystemSid, WinBuiltinAdministratorsSid};
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        SCOPED_TRACE(i);
        void* entry = nullptr;
        ASSERT_TRUE(GetAce(dacl, i, &entry));
        // SidStart marks where the SID begins inside the ACE, so its address is the SID itself.
        auto* ace = static_cast<ACCESS_ALLOWED_ACE*>(entry);
        EXPECT_EQ(ace->Header.AceType, ACCESS_ALLOWED_ACE_TYPE);
        // Both inherit flags give files and subfolders created inside the same two entries.
        EXPECT_EQ(ace->Header.AceFlags, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE);
        EXPECT_EQ(ace->Mask, static_cast<DWORD>(FILE_ALL_ACCESS));
        EXPECT_TRUE(IsWellKnown(&ace->SidStart, expected[i]));
    }
}

// A name that is taken, by a folder or a file, is never used.
TEST(AdminOnlyFolder, CreatesNewFoldersOnly) {
    test_support::ScratchFolder scratch("adminonly");
    ASSERT_TRUE(scratch.Created());
    const std::string folder = scratch.Path() + "\\fresh";
    // The result is a Win32 error code, 0 on success.
    EXPECT_EQ(CreateAdminOnlyFolder(folder), 0u);
    DWORD attributes = GetFileAttributesA(folder.c_str());
    EXPECT_TRUE(attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY));
    // Calling again on an existing folder gives ERROR_ALREADY_EXISTS instead of reusing it.
    EXPECT_EQ(CreateAdminOnlyFolder(folder), static_cast<unsigned long>(ERROR_ALREADY_EXISTS));

    const std::string file = scratch.Path() + "\\file";
    // CREATE_NEW makes the name a file, which must be refused in the same way.
    HANDLE handle = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    CloseHandle(handle);
    EXPECT_EQ(CreateAdminOnlyFolder(file), static_cast<unsigned long>(ERROR_ALREADY_EXISTS));
}

TEST(AdminOnlyFolder, RandomBytesDifferFromDrawToDraw) {
    unsigned char first[16] = {};
    unsigned char second[16] = {};
    ASSERT_TRUE(SecureRandomBytes(first, sizeof(first)));
    ASSERT_TRUE(SecureRandomBytes(second, sizeof(second)));
    // Equal draws would happen by chance only once in 2^128 tries.
    EXPECT_NE(std::memcmp(first, second, sizeof(first)), 0);
}

}  // namespace
}  // namespace setup
