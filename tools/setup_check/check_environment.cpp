/*
 * Keeps the macro values the checker expands profile text with, filled with fixed paths and names
 * in the constructor. The run changes them through SetOsDefine, SetLanguage and SetOptions as it
 * moves from system to system and language to language. ExpandMacros expands text with these
 * values and can override the language fields for a single call. IsKnownMacro tests a name by
 * expanding it with every string field set to a marker.
 */
#include "check_environment.h"

#include "medium_files.h"

namespace setup_check {

CheckEnvironment::CheckEnvironment() {
    values_.srcDir = MediumFiles::kSetupFolder;
    values_.destDir = "C:\\Program Files\\Destination";
    // Built from destDir, so it becomes "C:\Program Files\Destination\Install".
    values_.destInstDir = values_.destDir + "\\Install";
    values_.winDir = "C:\\Windows";
    values_.sysDir = "C:\\Windows\\System32";
    values_.infDir = "C:\\Windows\\INF";
    values_.programFilesDir = "C:\\Program Files";
    values_.installerExe = "Setup.exe";
    // Put under the same setup folder as srcDir.
    values_.dataFile = std::string(MediumFiles::kSetupFolder) + "\\Setup.dat";
    values_.ip = "192.0.2.1";
    values_.port = "USB001";
    values_.version = "1.0";
}

void CheckEnvironment::SetOsDefine(std::string os, std::string osDir) {
    os_ = std::move(os);
    values_.osDir = std::move(osDir);
}

void CheckEnvironment::SetLanguage(unsigned short id, std::string abbr, std::string dir) {
    // Sets the current and the "org" copy together, so each language switch resets both.
    values_.lcid = values_.orgLcid = id;
    values_.langAbbr = values_.orgLangAbbr = std::move(abbr);
    values_.langDir = values_.orgLangDir = std::move(dir);
}

void CheckEnvironment::SetOptions(bool network, bool usbOnly) {
    network_ = network;
    usbOnly_ = usbOnly;
}

std::string CheckEnvironment::ExpandMacros(const std::string& text, unsigned short langId, const std::string& langAbbr,
                                           const std::string& langDir) const {
    // With no override (zero id and two empty strings), the stored values are used as they are and
    // nothing is copied.
    if (langId == 0 && langAbbr.empty() && langDir.empty()) return setup::ExpandMacroText(text, values_);
    // A copy, so an override applies to this call only and the method can stay const. A zero id or
    // an empty string keeps the stored field.
    setup::MACRO_VALUES values = values_;
    if (langId != 0) values.lcid = langId;
    if (!langAbbr.empty()) values.langAbbr = langAbbr;
    if (!langDir.empty()) values.langDir = langDir;
    return setup::ExpandMacroText(text, values);
}

bool IsKnownMacro(const std::string& name) {
    // Every fact set to a text without dollar signs: a known macro disappears from the text.
    static const setup::MACRO_VALUES kMarked = [] {
        setup::MACRO_VALUES v;
        // Only these string fields get the marker; every other field of MACRO_VALUES keeps its
        // default.
        for (std::string* field : {&v.langAbbr, &v.orgLangAbbr,  &v.srcDir,   &v.destDir,        &v.destInstDir,
                                   &v.winDir,   &v.sysDir,       &v.infDir,   &v.osDir,          &v.programFilesDir,
                                   &v.langDir,  &v.orgLangDir,   &v.dataFile, &v.configFile,     &v.stringFile,
                                   &v.version,  &v.installerExe, &v.ip,       &v.stringFileName, &v.port})
            *field = "x";
        return v;
    }();
    // A name counts as known when expanding it changes the text. For example, "$SRC_DIR$" becomes
    // "x", which differs from the input.
    return setup::ExpandMacroText(name, kMarked) != name;
}

}  // namespace setup_check
