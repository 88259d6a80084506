// The folder side of the double-byte path table (tests/support/dbcs_paths.h): creating,
// copying into, removing and naming temporary files after folders whose names end in the
// trail byte 0x5C. Under a double-byte ANSI code page (LANG=ja_JP, zh_CN, zh_TW or ko_KR
// for Wine; the CMake runs set SETUP_EXPECT_ACP) the characters of that code page are used
// and the names are checked as the file system lists them. Under any other code page the
// file system cuts the names at 0x5C itself, so the walk is posed with code page 932's lead
// bytes on the rows where the character ends its piece, and only checked for agreeing with
// itself.
#include "fileops_fixture.h"

#include "common/ansi_text.h"
#include "common/path_text.h"
#include "fileops/folder_creation.h"

#include "support/code_page_scope.h"
#include "support/dbcs_paths.h"

#include <cstdlib>
#include <optional>

namespace setup {
namespace {

using test_support::WithCharacter;

bool IsFolder(const std::string& path) {
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool Listed(const std::string& folder, const std::string& name) {
    WIN32_FIND_DATAA found;
    UniqueFind find(FindFirstFileA(path::Join(folder, "*").c_str(), &found));
    if (!find) return false;
    do {
        if (name == found.cFileName) return true;
    } while (FindNextFileA(find.get(), &found));
    return false;
}

// Whether the system's code page reads the bytes as one character (no character of code
// page 949 ends in 0x5C).
bool IsOneSystemCharacter(const char* bytes) {
    wchar_t wide[4] = {};
    return MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes, -1, wide, 4) == 2;
}

// Where the file system itself cuts at every 0x5C, a character followed by more of its name
// gives another folder tree than the walk names.
bool CharacterEndsEachPiece(const char* pattern) {
    for (const char* p = pattern; *p; ++p)
        if (*p == '#' && p[1] != '\0' && p[1] != '\\') return false;
    return true;
}

bool IsDoubleByteCodePage(unsigned codePage) {
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

class DbcsFolders : public FileOpsTest {
protected:
    void SetUp() override {
        FileOpsTest::SetUp();
        if (const char* expected = std::getenv("SETUP_EXPECT_ACP")) {
            ASSERT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected))) << "Wine did not take the code page from LANG";
        }
        systemCodePage_ = IsDoubleByteCodePage(GetACP());
        if (!systemCodePage_) posed_.emplace(932);
        MakeFile("keep.txt");  // the removals' climb stops at the scratch folder
        MakeFile("source.txt", "copied");
    }
    void TearDown() override {
        posed_.reset();
        FileOpsTest::TearDown();
    }
    unsigned CodePage() const { return systemCodePage_ ? GetACP() : 932; }
    // The row's text with the character and the scratch folder in place of "C:\QM".
    std::string Expand(const char* pattern, const char* character) const {
        std::string text = WithCharacter(pattern, character);
        return Path("QM") + text.substr(std::string("C:\\QM").size());
    }

    bool systemCodePage_ = false;
    std::optional<test_support::CodePageScope> posed_;
};

TEST_F(DbcsFolders, EveryFolderOperationKeepsTheCharacterWhole) {
    int characters = 0;
    for (const test_support::DbcsCharacter& character : test_support::kTrail5CCharacters) {
        if (character.codePage != CodePage() || (systemCodePage_ && !IsOneSystemCharacter(character.bytes))) continue;
        ++characters;
        for (const test_support::DbcsPathRow& row : test_support::kDbcsPathRows) {
            if (!systemCodePage_ && !CharacterEndsEachPiece(row.path)) continue;
            const std::string p = Expand(row.path, character.bytes);
            const std::string folder = Expand(row.trimmed, character.bytes);
            const std::string name = path::FileNameOf(folder);
            SCOPED_TRACE(std::string(character.name) + ", " + row.where);

            // Creation: the copy engine's, recorded, and the destination folders' way.
            ASSERT_TRUE(CreateDirectoryPath(p.c_str(), true));
            EXPECT_TRUE(IsFolder(folder));
            if (systemCodePage_) {
                EXPECT_TRUE(Listed(path::FolderOf(folder), name)) << "the name as the file system lists it";
            }
            std::vector<std::string> recorded = Entries("Dir");
            ASSERT_FALSE(recorded.empty());
            EXPECT_EQ(recorded.back(), folder);
            EXPECT_TRUE(DeleteDirectory(folder.c_str(), true));
            EXPECT_FALSE(IsFolder(folder));
            EXPECT_FALSE(Exists("QM")) << "the climb through the empty parents";
            EXPECT_TRUE(Exists("keep.txt"));

            EXPECT_EQ(CreateFolderTree(p, record_), 0u);
            EXPECT_TRUE(IsFolder(folder));
            RemoveEmptyFolderChain(folder.c_str());
            EXPECT_FALSE(Exists("QM"));

            // A copy into the missing folder makes it.
            const std::string file = path::Join(folder, "f.txt");
            ASSERT_TRUE(CopyOneFile(Path("source.txt").c_str(), file.c_str(), false));
            EXPECT_EQ(test_support::ReadBytes(file), "copied");

            // A temporary name takes the first three characters of the name, never half of one.
            if (systemCodePage_) {
                std::string made;
                ASSERT_TRUE(MakeTempFileName(folder.c_str(), made));
                const std::string madeName = path::FileNameOf(made);
                const std::size_t prefix = text::WholeCharacterLength(name, name.size());
                EXPECT_EQ(madeName.substr(0, prefix), name.substr(0, prefix)) << made;
                DeleteFileA(made.c_str());
            }
            EXPECT_TRUE(DeleteDirectory(Path("QM").c_str(), true));
            EXPECT_FALSE(Exists("QM"));
            RegDeleteTreeA(HKEY_LOCAL_MACHINE, record_.c_str());
        }
    }
    EXPECT_GT(characters, 0) << "no character of code page " << CodePage() << " in the table";
}

// A recorded value is "root\key\name": the name starts after the last backslash that is no
// trail byte, so a value named 表 is removed and its key's other values stay.
TEST_F(DbcsFolders, RecordedValueWhoseNameEndsInTheTrailByteIsRemoved) {
    const test_support::CodePageScope codePage(932);
    const std::string key = std::string(kTestRoot) + "\\Values";
    const std::string name = "\x95\x5C";  // 表
    UniqueKey created;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, created.put(),
                              nullptr),
              ERROR_SUCCESS);
    for (const char* value : {name.c_str(), "other"})
        ASSERT_EQ(RegSetValueExA(created.get(), value, 0, REG_SZ, reinterpret_cast<const BYTE*>("x"), 2), ERROR_SUCCESS);
    ASSERT_TRUE(AddRecordEntry(("HKEY_LOCAL_MACHINE\\" + key + "\\" + name).c_str(), kRecordValue));
    ASSERT_TRUE(RemoveRecorded(record_.c_str()));
    EXPECT_EQ(test_support::Text(HKEY_LOCAL_MACHINE, key, name.c_str()), test_support::kMissing);
    EXPECT_EQ(test_support::Text(HKEY_LOCAL_MACHINE, key, "other"), "x");
}

}  // namespace
}  // namespace setup
