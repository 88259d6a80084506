/*
 * Checks that CRegistry::SaveToFile writes a text export of a key tree and that
 * CRegistry::LoadFromFile reads such text back into the registry. Each test writes keys below a
 * scratch top key with the raw registry helpers, then exports or imports through CRegistry and
 * compares either the file's lines or the registry's contents. The fixture names that top key
 * after its scratch folder and deletes it under both HKLM and HKCU in TearDown, so no keys carry
 * over from one test to the next. Lines() drops blank separator lines, so the expectations list
 * only section headers and value lines.
 */
#include "profile/registry.h"

#include "process_handles.h"
#define SETUP_DEFINE_FAILING_ALLOCATION
#include "support/failing_allocation.h"
#include "support/file_text.h"
#include "support/raw_registry.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace test_support;

// A scratch folder for the files and scratch keys under HKLM and HKCU, removed afterwards.
class RegistryFileTest : public ::testing::Test {
protected:
    // If the scratch folder could not be created, the test ends here before any key is written.
    void SetUp() override { ASSERT_TRUE(scratch_.Created()); }
    void TearDown() override {
        if (top_.empty()) return;  // an empty name would clear the whole root
        // RegDeleteTreeA removes top_ and everything below it under both roots, which also catches
        // keys that an import created under HKCU.
        for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) RegDeleteTreeA(root, top_.c_str());
    }

    std::string File(const std::string& name) const { return scratch_.File(name); }
    // For example, Key("A") gives top_ + "\\Scratch\\A".
    std::string Key(const std::string& relative) const { return base_ + "\\" + relative; }

    // The file's lines without the blank ones between sections.
    static std::vector<std::string> Lines(const std::string& text) {
        // CrLfLines splits the text into lines, and std::erase then removes every empty string
        // wherever it appears.
        std::vector<std::string> lines = CrLfLines(text);
        std::erase(lines, std::string());
        return lines;
    }

    ScratchFolder scratch_{"RegistryFileTest"};
    // dir_ and top_ refer into scratch_, and base_ is built from top_; this works only because
    // scratch_ is declared first and members are initialized in declaration order.
    const std::string& dir_ = scratch_.Path();
    const std::string& top_ = scratch_.Name();  // the keys are named like the folder
    const std::string base_ = top_ + "\\Scratch";
};

// The expected list shows how each value is exported: the REG_EXPAND_SZ value "Searched" is left
// out, binary data is written as a bare "hex:" with no bytes, and 10 becomes eight lowercase hex
// digits (0000000a). Sections for the subkeys B and C follow their parent's section.
TEST_F(RegistryFileTest, ExportWritesSectionsParentFirstAndOneLinePerValue) {
    const HKEY lm = HKEY_LOCAL_MACHINE;
    const std::string a = Key("A");
    const BYTE blob[] = {1, 2, 3};
    ASSERT_EQ(RawNumber(lm, a, "Count", 10), 0);
    ASSERT_EQ(RawText(lm, a, "Path", "C:\\A"), 0);
    ASSERT_EQ(RawText(lm, a, "Searched", "%PATH%", REG_EXPAND_SZ), 0);
    ASSERT_EQ(Raw(lm, a + "\\B", "Blob", REG_BINARY, blob, sizeof(blob)), 0);
    HKEY empty = nullptr;
    ASSERT_EQ(RegCreateKeyA(lm, (a + "\\C").c_str(), &empty), 0);
    RegCloseKey(empty);  // an empty key still gets a header

    const std::string file = File("export.reg");
    ASSERT_EQ(CRegistry::SaveToFile(a.c_str(), file.c_str(), lm), 0u);
    const std::vector<std::string> expected = {
        "[HKEY_LOCAL_MACHINE\\" + a + "]",
        "\"Count\"=dword:0000000a",
        "\"Path\"=\"C:\\A\"",
        "[HKEY_LOCAL_MACHINE\\" + a + "\\B]",
        "\"Blob\"=hex:",
        "[HKEY_LOCAL_MACHINE\\" + a + "\\C]",
    };
    // Blank lines are removed before the comparison; on failure the raw file text is printed.
    EXPECT_EQ(Lines(ReadBytes(file)), expected) << ReadBytes(file);
    const std::string bytes = ReadBytes(file);
    // A header line must be followed directly by CR LF and then the first value, so there is no
    // blank line between a header and its values.
    EXPECT_NE(bytes.find("]\r\n\"Count\""), std::string::npos) << "lines end with CR LF";
}

