// Language selection of CGlobal: start-up choice, string and configure file switch, the
// registry record and the hooks of a change in the running wizard.
#include "medium_fixture.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Adds to the medium fixture a way to wipe what a language selection writes, so a later check can
// tell whether SetLanguage wrote anything.
class GlobalLanguageTest : public MediumTest {
protected:
    // The Installing key values a language selection records.
    void ClearInstallingRecord() {
        // With these three values removed, a value that is missing afterwards proves that no
        // record was written.
        RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, kInstallingKey, "LangCode");
        RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, kInstallingKey, "LangAbbr");
        RegDeleteKeyValueA(HKEY_LOCAL_MACHINE, kInstallingKey, "STR_FILE");
    }
};

// One object serves as both hooks and counts how often each is called, so a test can see which
// steps a language change took.
struct CountingHooks : LanguageTextsReader, LanguageChangeWindow {
    int textsReloaded = 0;
    int windowsShown = 0;
    void ReloadLanguageTexts() override { ++textsReloaded; }
    void ShowLanguageChange() override { ++windowsShown; }
};

struct StartLanguageCase {
    const char* name;
    unsigned short systemLanguage;
    DWORD recorded;  // LangCode in the Installed key; 0 = none
    const char* data;
    unsigned short language;
    unsigned short org;
    const char* abbr;
    const char* dir;
};

// For example, in the first case system language 0x0807 is not listed, but COUNTRY_LANG_CODE maps
// it to 0x0407, which is; in the third case 0x0809 is reached through its primary 0x0009; and a
// recorded 0x12345678 is ignored in favour of the system's 0x0412.
TEST_F(GlobalLanguageTest, StartUpChoosesRecordedOrSystemLanguage) {
    const StartLanguageCase cases[] = {
        {"swiss german mapped", 0x0807, 0,
         "[PROGRAM_LANG_INFO]\n0X0409\n0X0407\n[COUNTRY_LANG_CODE]\n0X0807 = 0X0407\n", 0x0407, 9, "GR", "GR"},
        {"swiss german listed", 0x0807, 0,
         "[PROGRAM_LANG_INFO]\n0X0407\n0X0007\n[COUNTRY_LANG_CODE]\n0X0807 = 0X0407\n", 0x0407, 0x0007, "GR", "GR"},
        {"english variant by primary", 0x0809, 0, "[PROGRAM_LANG_INFO]\n 0X0009 = English\n", 0x0009, 0x0009,
         "EN", "EN"},
        {"recorded korean on english system", 0x0409, 0x0412, "[PROGRAM_LANG_INFO]\n0X0409\n0X0412\n", 0x0412,
         0x0412, "KR", "KR"},
        {"recorded language unsupported", 0x0409, 0x0419, "[PROGRAM_LANG_INFO]\n0X0409\n", 9, 9, "EN", "EN"},
        {"recorded garbage", 0x0412, 0x12345678, "[PROGRAM_LANG_INFO]\n0X0412\n", 0x0412, 0x0412, "KR", "KR"},
        {"no language list", 0x0412, 0, "", 9, 9, "EN", "EN"},
        {"country maps to unsupported", 0x0C07, 0,
         "[PROGRAM_LANG_INFO]\n0X0409\n[COUNTRY_LANG_CODE]\n0X0007 = 0X0410\n", 9, 9, "EN", "EN"},
        {"names from the data file", 0x0411, 0,
         "[PROGRAM_LANG_INFO]\n0X0011\n[LANGUAGE_ABBR]\n0X0011 = JPN\n[LANGUAGE_DIR]\n0X0411 = Japanese\n", 0x0011,
         0x0011, "JPN", "JP"},
    };
    for (const StartLanguageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The maker's registry tree is deleted before each case, so a LangCode recorded for an
        // earlier case cannot steer this one.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software\\EnvTestMaker");
        if (c.recorded) SetRegistryNumber(kInstalledKey, "LangCode", c.recorded);
        WriteMedium(c.data);
        CGlobal global(FactsFor(2, 6, 1, 1, false, c.systemLanguage));
        ASSERT_TRUE(global.Initialise(ProgramPath()));
        EXPECT_EQ(global.LanguageId(), c.language);
        EXPECT_EQ(global.OrgLanguageId(), c.org);
        EXPECT_EQ(global.LanguageAbbrText(), c.abbr);
        EXPECT_EQ(global.LanguageDir(), c.dir);
        // Initialise is expected to write the chosen language into the Installing key, whether it
        // came from the record, the system or the English fallback.
        EXPECT_EQ(RegistryNumber(kInstallingKey, "LangCode"), c.language);
        EXPECT_EQ(RegistryText(kInstallingKey, "LangAbbr"), c.abbr);
    }
}

