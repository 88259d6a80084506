/*
 * Picks the section the wizard starts from, using the requested run mode, facts about an existing
 * installation and a lookup into the configure set. The mode is adjusted first: an install over
 * installed items, or a re-install, with a recorded language code marks the installation as
 * counted and, without the network option, becomes a re-install. Each mode then tries its own
 * ordered list of base names, and the first one with a variant wins and brings its mode. When
 * nothing is found, the name is empty and the mode is kRunNone.
 */
#include "app/start_section.h"

#include <initializer_list>
#include <utility>

namespace {

using Candidate = std::pair<const char*, RunMode>;

// Tries the candidates in list order. The first base name that has a variant stores that variant,
// not the base, together with the candidate's mode. When none has a variant, chosen is left as it
// was.
bool TryCandidates(std::initializer_list<Candidate> candidates, const StartSectionLookup& lookup,
                   START_SECTION& chosen) {
    for (const Candidate& c : candidates) {
        std::string variant;
        if (lookup.FindVariant(c.first, variant)) {
            chosen.name = variant;
            chosen.mode = c.second;
            return true;
        }
    }
    return false;
}

Candidate ReinstallVariant(bool fromCd) {
    return fromCd ? Candidate{"REINST_START_INFO_CD", kRunReinstallCd}
                  : Candidate{"REINST_START_INFO_LOCAL", kRunReinstallLocal};
}

}  // namespace

START_SECTION ChooseStartSection(RunMode requested, const START_FACTS& facts, const StartSectionLookup& lookup) {
    START_SECTION chosen;
    RunMode mode = requested;
    // Example: an install with installed items and a recorded language code but no network option
    // sets countsInstalled and becomes kRunReinstall. With the network option it stays
    // kRunInstall, but it is still counted as installed. Without a language code, nothing changes,
    // even for a requested re-install.
    if ((mode == kRunInstall && facts.hasInstalledItems) || mode == kRunReinstall) {
        if (facts.langCodeRecorded) {
            chosen.countsInstalled = true;
            if (!facts.network) mode = kRunReinstall;
        }
    }

    // The CD-ROM variant of a re-install gives 5 whichever of the two is found.
    const Candidate reinstVariant = ReinstallVariant(facts.fromCd);
    // The uninstall list below uses reinstVariant unchanged, so its local name there keeps
    // kRunReinstallLocal.
    const Candidate reinstAsCd = {reinstVariant.first, kRunReinstallCd};
    bool found = false;
    switch (mode) {
    case kRunReinstall:
        found = TryCandidates({reinstAsCd, {"REINST_START_INFO", kRunReinstall}, {"UNINST_START_INFO", kRunUninstall},
                               {"INSTALL_START_INFO", kRunInstall}},
                              lookup, chosen);
        break;
    case kRunUninstall:
        found = TryCandidates({{"UNINST_START_INFO", kRunUninstall}, {"REINST_START_INFO", kRunReinstall},
                               reinstVariant, {"INSTALL_START_INFO", kRunInstall}},
                              lookup, chosen);
        break;
    case kRunDeleteAll:
        found = TryCandidates({{"DELETEALL_START_INFO", kRunDeleteAll}, {"REINST_START_INFO", kRunReinstall},
                               {"UNINST_START_INFO", kRunUninstall}, {"INSTALL_START_INFO", kRunInstall}},
                              lookup, chosen);
        break;
    // Every other mode, kRunInstall included, tries only the install section.
    default:
        found = TryCandidates({{"INSTALL_START_INFO", kRunInstall}}, lookup, chosen);
        break;
    }
    if (!found) {
        chosen.name.clear();
        chosen.mode = kRunNone;
        return chosen;
    }
    // Also applies when an install section was only reached as a fallback from another mode's
    // list.
    if (chosen.mode == kRunInstall && facts.agfa) {
        std::string agfaName = chosen.name + ".AGFA";
        if (lookup.Exists(agfaName.c_str())) chosen.name = agfaName;
    }
    return chosen;
}