// Text containing backslashes, the empty string, the unnamed default value, and text with
// surrounding spaces or an '=' all survive the round trip, as do the DWORD extremes 0 and
// 0xFFFFFFFF. Binary and expandable values do not come back.
TEST_F(RegistryFileTest, ExportThenImportRestoresTextAndNumbers) {
    const HKEY cu = HKEY_CURRENT_USER;
    const std::string tree = Key("Tree");
    const BYTE blob[] = {9};
    ASSERT_EQ(RawText(cu, tree, "Path", "C:\\Program Files\\new\\readme.txt"), 0);
    ASSERT_EQ(RawText(cu, tree, "Empty", ""), 0);
    ASSERT_EQ(RawText(cu, tree, "", "default"), 0);
    ASSERT_EQ(RawText(cu, tree, "Spaced", "  a = b  "), 0);
    ASSERT_EQ(RawNumber(cu, tree, "Max", 0xFFFFFFFF), 0);
    ASSERT_EQ(RawNumber(cu, tree, "Zero", 0), 0);
    ASSERT_EQ(Raw(cu, tree, "Blob", REG_BINARY, blob, sizeof(blob)), 0);
    ASSERT_EQ(RawText(cu, tree, "Expand", "%TEMP%", REG_EXPAND_SZ), 0);
    ASSERT_EQ(RawText(cu, tree + "\\Sub\\Deep", "Inner", "deep"), 0);
    ASSERT_EQ(RawNumber(cu, tree + "\\Sub", "N", 0x1234), 0);

    const std::string file = File("tree.reg");
    ASSERT_EQ(CRegistry::SaveToFile(tree.c_str(), file.c_str(), cu), 0u);
    // The tree is deleted before the import, so every value read afterwards must have come from
    // the file.
    ASSERT_EQ(RegDeleteTreeA(cu, tree.c_str()), 0);
    ASSERT_EQ(CRegistry::LoadFromFile(file.c_str()), 0u) << ReadBytes(file);

    EXPECT_EQ(Text(cu, tree, "Path"), "C:\\Program Files\\new\\readme.txt");
    EXPECT_EQ(Text(cu, tree, "Empty"), "");
    EXPECT_EQ(Text(cu, tree, ""), "default");
    EXPECT_EQ(Text(cu, tree, "Spaced"), "  a = b  ");
    EXPECT_EQ(Number(cu, tree, "Max"), 0xFFFFFFFFu);
    EXPECT_EQ(Number(cu, tree, "Zero"), 0u);
    EXPECT_FALSE(HasValue(cu, tree, "Blob")) << "binary data is not recorded";
    EXPECT_FALSE(HasValue(cu, tree, "Expand"));
    EXPECT_EQ(Text(cu, tree + "\\Sub\\Deep", "Inner"), "deep");
    EXPECT_EQ(Number(cu, tree + "\\Sub", "N"), 0x1234u);
}

