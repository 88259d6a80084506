/*
 * Checks CProfileSet, which reads values from a main profile, replaces @KEY@ references from a
 * message file and %NAME% words from STRINGS sections, then has its environment expand $...$
 * macros. FixedEnvironment gives fixed answers so every expansion is predictable, and its public
 * fields are changed mid-test to show that the set asks the environment on each call. Before each
 * test the fixture writes data.dat and strings.str into a scratch folder. The tests cover plain
 * lookups, caller buffers, key listings, remote mode, section-variant search, an unopened set,
 * file switches and reads running during reloads.
 */
#include "environment/profile_set.h"

#include "environment/macro_expansion.h"
#include "support/file_text.h"
#include "support/scratch_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

namespace {

// An environment with fixed words; macros expand only $VERSION$ and $LANG_ABBR$.
class FixedEnvironment : public ProfileEnvironment {
public:
    // Public so tests can flip these after the set is opened; later calls see the new values.
    bool remote = false;
    bool network = false;
    bool usbOnly = false;
    std::string osDefine = "XP";
    std::string langAbbr = "EN";

    bool RemoteInstallMode() const override { return remote; }
    bool NetworkOption() const override { return network; }
    bool UsbOnlyOption() const override { return usbOnly; }
    std::string OsDefine() const override { return osDefine; }
    std::string LanguageAbbr() const override { return langAbbr; }
    // The language number and the last string are ignored. An empty abbreviation falls back to
    // langAbbr, so a default call gives "EN" while passing "KR" gives "KR".
    std::string ExpandMacros(const std::string& text, unsigned short, const std::string& abbr,
                             const std::string&) const override {
        setup::MACRO_VALUES values;
        // The source of every "3.2" in the expectations.
        values.version = "3.2";
        values.langAbbr = abbr.empty() ? langAbbr : abbr;
        return setup::ExpandMacroText(text, values);
    }
};

class ProfileSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(scratch_.Created());
        // STRINGS defines %PRODUCT% as "LP-2040". MAIN has one key per lookup case, LIST has a
        // bare line without "=", EMPTY has no keys, DIALOGS has EN and XP variants, and OPTION has
        // NETWORK and EN variants.
        Write("data.dat",
              "[STRINGS]\n%PRODUCT% = \"LP-2040\"\n"
              "[MAIN]\nWELCOME = @MSG_WELCOME@ $VERSION$\nPRODUCT = %PRODUCT% $LANG_ABBR$\nNUM = @NUM@\n"
              "ONE_AT = mail@example\nESCAPED = a\\nb\nUNKNOWN = @NOPE@\nLOOP = @LOOP@\n"
              "[LIST]\nA = $VERSION$\nBARE_@MSG_SHORT@\nC = %PRODUCT%\n"
              "[EMPTY]\n"
              "[DIALOGS]\nX = plain\n[DIALOGS.EN]\nX = en\n[DIALOGS.XP]\nX = xp\n"
              "[OPTION]\n[OPTION.NETWORK]\n[OPTION.EN]\n");
        // This %PRODUCT% must lose to the data file's. LOOP refers to itself twice, so each round
        // of substitution doubles it.
        Write("strings.str",
              "[STRINGS]\n%PRODUCT% = \"Own product\"\n"
              "[MESSAGES]\nMSG_WELCOME = Welcome to %PRODUCT%\\nNext\nMSG_SHORT = short\nNUM = 7\n"
              "LOOP = @LOOP@@LOOP@\n");
    }
    void Write(const std::string& name, const std::string& text) { test_support::WriteBytes(Path(name), text); }
    std::string Path(const std::string& name) const { return scratch_.File(name); }
    // The final false turns escapes off for the main profile, which is why ESCAPED stays "a\\nb"
    // below.
    CProfileSet& OpenDataSet() {
        set_.Open(Path("data.dat").c_str(), Path("data.dat").c_str(), Path("strings.str").c_str(), false);
        return set_;
    }

    test_support::ScratchFolder scratch_{"profileset"};
    FixedEnvironment environment_;
    // Holds a pointer to environment_, which is declared earlier and so is built first.
    CProfileSet set_{&environment_};
};

TEST_F(ProfileSetTest, ValuesPassStringsMessagesAndMacros) {
    CProfileSet& set = OpenDataSet();
    const std::pair<const char*, const char*> cases[] = {
        // Messages are read with escapes on, and the data file's STRINGS win over the
        // message file's own.
        {"WELCOME", "Welcome to LP-2040\nNext 3.2"},
        {"PRODUCT", "LP-2040 EN"},
        {"ONE_AT", "mail@example"},
        {"ESCAPED", "a\\nb"},  // escapes off for the main profile of this set
        {"UNKNOWN", "@NOPE@"},
    };
    for (const auto& [key, expected] : cases) {
        SCOPED_TRACE(key);
        std::string value;
        ASSERT_TRUE(set.GetString("MAIN", key, value));
        EXPECT_EQ(value, expected);
    }
    std::string value;
    EXPECT_FALSE(set.GetString("MAIN", "MISSING", value));
    EXPECT_FALSE(set.GetString("NO_SECTION", "WELCOME", value));
    // With a language abbreviation of "KR", $LANG_ABBR$ becomes KR instead of the environment's
    // EN.
    ASSERT_TRUE(set.GetString("MAIN", "PRODUCT", value, true, 0x0412, "KR", "Korean"));
    EXPECT_EQ(value, "LP-2040 KR");
    // With expansion off, %PRODUCT% is still replaced but the $LANG_ABBR$ macro stays.
    ASSERT_TRUE(set.GetString("MAIN", "PRODUCT", value, false));
    EXPECT_EQ(value, "LP-2040 $LANG_ABBR$");
}

