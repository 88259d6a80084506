/*
 * Reads the OPTION switches of the data set into a local copy of the record, logs each one, and
 * stores the copy under the mutex in one assignment. Single-switch reads and writes go through
 * OptionOn and SetOption, which also take the mutex, and Options hands out a copy.
 */
#include "environment/run_options.h"

#include "common/locked_copy.h"
#include "common/log.h"
#include "environment/profile_set.h"

namespace {

constexpr const char* kOptionSection = "OPTION";

// Switches that change only when their key is present, with the words of their log line.
struct OptionalSwitch {
    const char* key;
    unsigned char OPTION_RECORD::*field;
    const char* logText;  // followed by " ON" or " OFF"
};

// A switch whose key is absent keeps its previous value, since the record being filled starts from
// the current options.
const OptionalSwitch kOptionalSwitches[] = {
    {"DEVICE_INSTALL", &OPTION_RECORD::deviceInstall, "INSTALL DEVICE Option is"},
    {"SHOW_INST_ERROR", &OPTION_RECORD::showInstError, "SHOW INSTALL ERROR Option is"},
    {"PRECREATE_DLG", &OPTION_RECORD::precreateDlg, "PRECREATE DIALOG option is"},
    {"MAIN_ONLY", &OPTION_RECORD::mainOnly, "JUST MAIN option is"},
    {"AUTO_PRINTER_CMD", &OPTION_RECORD::autoPrinterCmd, "AUTO PRINTER COMMAND option is"},
    {"SET_SOURCE_PATH", &OPTION_RECORD::setSourcePath, "SET SOURCE PATH option is"},
    {"USE_PUBLIC_OID", &OPTION_RECORD::usePublicOid, "USE PUBLIC OID option is"},
    {"USE_IPX", &OPTION_RECORD::useIpx, "USE IPX option is"},
    {"STOP_FIREWALL", &OPTION_RECORD::stopFirewall, "Stop Firewall option is"},
    {"AGFA", &OPTION_RECORD::agfa, "AGFA option is"},
};

const char* OnOff(unsigned char value) { return value ? "ON" : "OFF"; }

// The switch from the chosen section, else from the plain OPTION section.
bool ReadOptionSwitch(const CProfileSet& dataSet, const std::string& section, const char* key, unsigned char& value) {
    unsigned long number = 0;
    // The chosen variant is tried first, then the plain section; any nonzero number reads as 1, so
    // 5 and 1 both mean on.
    if (!dataSet.GetDword(section.c_str(), key, &number) && !dataSet.GetDword(kOptionSection, key, &number))
        return false;
    value = number != 0 ? 1 : 0;
    return true;
}

}  // namespace

OPTION_RECORD RunOptions::Options() const { return setup::LockedCopy(lock_, options_); }

bool RunOptions::OptionOn(unsigned char OPTION_RECORD::*field) const {
    std::lock_guard<std::mutex> guard(lock_);
    return options_.*field != 0;
}

void RunOptions::SetOption(unsigned char OPTION_RECORD::*field, bool on) {
    std::lock_guard<std::mutex> guard(lock_);
    options_.*field = on ? 1 : 0;
}

void RunOptions::ReadOptionSection(const CProfileSet& dataSet, const setup::OS_VERSION_FACTS& version) {
    // Built aside and stored at once: workers may read the switches meanwhile.
    OPTION_RECORD options = Options();
    // Starting from the current record keeps remoteInstall and agfaGiven, which this read never
    // clears.
    std::string section;
    // When no variant is found, the reads fall back to the plain section name.
    if (!dataSet.FindSection(kOptionSection, section)) {
        LogWrite("Get Option fail");
        section = kOptionSection;
    }

    // These two are always set: absent means off.
    unsigned char usbOnly = 0, network = 0;
    // A failed read leaves the local 0, so these two become off when their key is absent, whatever
    // they were before.
    ReadOptionSwitch(dataSet, section, "USB_ONLY", usbOnly);
    ReadOptionSwitch(dataSet, section, "NETWORK", network);
    options.usbOnly = usbOnly;
    options.network = network;
    LogWrite("USB ONLY Option is %s", OnOff(options.usbOnly));
    LogWrite("NETWORK Option is %s", OnOff(options.network));

    for (const OptionalSwitch& option : kOptionalSwitches) {
        unsigned char value = 0;
        if (!ReadOptionSwitch(dataSet, section, option.key, value)) continue;
        options.*option.field = value;
        // agfaGiven records that the AGFA key was present, whatever its value; this read only ever
        // sets it.
        if (option.field == &OPTION_RECORD::agfa) options.agfaGiven = 1;
        LogWrite("%s %s", option.logText, OnOff(value));
    }

    unsigned char rightAlign = 0;
    // Where RightToLeftUnsupported holds, the key is not read and right alignment is forced off.
    if (!setup::RightToLeftUnsupported(version)) ReadOptionSwitch(dataSet, section, "RIGHT_ALIGN", rightAlign);
    options.rightAlign = rightAlign;
    LogWrite("RIGHT ALIGN Option is %s", OnOff(options.rightAlign));
    // The lock is taken only for the final store, so readers see either the whole old record or
    // the whole new one.
    std::lock_guard<std::mutex> guard(lock_);
    options_ = options;
}