TEST_F(RegistryFileTest, ExportRefusesAnExistingFileAndWritesNothingForHkeyUsers) {
    const HKEY lm = HKEY_LOCAL_MACHINE;
    ASSERT_EQ(RawText(lm, Key("A"), "Path", "x"), 0);
    const std::string existing = File("existing.reg");
    WriteBytes(existing, "keep me\r\n");
    // The existing file is left byte for byte as it was.
    EXPECT_EQ(CRegistry::SaveToFile(Key("A").c_str(), existing.c_str(), lm), static_cast<unsigned long>(ERROR_FILE_EXISTS));
    EXPECT_EQ(ReadBytes(existing), "keep me\r\n");

    const std::string users = File("users.reg");
    // For the HKEY_USERS root the call reports success and leaves an empty file behind.
    EXPECT_EQ(CRegistry::SaveToFile(".DEFAULT", users.c_str(), HKEY_USERS), 0u);
    EXPECT_NE(GetFileAttributesA(users.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ReadBytes(users), "");

    // Values whose names do not fit the 260-byte enumeration buffer are left out.
    ASSERT_EQ(RawText(lm, Key("A"), std::string(300, 'n').c_str(), "long"), 0);
    const std::string longName = File("longname.reg");
    EXPECT_EQ(CRegistry::SaveToFile(Key("A").c_str(), longName.c_str(), lm), 0u);
    // The two lines are the header and "Path"; the 300-character name produces no line.
    EXPECT_EQ(Lines(ReadBytes(longName)).size(), 2u) << ReadBytes(longName);

    const std::string missing = File("missing.reg");
    EXPECT_EQ(CRegistry::SaveToFile(Key("Missing").c_str(), missing.c_str(), lm),
              static_cast<unsigned long>(ERROR_FILE_NOT_FOUND));
    // A missing source key gives file-not-found, and no text is written.
    EXPECT_EQ(ReadBytes(missing), "");

    const unsigned long invalid = ERROR_INVALID_PARAMETER;
    EXPECT_EQ(CRegistry::SaveToFile(nullptr, File("n1.reg").c_str(), lm), invalid);
    EXPECT_EQ(CRegistry::SaveToFile("", File("n2.reg").c_str(), lm), invalid);
    EXPECT_EQ(CRegistry::SaveToFile(Key("A").c_str(), nullptr, lm), invalid);
    EXPECT_EQ(CRegistry::SaveToFile(Key("A").c_str(), "", lm), invalid);
    // Only a nonzero result is checked here, not the specific error.
    EXPECT_NE(CRegistry::SaveToFile(Key("A").c_str(), File("no\\such\\folder.reg").c_str(), lm), 0u);
}

// The profile writer would put a bare file name into the Windows folder.
TEST_F(RegistryFileTest, ExportToARelativeNameWritesBesideTheCurrentFolder) {
    const HKEY lm = HKEY_LOCAL_MACHINE;
    ASSERT_EQ(RawText(lm, Key("A"), "Path", "x"), 0);
    char previous[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, previous);
    // The current folder is switched so that the bare name resolves inside the scratch folder.
    ASSERT_TRUE(SetCurrentDirectoryA(dir_.c_str()));
    unsigned long result = CRegistry::SaveToFile(Key("A").c_str(), "relative.reg", lm);
    // The previous folder is restored before any check, so the rest of the run does not stay
    // inside the scratch folder.
    SetCurrentDirectoryA(previous);
    EXPECT_EQ(result, 0u);
    auto lines = Lines(ReadBytes(File("relative.reg")));
    ASSERT_EQ(lines.size(), 2u);
    // lines[0] is the section header, and the value comes next.
    EXPECT_EQ(lines[1], "\"Path\"=\"x\"");
}

// The import accepts spaces around '=', DWORDs without padding (FF gives 255, 0000000a gives 10),
// root names in lowercase, LF-only line ends and unquoted value names. It skips hex: lines, and a
// doubled-quoted value reads back as x.
TEST_F(RegistryFileTest, ImportReadsEachLineForm) {
    const HKEY lm = HKEY_LOCAL_MACHINE;
    const HKEY cu = HKEY_CURRENT_USER;
    const std::string file = File("import.reg");
    WriteBytes(file,
               "[HKEY_LOCAL_MACHINE\\" + Key("LM") + "]\r\n"
               "\"Text\" = \"C:\\A\"\r\n"
               "\"Hex\"=dword:FF\r\n"
               "\"Padded\"=dword:0000000a\r\n"
               "\"Blob\"=hex:01,02\r\n"
               "[hkey_current_user\\" + Key("CU") + "]\n"
               "Unquoted=\"\"x\"\"\n"
               "[" + Key("Bare") + "]\r\n"
               "\"v\"=dword:1\r\n");
    EXPECT_EQ(CRegistry::LoadFromFile(file.c_str()), 0u);
    EXPECT_EQ(Text(lm, Key("LM"), "Text"), "C:\\A");
    EXPECT_EQ(Number(lm, Key("LM"), "Hex"), 255u);
    EXPECT_EQ(Number(lm, Key("LM"), "Padded"), 10u);
    EXPECT_FALSE(HasValue(lm, Key("LM"), "Blob"));
    EXPECT_EQ(Text(cu, Key("CU"), "Unquoted"), "x");
    // The lowercase hkey_current_user section was written to HKCU only.
    EXPECT_FALSE(KeyExists(lm, Key("CU")));
    EXPECT_EQ(Number(lm, Key("Bare"), "v"), 1u) << "a section without a root name is under HKLM";
}

// In the "binary last" case, a skipped hex: line after a failing line leaves 0 as the result, so
// that line counts as a success.
TEST_F(RegistryFileTest, ImportResultIsThatOfTheLastSection) {
    const HKEY lm = HKEY_LOCAL_MACHINE;
    struct Case {
        const char* what;
        std::string body;
        unsigned long result;
    };
    const std::string s1 = "[" + Key("One") + "]\r\n";
    const std::string s2 = "[" + Key("Two") + "]\r\n";
    const Case cases[] = {
        {"unknown type", s1 + "\"M\"=multi:abc\r\n", ERROR_INVALID_DATA},
        {"no type at all", s1 + "\"M\"=abc\r\n", ERROR_INVALID_DATA},
        {"bare line", s1 + "\"M\"\r\n", ERROR_INVALID_DATA},
        {"earlier error forgotten", s1 + "\"M\"=multi:abc\r\n" + s2 + "\"v\"=\"ok\"\r\n", 0},
        {"error in the last line", s1 + "\"v\"=\"ok\"\r\n\"M\"=multi:abc\r\n", ERROR_INVALID_DATA},
        {"binary last", s1 + "\"M\"=multi:abc\r\n\"B\"=hex:\r\n", 0},
        {"empty section", s1, 0},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = File("case" + std::to_string(n++) + ".reg");
        WriteBytes(file, c.body);
        EXPECT_EQ(CRegistry::LoadFromFile(file.c_str()), c.result);
        // Each case creates the section key even when its value line fails, and M is never stored.
        EXPECT_TRUE(KeyExists(lm, Key("One")));
        EXPECT_FALSE(HasValue(lm, Key("One"), "M"));
    }
    // The "ok" value written by the fourth case is still there after the remaining cases have run.
    EXPECT_EQ(Text(lm, Key("Two"), "v"), "ok");
}

// Garbage never crashes and gives a defined result; nothing outside the named keys changes.
TEST_F(RegistryFileTest, ImportOfGarbage) {
    struct Case {
        const char* what;
        std::string bytes;
        unsigned long result;
    };
    const std::string nul("\0", 1);
    const Case cases[] = {
        {"empty file", "", ERROR_INVALID_DATA},
        {"no sections", "\"a\"=\"b\"\r\nplain text\r\n", ERROR_INVALID_DATA},
        {"NUL before the first section", nul + "[" + Key("Nul") + "]\r\n\"a\"=\"b\"\r\n", ERROR_INVALID_DATA},
        {"NUL inside a value", "[" + Key("Nul2") + "]\r\n\"a\"=\"b" + nul + "c\"\r\n\"d\"=\"e\"\r\n", 0},
        {"binary noise", std::string("\xff\xfe\x01\x02[\x80]\r\n=\r\n====\r\n", 16), ERROR_INVALID_DATA},
        {"empty name, empty value", "[" + Key("Empty") + "]\r\n=\r\n", ERROR_INVALID_DATA},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = File("garbage" + std::to_string(n++) + ".reg");
        WriteBytes(file, c.bytes);
        EXPECT_EQ(CRegistry::LoadFromFile(file.c_str()), c.result);
    }
    // A NUL before the first section stops that section from being created at all.
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, Key("Nul")));
    // A missing file is reported as invalid data, not as file-not-found.
    EXPECT_EQ(CRegistry::LoadFromFile(File("missing.reg").c_str()), static_cast<unsigned long>(ERROR_INVALID_DATA));
    EXPECT_EQ(CRegistry::LoadFromFile(""), static_cast<unsigned long>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(CRegistry::LoadFromFile(nullptr), static_cast<unsigned long>(ERROR_INVALID_PARAMETER));

    // Unknown roots and names without a backslash land under HKLM, named as written.
    const std::string word = top_ + "-word";
    const std::string file = File("roots.reg");
    // The section name without a backslash and the HKEY_USERS section both land under HKLM, so
    // "HKEY_USERS\\" + top_ ends up as a literal subkey path there.
    WriteBytes(file, "[" + word + "]\r\n\"a\"=\"1\"\r\n[HKEY_USERS\\" + top_ + "]\r\n\"b\"=\"2\"\r\n");
    EXPECT_EQ(CRegistry::LoadFromFile(file.c_str()), 0u);
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, word, "a"), "1");
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, "HKEY_USERS\\" + top_, "b"), "2");
    // Both keys lie outside top_, so TearDown would not remove them.
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, word.c_str());
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, "HKEY_USERS");
}

