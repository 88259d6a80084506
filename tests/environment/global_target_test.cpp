// System facts, OS define, destination, port and the macros of CGlobal.
#include "medium_fixture.h"

#include "common/ansi_text.h"
#include "support/code_page_scope.h"

#include <windows.h>

#include <winspool.h>

#include <cstdlib>
#include <vector>

namespace {

// Adds nothing to MediumTest; each test writes its own medium, builds a CGlobal, calls Initialise
// with the medium's Setup.exe path and checks the results and the log.
class GlobalTargetTest : public MediumTest {};

// Version keys map to OS define names, and OS_DIR maps some of those names to folders. The tests
// below expect a define with no OS_DIR entry, such as W98 or XP64, to come back unchanged as the
// OS directory.
constexpr const char* kOsDefine =
    "[OS_DEFINE]\n0X0001040A = W98\n0X0001045A = WME\n0X00020400 = NT4\n0X00020500 = W2K\n0X00020501 = XP\n"
    "0X00020502 = W2K3\n0X00020502.64.PRO = XP64\n0X00020502.64.SER = W2K3_64\n0X00020601 = W7\n"
    "0X00020601.64 = W7_64\n0X00020A00.64 = W10_64\n"
    "[OS_DIR]\nXP = WinXP\nW7_64 = Win7x64\n";

// The real system as the Wine of this run poses it (SETUP_WINE_VERSION of the ctest entry).
// A 64-bit build always runs on 64-bit Windows, so the ".64" keys come first.
TEST_F(GlobalTargetTest, OsDefineOfTheRunningSystem) {
    // An unset variable becomes an empty string, which matches no row of the table, so the test
    // skips.
    const char* version = std::getenv("SETUP_WINE_VERSION");
    std::string wine = version ? version : "";
    struct Expected {
        const char* wineVersion;
        const char* osDefine;
        const char* osDir;
    };
    // Vista has no key in kOsDefine, so its row depends on the DEF_WIN2KS = MODERN entry that the
    // test appends to the data file.
    const Expected table[] = {
        {"winxp", "XP", "WinXP"},           // 5.1 has no .64 key here: the 32-bit key serves
        {"winxp64", "XP64", "XP64"},        // 5.2 workstation: .64.PRO
        {"win2003", "W2K3_64", "W2K3_64"},  // 5.2 server: .64.SER
        {"vista", "MODERN", "MODERN"},      // unlisted: DEF_WIN2KS
        {"win7", "W7_64", "Win7x64"},
        {"win10", "W10_64", "W10_64"},
    };
    // The loop keeps the last matching row; a Wine version that is not in the table skips the test
    // rather than failing it.
    const Expected* expected = nullptr;
    for (const Expected& e : table)
        if (wine == e.wineVersion) expected = &e;
    if (!expected) GTEST_SKIP() << "no expectation for Wine version '" << wine << "'";

    // The OS variant of OPTION applies from the first read of the options.
    WriteMedium(std::string(kOsDefine) + "[OS_DEFINE]\nDEF_WIN2KS = MODERN\n[OPTION." + expected->osDefine +
                "]\nUSB_ONLY = 1\n[OPTION]\nUSB_ONLY = 0\n");
    // No facts are passed, so the define depends on the version that this run's system reports.
    CGlobal global;
    ASSERT_TRUE(global.Initialise(ProgramPath()));
    // OPTION.<define> sets USB_ONLY = 1 over the plain OPTION value 0. The OFF line must be absent
    // from the whole log, which shows the variant was in force from the first read and not applied
    // afterwards.
    EXPECT_TRUE(global.UsbOnly());
    EXPECT_FALSE(LogHas("USB ONLY Option is OFF"));
    EXPECT_EQ(global.OsDefineText(), expected->osDefine);
    EXPECT_EQ(global.OsDir(), expected->osDir);
    EXPECT_TRUE(LogHas(std::string("OS Define String = ") + expected->osDefine));
    EXPECT_TRUE(LogHas(std::string("OS Directory = ") + expected->osDir));
}

// Systems Wine cannot pose as: the 9x family, NT 4, 32-bit Windows, a domain controller.
struct PosedCase {
    // Reads as a label for SCOPED_TRACE.
    const char* name;
    // These three become the version facts; platform 1 is used for the 9x cases and 2 for the NT
    // cases.
    unsigned long platform, major, minor;
    // In these cases 1 is a workstation, 2 a domain controller and 3 a server, matching the .PRO,
    // .DOM and .SER key suffixes.
    unsigned char productType;
    bool is64;
    // FactsFor cannot set this flag, so the loop sets it separately.
    bool windowsMe;
    const char* data;
    const char* osDefine;
    const char* osDir;
};

TEST_F(GlobalTargetTest, OsDefineOfPosedSystems) {
    // The fallbacks follow the candidate order checked in os_define_keys_test. Windows 95 has no
    // 0X00010400 entry, so it gets the 98 key W98. The 32-bit Vista case has no DEF_WIN2KS, so it
    // gets 0X00020500 = W2K. The domain controller finds .64.DOM before .64.SER. Windows 10
    // without its own key falls back to the 6.2 key.
    const PosedCase cases[] = {
        {"32-bit XP", 2, 5, 1, 1, false, false, kOsDefine, "XP", "WinXP"},
        {"32-bit Vista unlisted without DEF_WIN2KS", 2, 6, 0, 1, false, false, kOsDefine, "W2K", "W2K"},
        {"64-bit domain controller", 2, 5, 2, 2, true, false,
         "[OS_DEFINE]\n0X00020502.64.DOM = DC64\n0X00020502.64.SER = W2K3_64\n", "DC64", "DC64"},
        {"64-bit server without .64 keys", 2, 5, 2, 3, true, false, "[OS_DEFINE]\n0X00020502 = W2K3\n", "W2K3", "W2K3"},
        {"NT 4", 2, 4, 0, 1, false, false, kOsDefine, "NT4", "NT4"},
        {"Windows 95 falls back to 98", 1, 4, 0, 0, false, false, kOsDefine, "W98", "W98"},
        {"Windows Me", 1, 4, 10, 0, false, true, kOsDefine, "WME", "WME"},
        {"no OS_DEFINE section", 2, 5, 1, 1, false, false, "", "", ""},
        {"Windows 10 keyed as Windows 8 only", 2, 10, 0, 1, true, false,
         "[OS_DEFINE]\nDEF_WIN2KS = MODERN\n0X00020602 = W8\n", "W8", "W8"},
        {"Windows 8.1: the .64 variant of the 6.2 key", 2, 6, 3, 1, true, false,
         "[OS_DEFINE]\n0X00020602 = W8\n0X00020602.64 = W8_64\n", "W8_64", "W8_64"},
        {"Windows 10 keyed itself", 2, 10, 0, 1, true, false,
         "[OS_DEFINE]\n0X00020602 = W8\n0X00020A00 = W10\n", "W10", "W10"},
    };
    for (const PosedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh log, so an "OS Define String" line from an earlier case cannot
        // satisfy this case's check, notably the empty one.
        RestartLog();
        WriteMedium(c.data);
        // Apart from the version, language and 64-bit flag, the facts are the test machine's own.
        SYSTEM_FACTS facts = FactsFor(c.platform, c.major, c.minor, c.productType, c.is64);
        facts.version.windowsMe = c.windowsMe;
        CGlobal global(facts);
        ASSERT_TRUE(global.Initialise(ProgramPath()));
        EXPECT_EQ(global.OsDefineText(), c.osDefine);
        EXPECT_EQ(global.OsDir(), c.osDir);
        // With no OS_DEFINE section the line is still logged, with an empty value.
        EXPECT_TRUE(LogHas(std::string("OS Define String = ") + c.osDefine));
    }
}

// A data file written when every Windows since 8 reported 6.2 still names newer systems (run
// under each Wine version: win10 takes the 6.2 key, the older ones the general key).
TEST_F(GlobalTargetTest, Windows8KeyServesTheRunningNewerSystem) {
    // The reported version decides the expectation: 6.2 or later, for example 10.0, takes the
    // 0X00020602 key, while 6.1 falls through to DEF_WIN2KS.
    const setup::OS_VERSION_FACTS v = ReadSystemFacts().version;
    const bool windows8OrLater = v.major > 6 || (v.major == 6 && v.minor >= 2);
    const char* version = std::getenv("SETUP_WINE_VERSION");
    // Under the win10 entry the facts must really report major 10, so a W8 result there comes from
    // the 6.2 fallback key and not from a 6.2 report.
    if (version && std::string(version) == "win10") {
        EXPECT_EQ(v.major, 10u);
    }
    WriteMedium("[OS_DEFINE]\nDEF_WIN2KS = MODERN\n0X00020602 = W8\n[OS_DIR]\nW8 = Win8\n");
    CGlobal global;
    ASSERT_TRUE(global.Initialise(ProgramPath()));
    // MODERN has no OS_DIR entry, so on older systems the directory equals the define.
    EXPECT_EQ(global.OsDefineText(), windows8OrLater ? "W8" : "MODERN") << v.major << "." << v.minor;
    EXPECT_EQ(global.OsDir(), windows8OrLater ? "Win8" : "MODERN");
}

TEST_F(GlobalTargetTest, UnreadableVersionLeavesTheOsDefineEmpty) {
    WriteMedium(kOsDefine);
    SYSTEM_FACTS facts = ReadSystemFacts();
    // Zeroed version facts plus an error code mimic a failed version query. Initialise must still
    // succeed, log the failure with code 87 (ERROR_INVALID_PARAMETER) and leave the define empty.
    facts.version = setup::OS_VERSION_FACTS{};
    facts.versionError = ERROR_INVALID_PARAMETER;
    CGlobal global(facts);
    ASSERT_TRUE(global.Initialise(ProgramPath()));
    EXPECT_EQ(global.OsDefineText(), "");
    EXPECT_TRUE(LogHas("Get OS Version fail"));
    // A prefix check, since the logged line may carry more text after the code.
    EXPECT_TRUE(LogHasPrefix("Error Code = 87"));
}

TEST_F(GlobalTargetTest, SystemFoldersFromTheSystem) {
    // ReadSystemFacts must agree with direct Windows calls, with the Inf folder built as the
    // Windows folder plus \Inf.
    SYSTEM_FACTS facts = ReadSystemFacts();
    char windows[MAX_PATH], system[MAX_PATH];
    GetWindowsDirectoryA(windows, MAX_PATH);
    GetSystemDirectoryA(system, MAX_PATH);
    EXPECT_EQ(facts.windowsDir, windows);
    EXPECT_EQ(facts.systemDir, system);
    EXPECT_EQ(facts.infDir, std::string(windows) + "\\Inf");
    EXPECT_FALSE(facts.programFilesDir.empty());
    EXPECT_FALSE(facts.tempDir.empty());
    // The temporary folder is kept without a trailing backslash.
    EXPECT_NE(facts.tempDir.back(), '\\');
    EXPECT_TRUE(facts.version.available);
    // Platform 2 is the NT platform id; a run under Wine reports it.
    EXPECT_EQ(facts.version.platformId, 2u);
    // A 64-bit process can only run on a 64-bit system, so only a 64-bit build can check the flag.
    if (sizeof(void*) == 8) {
        EXPECT_TRUE(facts.is64BitSystem);
    }
}

struct DestinationCase {
    const char* name;
    // Written to the Installed key before Initialise; the value may end in a backslash.
    const char* recorded;  // Dest_Dir of the Installed key; null: none
    const char* data;
    // An absolute path, built from root_ inside the table.
    std::string expected;  // below the scratch root unless absolute
};

TEST_F(GlobalTargetTest, DestinationAtStartUp) {
    SYSTEM_FACTS facts = ReadSystemFacts();
    // Program Files is redirected below the scratch root, so the default and $PROGRAM_FILES_DIR$
    // cases stay inside it.
    facts.programFilesDir = root_ + "\\pf";
    // A Dest_Dir recorded in the Installed key wins over DESTINATION_DIR. Trailing backslashes are
    // dropped, as in "\\recorded\\" becoming root_\recorded. With neither, the default is Program
    // Files\<MFG>\<PROGRAM_NAME> from kModelSection.
    const DestinationCase cases[] = {
        {"installed record wins", "$ROOT$\\recorded\\", "[PROGRAM_INFO]\nDESTINATION_DIR = $ROOT$\\configured\n",
         root_ + "\\recorded"},
        {"configured", nullptr, "[PROGRAM_INFO]\nDESTINATION_DIR = $PROGRAM_FILES_DIR$\\configured\\\n",
         root_ + "\\pf\\configured"},
        {"default", nullptr, "", root_ + "\\pf\\EnvTestMaker\\EnvTest Program"},
    };
    for (const DestinationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Deletes the first case's recorded Dest_Dir, which would otherwise win in the later
        // cases.
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, "Software\\EnvTestMaker");
        auto withRoot = [&](std::string text) {
            // Replaces every "$ROOT$", which is 6 characters, with the scratch root.
            for (std::size_t pos; (pos = text.find("$ROOT$")) != std::string::npos;) text.replace(pos, 6, root_);
            return text;
        };
        if (c.recorded) SetRegistryText(kInstalledKey, "Dest_Dir", withRoot(c.recorded));
        WriteMedium(withRoot(c.data));
        CGlobal global(facts);
        ASSERT_TRUE(global.Initialise(ProgramPath()));
        EXPECT_EQ(global.Destination(), c.expected);
        // At start-up the initial destination equals the current one, and the install folder is
        // always the destination plus \Install.
        EXPECT_EQ(global.InitialDestination(), c.expected);
        EXPECT_EQ(global.InstallDir(), c.expected + "\\Install");
        EXPECT_EQ(global.Expand("$DEST_DIR$|$DEST_INST_DIR$"), c.expected + "|" + c.expected + "\\Install");
    }
}