// LOOP keeps growing as @LOOP@@LOOP@ is substituted. The result must stop at kValueBufferBytes - 1
// characters, leaving room for the terminator.
TEST_F(ProfileSetTest, SelfReferencingMessageEndsWithinTheWorkBuffer) {
    std::string value;
    ASSERT_TRUE(OpenDataSet().GetString("MAIN", "LOOP", value));
    EXPECT_LE(value.size(), setup::kValueBufferBytes - 1);
}

// Escapes are on and there is no message file, so the main profile's "\\n" becomes a newline.
TEST_F(ProfileSetTest, EscapesApplyToTheMainProfileWhenTheSetAsksForThem) {
    set_.Open(Path("data.dat").c_str(), Path("data.dat").c_str(), nullptr, true);
    std::string value;
    ASSERT_TRUE(set_.GetString("MAIN", "ESCAPED", value));
    EXPECT_EQ(value, "a\nb");
    // Without a message file *@KEY@* references stay.
    ASSERT_TRUE(set_.GetString("MAIN", "NUM", value));
    EXPECT_EQ(value, "@NUM@");
}

// WELCOME expands to 27 characters ("Welcome to LP-2040", a newline, "Next 3.2"), which needs 28
// bytes. An 8-byte buffer gets false and an empty string. "LP-2040 EN" needs 11 bytes and fits in
// 64.
TEST_F(ProfileSetTest, CallerBufferIsRespected) {
    CProfileSet& set = OpenDataSet();
    char small[8];
    EXPECT_FALSE(set.GetString("MAIN", "WELCOME", small, sizeof(small)));
    EXPECT_STREQ(small, "");
    char fits[64];
    ASSERT_TRUE(set.GetString("MAIN", "PRODUCT", fits, sizeof(fits)));
    EXPECT_STREQ(fits, "LP-2040 EN");
}

// GetDword reads the raw "@NUM@" rather than the message "7", so 99 is overwritten with 0. A
// missing key returns false.
TEST_F(ProfileSetTest, RawReadsAreNotExpanded) {
    CProfileSet& set = OpenDataSet();
    unsigned long number = 99;
    ASSERT_TRUE(set.GetDword("MAIN", "NUM", &number));
    EXPECT_EQ(number, 0u);
    EXPECT_FALSE(set.GetDword("MAIN", "MISSING", &number));
}

// Walks a double-NUL list: each entry ends in a NUL, and an empty entry ends the list.
std::vector<std::string> Entries(const char* list) {
    std::vector<std::string> entries;
    for (const char* p = list; *p; p += std::strlen(p) + 1) entries.emplace_back(p);
    return entries;
}

TEST_F(ProfileSetTest, KeyListingExpandsEachEntry) {
    CProfileSet& set = OpenDataSet();
    char list[256];
    // Entries keep the "key = value" form. The bare line is expanded as a whole, so @MSG_SHORT@
    // becomes "short".
    ASSERT_TRUE(set.GetAllKey("LIST", list, sizeof(list)));
    EXPECT_EQ(Entries(list), (std::vector<std::string>{"A = 3.2", "BARE_short", "C = LP-2040"}));
    ASSERT_TRUE(set.GetAllKey("EMPTY", list, sizeof(list)));
    EXPECT_TRUE(Entries(list).empty());
    EXPECT_FALSE(set.GetAllKey("NO_SECTION", list, sizeof(list)));
    // Too small: the entries that fit stay, still a proper list.
    char small[12];
    // "A = 3.2" plus its NUL takes 8 bytes and the closing NUL makes 9. "BARE_short" would need 11
    // more, so the list stops after the first entry and the call returns false.
    EXPECT_FALSE(set.GetAllKey("LIST", small, sizeof(small)));
    EXPECT_EQ(Entries(small), (std::vector<std::string>{"A = 3.2"}));
}