// More than 4096 bytes of lines in one section and of section names: nothing is cut off.
TEST_F(RegistryFileTest, LargeFilesImportCompletely) {
    // Section 0 alone has 300 lines of at least 33 bytes each ("Value0" plus quotes, '=' and 20
    // 'd's, then CR LF), about 9900 bytes. Together, the 100 headers of more than 60 characters
    // each also pass 4096 bytes.
    std::string body;
    for (int s = 0; s < 100; ++s) {
        body += "[" + Key("Section" + std::to_string(s) + "-" + std::string(40, 'n')) + "]\r\n";
        if (s == 0)
            for (int v = 0; v < 300; ++v)
                body += "\"Value" + std::to_string(v) + "\"=\"" + std::string(20, 'd') + "\"\r\n";
        body += "\"Last\"=dword:" + std::to_string(s % 10) + "\r\n";
    }
    const std::string file = File("large.reg");
    WriteBytes(file, body);
    EXPECT_EQ(CRegistry::LoadFromFile(file.c_str()), 0u);
    const std::string first = Key("Section0-" + std::string(40, 'n'));
    EXPECT_EQ(Text(HKEY_LOCAL_MACHINE, first, "Value299"), std::string(20, 'd'));
    EXPECT_EQ(Number(HKEY_LOCAL_MACHINE, Key("Section99-" + std::string(40, 'n')), "Last"), 9u);
}