// The selection's log lines must appear together and in this order, not merely somewhere in the
// log.
TEST_F(GlobalLanguageTest, SelectionIsLoggedLineByLine) {
    WriteMedium("[PROGRAM_LANG_INFO]\n0X0407\n0X0009\n[COUNTRY_LANG_CODE]\n0X0807 = 0X0407\n"
                "[LANGUAGE_DIR]\n0X0007 = German\n0X0009 = English\n");
    CGlobal global(FactsFor(2, 6, 1, 1, false, 0x0807));
    ASSERT_TRUE(global.Initialise(ProgramPath()));
    std::vector<std::string> lines = LogLines();
    const std::vector<std::string> expected = {
        "Set Language : Language ID\t\t= 0X0407",
        "Set Language : Language Abbr\t\t= GR",
        "Set Language : System Language ID\t= 0X0807",
        "Set Language : System Language Abbr = GR",
        "Set Language : Language Dir\t\t= German",
        "Set Language : Org Language ID\t\t= 0X0009",
        "Set Language : Org Language Abbr\t\t= EN",
        "Set Language : Org Language Dir\t\t= English",
        // No Lang_GR.str on this medium: the English file stays.
        "Set Language : String file\t\t= Lang_EN.str",
        "Set Language : Configure file\t\t= " + medium_ + "\\data\\kxinst.kxi",
    };
    auto first = std::find(lines.begin(), lines.end(), expected[0]);
    ASSERT_NE(first, lines.end());
    // Without this guard, first + expected.size() could run past the end of lines when the log
    // stops early.
    ASSERT_GE(static_cast<std::size_t>(lines.end() - first), expected.size());
    EXPECT_EQ(std::vector<std::string>(first, first + expected.size()), expected);
}

