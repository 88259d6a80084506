// The OPTION switches of CGlobal: section variants, defaults and their log lines.
#include "medium_fixture.h"

namespace {

class GlobalOptionsTest : public MediumTest {};

// Options on a system posing as 32-bit Windows XP (OS define XP) or Windows 7 (W7).
struct OptionCase {
    // major and minor stand for the system version that FactsFor reports, and they decide which
    // OPTION section variant applies.
    const char* name;
    const char* data;
    unsigned long major, minor;
    std::vector<std::string> present;  // log lines expected
    std::vector<std::string> absent;   // log lines that must not appear
};

// The accessor behind each switch's log line: a case checks the value the program goes on
// with, not only its trace.
struct Switch {
    const char* logLabel;
    // A const member accessor of CGlobal, called through .* on the object under test.
    bool (CGlobal::*value)() const;
};
// Each label ends with "is ", so what follows it in a log line is exactly ON or OFF.
const Switch kSwitches[] = {
    {"USB ONLY Option is ", &CGlobal::UsbOnly},
    {"NETWORK Option is ", &CGlobal::Network},
    {"RIGHT ALIGN Option is ", &CGlobal::RightAlign},
    {"INSTALL DEVICE Option is ", &CGlobal::DeviceInstall},
    {"SHOW INSTALL ERROR Option is ", &CGlobal::ShowInstallError},
    {"PRECREATE DIALOG option is ", &CGlobal::PrecreateDialogs},
    {"JUST MAIN option is ", &CGlobal::MainOnly},
    {"AUTO PRINTER COMMAND option is ", &CGlobal::AutoPrinterCommand},
    {"SET SOURCE PATH option is ", &CGlobal::SetSourcePathOption},
    {"USE PUBLIC OID option is ", &CGlobal::UsePublicOid},
    {"USE IPX option is ", &CGlobal::UseIpx},
    {"Stop Firewall option is ", &CGlobal::StopFirewall},
    {"AGFA option is ", &CGlobal::Agfa},
};

// Checks the accessor of every "... is ON|OFF" line the case expects; returns how many.
int ExpectAccessors(const CGlobal& global, const std::vector<std::string>& lines) {
    // For example, "USB ONLY Option is ON" starts with the UsbOnly label, so UsbOnly() must return
    // true. A line such as "Get Option fail" matches no label and is not counted.
    int checked = 0;
    for (const std::string& line : lines)
        for (const Switch& s : kSwitches) {
            const std::string label = s.logLabel;
            if (line.compare(0, label.size(), label) != 0) continue;
            EXPECT_EQ((global.*s.value)(), line.substr(label.size()) == "ON") << line;
            ++checked;
        }
    return checked;
}

// Among the values below, PRECREATE_DLG = 0x0 logs OFF, MAIN_ONLY = 2 logs ON, and NETWORK =
// garbage logs OFF. On version 4.0, RIGHT_ALIGN = 1 is still logged as OFF.
TEST_F(GlobalOptionsTest, OptionsFromTheBestSectionThenThePlainOne) {
    const char* osDefine = "[OS_DEFINE]\n0X00020501 = XP\n0X00020601 = W7\n";
    const OptionCase cases[] = {
        {"OS variant on XP", "[OPTION.XP]\nUSB_ONLY = 1\n[OPTION]\nUSB_ONLY = 0\n", 5, 1,
         {"USB ONLY Option is ON", "NETWORK Option is OFF"}, {"USB ONLY Option is OFF"}},
        {"OS variant elsewhere", "[OPTION.XP]\nUSB_ONLY = 1\n[OPTION]\nUSB_ONLY = 0\n", 6, 1,
         {"USB ONLY Option is OFF"}, {"USB ONLY Option is ON"}},
        {"absent switch keeps default silently", "[OPTION]\nNETWORK = 1\n", 6, 1,
         {"NETWORK Option is ON", "RIGHT ALIGN Option is OFF"},
         {"INSTALL DEVICE Option is ON", "INSTALL DEVICE Option is OFF", "Get Option fail"}},
        {"plain section fills in", "[OPTION.XP]\nAGFA = 1\n[OPTION]\nSET_SOURCE_PATH = 0\nAGFA = 0\n", 5, 1,
         {"SET SOURCE PATH option is OFF", "AGFA option is ON"}, {"AGFA option is OFF"}},
        {"every switch logged", "[OPTION]\nDEVICE_INSTALL = 0\nSHOW_INST_ERROR = 1\nPRECREATE_DLG = 0x0\n"
                               "MAIN_ONLY = 2\nAUTO_PRINTER_CMD = 1\nUSE_PUBLIC_OID = 1\nUSE_IPX = 1\n"
                               "STOP_FIREWALL = 1\nRIGHT_ALIGN = 1\nNETWORK = garbage\n", 6, 1,
         {"INSTALL DEVICE Option is OFF", "SHOW INSTALL ERROR Option is ON", "PRECREATE DIALOG option is OFF",
          "JUST MAIN option is ON", "AUTO PRINTER COMMAND option is ON", "USE PUBLIC OID option is ON",
          "USE IPX option is ON", "Stop Firewall option is ON", "RIGHT ALIGN Option is ON", "NETWORK Option is OFF"},
         {}},
        {"no option section", "", 6, 1,
         {"Get Option fail", "USB ONLY Option is OFF", "NETWORK Option is OFF", "RIGHT ALIGN Option is OFF"}, {}},
        {"right-to-left forced off on NT 4", "[OPTION]\nRIGHT_ALIGN = 1\n", 4, 0,
         {"RIGHT ALIGN Option is OFF"}, {"RIGHT ALIGN Option is ON"}},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is restarted so that LogHas sees only the lines written by this case's
        // Initialise.
        RestartLog();
        WriteMedium(std::string(osDefine) + c.data);
        CGlobal global(FactsFor(2, c.major, c.minor, 1, false));
        ASSERT_TRUE(global.Initialise(ProgramPath()));
        for (const std::string& line : c.present) EXPECT_TRUE(LogHas(line)) << line;
        for (const std::string& line : c.absent) EXPECT_FALSE(LogHas(line)) << line;
        // Requiring at least one checked accessor means a case cannot pass on its log lines alone.
        EXPECT_GT(ExpectAccessors(global, c.present), 0);
    }
}

// Switches left out of the OPTION section keep their defaults: DeviceInstall and PrecreateDialogs
// are on. AgfaGiven becomes true only when the AGFA key is present, even when its value is 0.
TEST_F(GlobalOptionsTest, OptionRecordDefaultsAndAgfaGiven) {
    WriteMedium("[OPTION]\nNETWORK = 1\n");
    CGlobal global(FactsFor(2, 6, 1, 1, false));
    ASSERT_TRUE(global.Initialise(ProgramPath()));
    EXPECT_TRUE(global.DeviceInstall());
    EXPECT_TRUE(global.PrecreateDialogs());
    EXPECT_TRUE(global.Network());
    EXPECT_FALSE(global.AgfaGiven());
    EXPECT_FALSE(global.RemoteInstall());

    RestartLog();
    WriteMedium("[OPTION]\nAGFA = 0\n");
    CGlobal withAgfa(FactsFor(2, 6, 1, 1, false));
    ASSERT_TRUE(withAgfa.Initialise(ProgramPath()));
    EXPECT_FALSE(withAgfa.Agfa());
    EXPECT_TRUE(withAgfa.AgfaGiven());
}

}  // namespace