// Whether the spooler lists LPT1:, asked directly rather than through the code under test.
bool SpoolerListsLpt1() {
    DWORD needed = 0;
    DWORD count = 0;
    // The first call passes no buffer and only obtains the size needed for level 1 (PORT_INFO_1A)
    // data.
    EnumPortsA(nullptr, 1, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    // No ports, or a failing second call, count as LPT1: not listed.
    if (needed == 0 || !EnumPortsA(nullptr, 1, buffer.data(), needed, &needed, &count)) return false;
    const auto* ports = reinterpret_cast<const PORT_INFO_1A*>(buffer.data());
    for (DWORD i = 0; i < count; ++i)
        if (ports[i].pName && lstrcmpiA(ports[i].pName, "LPT1:") == 0) return true;
    return false;
}

TEST_F(GlobalTargetTest, PortDefaultsAndSetters) {
    // The fallback port is computed independently of CGlobal, so the expectation holds on machines
    // with or without LPT1:.
    const std::string lpt1OrFile = SpoolerListsLpt1() ? "LPT1:" : "FILE:";
    struct Case {
        const char* name;
        const char* data;
        std::string expected;
    };
    // A DEFAULT_PORT the spooler lacks, such as LPT9:, falls back to LPT1: or FILE:. USB_ONLY
    // forces FILE: even then, and an existing port like FILE: is kept.
    const Case cases[] = {
        {"missing default port", "[PROGRAM_INFO]\nDEFAULT_PORT = LPT9:\n", lpt1OrFile},
        {"usb only", "[OPTION]\nUSB_ONLY = 1\n[PROGRAM_INFO]\nDEFAULT_PORT = LPT9:\n", "FILE:"},
        {"existing default port", "[PROGRAM_INFO]\nDEFAULT_PORT = FILE:\n", "FILE:"},
        {"none configured", "", lpt1OrFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteMedium(c.data);
        CGlobal global;
        ASSERT_TRUE(global.Initialise(ProgramPath()));
        EXPECT_EQ(global.Port(), c.expected);
        EXPECT_EQ(global.Expand("$PORT$"), c.expected);
    }

    WriteMedium("");
    CGlobal global;
    ASSERT_TRUE(global.Initialise(ProgramPath()));
    // SetPort changes what $PORT$ expands to and logs the value.
    global.SetPort("IP_10.0.0.5");
    EXPECT_EQ(global.Expand("$PORT$"), "IP_10.0.0.5");
    EXPECT_TRUE(LogHas("Set Port : IP_10.0.0.5"));
    // An empty port falls back to the same LPT1:/FILE: choice as at start-up, and the fallback
    // value is what gets logged.
    global.SetPort("");
    EXPECT_EQ(global.Port(), lpt1OrFile);
    EXPECT_TRUE(LogHas("Set Port : " + lpt1OrFile));
    global.SetIp("10.0.0.5");
    EXPECT_EQ(global.Expand("$IP$"), "10.0.0.5");
    EXPECT_TRUE(LogHas("Set IP : 10.0.0.5"));
    global.SetPrinterInstalled(true);
    EXPECT_TRUE(LogHas("Printer was installed"));
}

TEST_F(GlobalTargetTest, MacrosReadTheLiveEnvironment) {
    // Two languages are listed, but only 0409 has a LANGUAGE_DIR entry. The 6.1 key maps through
    // OS_DIR to Win7.
    WriteMedium("[VERSION]\nVERSION = 2.0\n[PROGRAM_LANG_INFO]\n0X0409\n0X0412\n[LANGUAGE_DIR]\n0X0409 = English\n"
                "[OS_DEFINE]\n0X00020601 = W7\n[OS_DIR]\nW7 = Win7\n");
    // A Korean string file, so that SetLanguage(0x0412) further down finds Lang_KR.str.
    Write("data\\String\\Lang_KR.str", "[MESSAGES]\n");
    // The system language 0x0409 selects English, so the abbreviation is EN and the string file
    // Lang_EN.str.
    CGlobal global(FactsFor(2, 6, 1, 1, false, 0x0409));
    ASSERT_TRUE(global.Initialise(ProgramPath()));
    // When not installed, $BOOL_INSTALLED$ gives 0 and $BOOL_!INSTALLED$ gives 1. Macro names are
    // case-sensitive: $Src_Dir$ is left as written.
    const std::pair<std::string, std::string> cases[] = {
        {"$LCID$|$ORG_LCID$|$LANG_ABBR$|$LANG_DIR$", "0409|0409|EN|English"},
        {"$BOOL_INSTALLED$$BOOL_!INSTALLED$", "01"},
        {"$SRC_DIR$|$DATA_FILE$", medium_ + "|" + medium_ + "\\Setup.dat"},
        {"$STRING_FILE_NAME$|$VERSION$|$INSTALLER_EXE$|$OS_DIR$", "Lang_EN.str|2.0|Setup.exe|Win7"},
        {"$WIN_DIR$|$INF_DIR$", global.WindowsDir() + "|" + global.WindowsDir() + "\\Inf"},
        {"$Src_Dir$", "$Src_Dir$"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(global.Expand(text), expected) << text;
    // The extra arguments supply the LCID, abbreviation and directory in place of the current
    // language's.
    EXPECT_EQ(global.Expand("$LCID$ $LANG_ABBR$ $LANG_DIR$", 0x0412, "KR", "Korean"), "0412 KR Korean");

    // Expand reads the current state: without a new Initialise, the installed flag and the new
    // language show up at once, including the Korean string file name.
    global.SetAlreadyInstalled(true);
    global.SetLanguage(0x0412, false);
    EXPECT_EQ(global.Expand("$BOOL_!INSTALLED$|$LCID$|$STRING_FILE_NAME$"), "0|0412|Lang_KR.str");
}

TEST_F(GlobalTargetTest, MissingModulesAreLoggedAndStartUpGoesOn) {
    // The utility module path names a file that does not exist.
    WriteMedium("[INSTALLER_FILE_INFO]\nUTILITY_DLL = .\\data\\none.dll\n");
    CGlobal global;
    // A missing module is only logged; Initialise still succeeds.
    ASSERT_TRUE(global.Initialise(ProgramPath()));
    EXPECT_TRUE(LogHasPrefix("Load Utility DLL fail ("));
    // No utility module: no device is ever found.
    EXPECT_FALSE(global.DeviceFound(false));
    EXPECT_FALSE(global.DeviceFoundFlag());
    EXPECT_TRUE(LogHas("Call GetDevicePort ==> NULL"));
}

}  // namespace