// In each case the language is Korean and only the files on the medium change. A missing string or
// configure file leaves the English one in place, and an abbreviation taken from the data file
// changes the string file's name.
TEST_F(GlobalLanguageTest, StringAndConfigureFilesFollowTheLanguage) {
    struct Case {
        const char* name;
        const char* extra;
        bool koreanStringFile;
        const char* stringFileName;
        const char* configureFile;
        const char* hello;  // MSG_HELLO of the string set; null: no such string file
    };
    const Case cases[] = {
        {"korean files", "[INSTALLER_FILE_INFO]\nCONFIGURE_FILE.KR = data\\kr.kxi\n", true, "Lang_KR.str", "data\\kr.kxi", "Annyeong"},
        {"korean configure file missing", "[INSTALLER_FILE_INFO]\nCONFIGURE_FILE.KR = data\\none.kxi\n", true,
         "Lang_KR.str", "data\\kxinst.kxi", "Annyeong"},
        {"no korean string file", "", false, "Lang_EN.str", "data\\kxinst.kxi", "Hello"},
        {"english abbreviation from the data file", "[LANGUAGE_ABBR]\n0X0009 = ENG\n", false, "Lang_ENG.str",
         "data\\kxinst.kxi", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The medium is rebuilt for each case, so a Lang_KR.str written by an earlier case cannot
        // satisfy a case that has none.
        test_support::RemoveTree(medium_);
        CreateDirectoryA(medium_.c_str(), nullptr);
        WriteMedium(std::string("[PROGRAM_LANG_INFO]\n0X0412\n") + c.extra);
        Write("data\\kr.kxi", "[A]\nX = korean\n");
        if (c.koreanStringFile) Write("data\\String\\Lang_KR.str", "[MESSAGES]\nMSG_HELLO = Annyeong\n");
        CGlobal global(FactsFor(2, 6, 1, 1, false, 0x0412));
        ASSERT_TRUE(global.Initialise(ProgramPath()));
        EXPECT_EQ(global.StringFileName(), c.stringFileName);
        EXPECT_EQ(global.StringFilePath(), medium_ + "\\data\\String\\" + c.stringFileName);
        EXPECT_EQ(global.ConfigureFilePath(), medium_ + "\\" + c.configureFile);
        // At start-up the record names the string file in effect before the switch.
        EXPECT_EQ(RegistryText(kInstallingKey, "STR_FILE"), medium_ + "\\data\\String\\Lang_EN.str");
        std::string hello;
        EXPECT_EQ(global.StringSet().GetString("MESSAGES", "MSG_HELLO", hello), c.hello != nullptr);
        if (c.hello) {
            EXPECT_EQ(hello, c.hello);
        }
        // This path is expected to be Lang_KR.str even when that file does not exist, as in the
        // last two cases.
        EXPECT_EQ(global.OrgLanguageStringFile(), medium_ + "\\data\\String\\Lang_KR.str");
    }
}

TEST_F(GlobalLanguageTest, ChangeInTheRunningWizard) {
    WriteMedium("[PROGRAM_LANG_INFO]\n0X0009\n0X0007\n[OPTION.GR]\nSHOW_INST_ERROR = 1\n[VALUES]\nGREETING = @MSG_HELLO@\n");
    Write("data\\String\\Lang_GR.str", "[MESSAGES]\nMSG_HELLO = Hallo\n");
    CGlobal global(FactsFor(2, 6, 1, 1, false, 0x0409));
    CountingHooks hooks;
    global.SetLanguageTextsReader(&hooks);
    global.SetLanguageChangeWindow(&hooks);
    ASSERT_TRUE(global.Initialise(ProgramPath()));
    EXPECT_EQ(global.LanguageId(), 0x0009);
    // Initialise already reloads the texts once but opens no change window.
    EXPECT_EQ(hooks.textsReloaded, 1);
    EXPECT_EQ(hooks.windowsShown, 0);
    EXPECT_FALSE(global.ShowInstallError());

    // The current language again: nothing happens at all.
    ClearInstallingRecord();
    // Asking for the language already in use returns false and writes no record, which the missing
    // LangAbbr shows.
    EXPECT_FALSE(global.SetLanguage(0x0009, true));
    EXPECT_EQ(RegistryText(kInstallingKey, "LangAbbr"), test_support::kMissing);
    EXPECT_EQ(hooks.textsReloaded, 1);
    EXPECT_EQ(hooks.windowsShown, 0);

    // 0x0407 is not listed, but its primary 0x0007 is, so that is the language that takes effect.
    EXPECT_TRUE(global.SetLanguage(0x0407, true));
    EXPECT_EQ(global.LanguageId(), 0x0007);
    EXPECT_EQ(global.LanguageAbbrText(), "GR");
    EXPECT_EQ(global.StringFileName(), "Lang_GR.str");
    EXPECT_EQ(RegistryNumber(kInstallingKey, "LangCode"), 0x0007u);
    EXPECT_EQ(RegistryText(kInstallingKey, "LangAbbr"), "GR");
    // STR_FILE names the English file that was in effect before the switch.
    EXPECT_EQ(RegistryText(kInstallingKey, "STR_FILE"), medium_ + "\\data\\String\\Lang_EN.str");
    EXPECT_TRUE(global.ShowInstallError());  // options re-read with the language suffix
    EXPECT_EQ(hooks.textsReloaded, 2);
    EXPECT_EQ(hooks.windowsShown, 1);
    std::string greeting;
    // The data set expands @MSG_HELLO@ through the new German string set, which is why the
    // greeting reads Hallo.
    ASSERT_TRUE(global.DataSet().GetString("VALUES", "GREETING", greeting));
    EXPECT_EQ(greeting, "Hallo");

    // Without refresh (command-line language) the window stays closed.
    EXPECT_TRUE(global.SetLanguage(0x0409, false));
    EXPECT_EQ(hooks.windowsShown, 1);
    // A change without refresh still reloads the texts; only the window is skipped.
    EXPECT_EQ(hooks.textsReloaded, 3);
}

// Worker threads read through the profile sets and the options while the wizard thread
// changes the language back and forth: every read sees one language or the other, whole.
TEST_F(GlobalLanguageTest, ReadsDuringALanguageChange) {
    // Both languages have a string file, so a complete read in either language yields one of the
    // two greetings, and anything else counts as a wrong read.
    WriteMedium("[PROGRAM_LANG_INFO]\n0X0009\n0X0007\n[OPTION]\n[OPTION.GR]\nSHOW_INST_ERROR = 1\n"
                "[VALUES]\nGREETING = @MSG_HELLO@\n");
    Write("data\\String\\Lang_GR.str", "[MESSAGES]\nMSG_HELLO = Hallo\n");
    Write("data\\String\\Lang_EN.str", "[MESSAGES]\nMSG_HELLO = Hello\n");
    CGlobal global(FactsFor(2, 6, 1, 1, false, 0x0409));
    ASSERT_TRUE(global.Initialise(ProgramPath()));

    auto isHello = [](const std::string& text) { return text == "Hallo" || text == "Hello"; };
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0}, wrongGreeting{0}, wrongMessage{0}, wrongSection{0};
    auto reader = [&] {
        while (!stop) {
            std::string greeting, hello, section;
            if (!global.DataSet().GetString("VALUES", "GREETING", greeting) || !isHello(greeting)) ++wrongGreeting;
            if (!global.StringSet().GetString("MESSAGES", "MSG_HELLO", hello) || !isHello(hello)) ++wrongMessage;
            // FindSection reports which variant of OPTION is in force, which must be the plain one
            // or OPTION.GR.
            if (!global.DataSet().FindSection("OPTION", section) || (section != "OPTION" && section != "OPTION.GR"))
                ++wrongSection;
            (void)global.ShowInstallError();
            ++reads;
        }
    };
    std::vector<std::thread> readers;
    for (int i = 0; i < 3; ++i) readers.emplace_back(reader);
    // Round 0 asks for 0x0407 and odd rounds ask for 0x0409, so round 39, the last one, leaves
    // English in place.
    for (int round = 0; round < 40; ++round) global.SetLanguage(round % 2 ? 0x0409 : 0x0407, true);
    stop = true;
    for (std::thread& t : readers) t.join();
    EXPECT_EQ(wrongGreeting.load(), 0);
    EXPECT_EQ(wrongMessage.load(), 0);
    EXPECT_EQ(wrongSection.load(), 0);
    // A nonzero count shows that the readers really ran while the changes were made.
    EXPECT_GT(reads.load(), 0);
    EXPECT_EQ(global.LanguageAbbrText(), "EN");  // the last change was back to English
}

}  // namespace