// Remote mode keeps $VERSION$ but still replaces messages and strings. GetAllKey reports success
// while writing nothing, so the 'x' fill is untouched. GetKeys returns raw key names with no
// replacement.
TEST_F(ProfileSetTest, RemoteInstallModeKeepsMacrosAndListsNothing) {
    CProfileSet& set = OpenDataSet();
    environment_.remote = true;
    std::string value;
    ASSERT_TRUE(set.GetString("MAIN", "WELCOME", value));
    EXPECT_EQ(value, "Welcome to LP-2040\nNext $VERSION$");
    char list[64];
    std::memset(list, 'x', sizeof(list));
    EXPECT_TRUE(set.GetAllKey("LIST", list, sizeof(list)));
    EXPECT_EQ(list[0], 'x');
    std::vector<std::string> keys;
    ASSERT_TRUE(set.GetKeys("LIST", keys));
    EXPECT_EQ(keys, (std::vector<std::string>{"A", "BARE_@MSG_SHORT@", "C"}));
}

TEST_F(ProfileSetTest, SectionVariantsBySuffixSearch) {
    CProfileSet& set = OpenDataSet();
    std::string variant;
    ASSERT_TRUE(set.FindSection("dialogs", variant));
    EXPECT_EQ(variant, "DIALOGS.XP");
    environment_.network = true;
    ASSERT_TRUE(set.FindSection("OPTION", variant));
    EXPECT_EQ(variant, "OPTION.EN");
    environment_.langAbbr = "GR";
    ASSERT_TRUE(set.FindSection("OPTION", variant));
    EXPECT_EQ(variant, "OPTION.NETWORK");
    EXPECT_FALSE(set.FindSection("NOWHERE", variant));
    // SectionExists needs the exact name, apart from case.
    EXPECT_TRUE(set.SectionExists("dialogs.en"));
    EXPECT_FALSE(set.SectionExists("DIALOGS.FN"));
}

TEST_F(ProfileSetTest, UnopenedSetAnswersNothing) {
    CProfileSet set(&environment_);
    std::string value;
    unsigned long number = 0;
    char list[16];
    // A null main path fails, and every read on the unopened set answers false.
    EXPECT_FALSE(set.Open(nullptr, nullptr, nullptr, false));
    EXPECT_FALSE(set.GetString("MAIN", "WELCOME", value));
    EXPECT_FALSE(set.GetDword("MAIN", "NUM", &number));
    EXPECT_FALSE(set.GetAllKey("LIST", list, sizeof(list)));
    EXPECT_FALSE(set.FindSection("DIALOGS", value));
    // A missing file still opens (an empty profile).
    EXPECT_TRUE(set.Open(Path("missing.dat").c_str(), nullptr, nullptr, false));
    EXPECT_FALSE(set.GetString("MAIN", "WELCOME", value));
}

TEST_F(ProfileSetTest, LanguageSwitchReplacesTheMessageFile) {
    CProfileSet& set = OpenDataSet();
    Write("strings_gr.str", "[MESSAGES]\nMSG_WELCOME = Willkommen\n");
    // Only the messages change: WELCOME's own "$VERSION$" still expands.
    ASSERT_TRUE(set.SetMessageFile(Path("strings_gr.str").c_str()));
    std::string value;
    ASSERT_TRUE(set.GetString("MAIN", "WELCOME", value));
    EXPECT_EQ(value, "Willkommen 3.2");
    Write("other.dat", "[MAIN]\nWELCOME = other\n");
    // Replaces the main profile, so the value now comes from other.dat.
    ASSERT_TRUE(set.ReloadMain(Path("other.dat").c_str()));
    ASSERT_TRUE(set.GetString("MAIN", "WELCOME", value));
    EXPECT_EQ(value, "other");
}

// Reloads (a language change) while other threads read: each read sees one file or the
// other, never a profile being freed (ASan finds a read of freed memory).
TEST_F(ProfileSetTest, ReadsWhileReloading) {
    // Both files have an S.EN section, so FindSection must succeed whichever file is loaded.
    Write("one.str", "[MESSAGES]\nMSG = one\n[S.EN]\n");
    Write("two.str", "[MESSAGES]\nMSG = two\n[S.EN]\n");
    CProfileSet set(&environment_);
    // one.str serves as both the main profile and the message file, so ReloadMain and
    // SetMessageFile each swap a profile that readers are using.
    set.Open(Path("one.str").c_str(), nullptr, Path("one.str").c_str(), true);
    std::atomic<bool> stop{false};
    std::atomic<int> wrong{0}, reads{0};
    auto reader = [&] {
        while (!stop) {
            std::string value, section;
            // Any failed read, or a value from neither file, counts as wrong.
            if (!set.GetString("MESSAGES", "MSG", value) || (value != "one" && value != "two")) ++wrong;
            if (!set.FindSection("S", section) || section != "S.EN") ++wrong;
            ++reads;
        }
    };
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) readers.emplace_back(reader);
    for (int round = 0; round < 200; ++round) {
        const std::string path = Path(round % 2 ? "one.str" : "two.str");
        set.ReloadMain(path.c_str());
        set.SetMessageFile(path.c_str());
    }
    // Readers are joined before the counters are read. reads > 0 proves the readers actually ran
    // during the reloads.
    stop = true;
    for (std::thread& t : readers) t.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_GT(reads.load(), 0);
}

}  // namespace
