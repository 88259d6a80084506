/*
 * Checks ChooseStartSection against a fake lookup of section names. For each requested mode and
 * set of start facts, it must pick the named start section, the mode the run then takes, and
 * whether installed items are counted. When a candidate section is missing, it falls back along a
 * chain, and with no candidate it answers an empty name and kRunNone.
 */
#include "app/start_section.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// FindVariant only ever reports the base name itself when the set holds it, never a suffixed name;
// Exists answers for any name in the set.
class FakeSections : public StartSectionLookup {
public:
    explicit FakeSections(std::set<std::string> names) : names_(std::move(names)) {}
    bool FindVariant(const char* base, std::string& variant) const override {
        if (!names_.count(base)) return false;
        variant = base;
        return true;
    }
    bool Exists(const char* name) const override { return names_.count(name) != 0; }

private:
    std::set<std::string> names_;
};

// Every base section name; the fallback cases pass a smaller set so that the first choice is
// missing.
const std::set<std::string> kAll = {"INSTALL_START_INFO", "REINST_START_INFO", "REINST_START_INFO_CD",
                                    "REINST_START_INFO_LOCAL", "UNINST_START_INFO", "DELETEALL_START_INFO"};

struct Case {
    const char* name;
    RunMode requested;
    START_FACTS facts;
    std::set<std::string> sections;
    const char* section;
    RunMode mode;
    bool countsInstalled;
};

TEST(StartSection, CandidatesByMode) {
    START_FACTS fresh;
    START_FACTS installed;
    installed.hasInstalledItems = true;
    installed.langCodeRecorded = true;
    START_FACTS installedCd = installed;
    installedCd.fromCd = true;
    START_FACTS installedNetwork = installed;
    installedNetwork.network = true;
    START_FACTS reinstNoLang;  // re-install asked, nothing recorded
    START_FACTS agfa;
    agfa.agfa = true;
    // Traced example: in "uninstall falls back to the local variant" UNINST_START_INFO is absent,
    // so REINST_START_INFO_LOCAL is taken and the mode becomes kRunReinstallLocal. countsInstalled
    // is expected true only where an install is asked on a system with installed items, even when
    // NETWORK keeps INSTALL_START_INFO.
    const Case cases[] = {
        {"fresh install", kRunInstall, fresh, kAll, "INSTALL_START_INFO", kRunInstall, false},
        {"install on installed: local re-install", kRunInstall, installed, kAll, "REINST_START_INFO_LOCAL",
         kRunReinstallCd, true},
        {"install on installed from CD", kRunInstall, installedCd, kAll, "REINST_START_INFO_CD", kRunReinstallCd, true},
        {"install on installed with NETWORK stays install", kRunInstall, installedNetwork, kAll, "INSTALL_START_INFO",
         kRunInstall, true},
        {"re-install without variants", kRunReinstall, reinstNoLang,
         {"INSTALL_START_INFO", "REINST_START_INFO"}, "REINST_START_INFO", kRunReinstall, false},
        {"re-install falls back to uninstall", kRunReinstall, fresh, {"UNINST_START_INFO", "INSTALL_START_INFO"},
         "UNINST_START_INFO", kRunUninstall, false},
        {"uninstall", kRunUninstall, installed, kAll, "UNINST_START_INFO", kRunUninstall, false},
        {"uninstall falls back to the local variant", kRunUninstall, installed,
         {"REINST_START_INFO_LOCAL", "INSTALL_START_INFO"}, "REINST_START_INFO_LOCAL", kRunReinstallLocal, false},
        {"delete all", kRunDeleteAll, installed, kAll, "DELETEALL_START_INFO", kRunDeleteAll, false},
        {"delete all falls back to re-install", kRunDeleteAll, installed, {"REINST_START_INFO", "INSTALL_START_INFO"},
         "REINST_START_INFO", kRunReinstall, false},
        {"no candidate", kRunInstall, fresh, {"UNINST_START_INFO"}, "", kRunNone, false},
        {"AGFA variant", kRunInstall, agfa, {"INSTALL_START_INFO", "INSTALL_START_INFO.AGFA"},
         "INSTALL_START_INFO.AGFA", kRunInstall, false},
        {"AGFA without its variant", kRunInstall, agfa, {"INSTALL_START_INFO"}, "INSTALL_START_INFO", kRunInstall,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        START_SECTION chosen = ChooseStartSection(c.requested, c.facts, FakeSections(c.sections));
        EXPECT_EQ(c.section, chosen.name);
        EXPECT_EQ(c.mode, chosen.mode);
        EXPECT_EQ(c.countsInstalled, chosen.countsInstalled);
    }
}

}  // namespace
