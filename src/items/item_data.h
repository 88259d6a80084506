#pragma once
// One installable item and one installer type, as read from the data profile. Plain records:
// the item list owns them, other parts hold an item's index or a reference. Platform-free.
#include <string>

namespace setup::items {

// Check-state codes of an item (the decoded DEFAULT_INST_TYPE or setup-type word).
enum : unsigned long {
    kCheckNo = 0,       // never offered, never selected
    kCheckAll = 1,      // always selected, not offered for choice
    kCheckChk = 2,      // offered, checked
    kCheckUnchk = 3,    // offered, unchecked (the default)
    kCheckGrayChk = 4,  // offered, checked, not changeable
};

// Longest configured text an item field keeps (a value buffer of 16384 bytes).
inline constexpr std::size_t kItemTextLimit = 16383;
// REG_WAIT_INT_DATA when the key is missing: no number to wait for.
inline constexpr unsigned long kNoWaitNumber = 0xFFFF;

}  // namespace setup::items

struct ITEM_DATA {
    std::string sectionName;  // also the item's identifier in the registry
    unsigned char selected = 0;
    unsigned char installed = 0;
    std::string displayName;
    std::string installDescription;
    std::string removeDescription;
    std::string repairDescription;
    std::string tooltip;
    std::string installCommand;
    std::string installParams;
    std::string installParams2;
    unsigned char installParams2Given = 0;
    std::string uninstallCommand;
    std::string uninstallParams;
    std::string uninstallParams2;
    unsigned char uninstallParams2Given = 0;
    std::string reinstallCommand;
    std::string reinstallParams;
    std::string reinstallParams2;
    unsigned char reinstallParams2Given = 0;
    std::string copySections;       // COPY_FILE, comma-separated
    std::string languageMapSection; // ITEM_LANG
    std::string unsupportedOs;      // UNSUPPORTED_OS, comma-separated platform keys
    std::string uninstallValueName; // UNINST_KEY
    std::string reinstallValueName; // REINST_KEY
    unsigned long checkState = setup::items::kCheckUnchk;
    unsigned long successReturn = 0;
    std::string waitFile;
    std::string waitRegKey;
    std::string waitRegValue;
    unsigned long waitRegNumber = setup::items::kNoWaitNumber;
    std::string waitRegText;
    std::string printerName;
    std::string driverName;  // non-empty: a printer-driver item
    std::string shareName;
    std::string infFile;
    std::string destinationInf;
    std::string inf9x;
    std::string infNt;
    std::string inf2k;
    std::string deviceString;
    unsigned char defaultPrinter = 0;
    unsigned char sharePrinter = 0;
    unsigned short languageId = 0;
    std::string languageAbbr;
    std::string languageDir;
    unsigned char installerTypeResolved = 0;
    long printerIndex = -1;  // INDEX; -1: the driver name is passed instead

    bool IsDriverItem() const { return !driverName.empty(); }
};

// One entry of ITEM_TYPE_INFO: the program that installs INF files of one class.
struct INSTALLER_TYPE {
    std::string infClass;
    std::string installer;
    std::string installParams;    // templates: $INF$, $SRC_INF$, $DEST_INF$
    std::string uninstallParams;
    std::string reinstallParams;
};