// Exported: running out of memory is error 14, never an exception.
TEST_F(RegistryFileTest, OutOfMemoryIsError14) {
    const std::string a = Key("A");
    ASSERT_EQ(RawText(HKEY_LOCAL_MACHINE, a, "Path", "C:\\A"), 0);
    const std::string imported = File("import.reg");
    WriteBytes(imported, "[HKEY_CURRENT_USER\\" + Key("B") + "]\r\n\"Name\"=\"text\"\r\n");
    const std::string exported = File("export.reg");
    unsigned long saved = 0, loaded = 0;
    {
        // The save and the load run only while FailingAllocations is in scope.
        FailingAllocations failing;
        try {
            saved = CRegistry::SaveToFile(a.c_str(), exported.c_str(), HKEY_LOCAL_MACHINE);
            loaded = CRegistry::LoadFromFile(imported.c_str());
        } catch (...) {
            // 0xDEAD marks an escaped exception, so that case fails the checks at 279 and 280 with
            // a value of its own.
            saved = loaded = 0xDEAD;
        }
    }
    EXPECT_EQ(saved, 14u);
    EXPECT_EQ(loaded, 14u);
    // The failed import wrote nothing, not even partially.
    EXPECT_FALSE(HasValue(HKEY_CURRENT_USER, Key("B"), "Name"));
}

TEST_F(RegistryFileTest, NoExportOrImportLeavesAHandleOpen) {
    const HKEY lm = HKEY_LOCAL_MACHINE;
    ASSERT_EQ(RawText(lm, Key("A\\B"), "Path", "x"), 0);
    ASSERT_EQ(RawNumber(lm, Key("A"), "N", 1), 0);
    const std::string good = File("good.reg");
    const std::string bad = File("bad.reg");
    WriteBytes(bad, "[" + Key("Bad") + "]\r\n\"M\"=multi:abc\r\n");
    int n = 0;
    auto runAll = [&] {
        const std::string out = File("out" + std::to_string(n++) + ".reg");
        CRegistry::SaveToFile(Key("A").c_str(), out.c_str(), lm);
        // The second save to the same name takes the file-exists path.
        CRegistry::SaveToFile(Key("A").c_str(), out.c_str(), lm);  // exists
        CRegistry::SaveToFile(Key("Missing").c_str(), (out + "m").c_str(), lm);
        // The file just exported is imported again, along with a file holding a bad line and a
        // missing file.
        CRegistry::LoadFromFile(out.c_str());
        CRegistry::LoadFromFile(bad.c_str());
        CRegistry::LoadFromFile(File("missing.reg").c_str());
    };
    // This warm-up run comes before the count is taken, so any one-time handles are already
    // included in before.
    runAll();
    const unsigned long before = test::ProcessHandleCount();
    ASSERT_GT(before, 0u);
    // Any handle leaked per call would raise the count by at least 30 over these runs.
    for (int i = 0; i < 30; ++i) runAll();
    EXPECT_EQ(test::ProcessHandleCount(), before);
}

}  // namespace
