// Installer types from the INF class, the staging records, the port option, the failure list
// and copy, shortcut and printer staging.
#include "item_fixture.h"

#include "items/install_pass.h"

#include "items/item_text.h"
#include "printers/my_printer.h"

using namespace item_test;

namespace {

// Builds UTF-16 little-endian bytes with a byte-order mark by following each char with a zero
// byte, so "ab" becomes FF FE 61 00 62 00. Only single-byte ASCII text maps correctly, because
// each char becomes exactly one code unit.
std::string Utf16Inf(const std::string& text) {
    std::string bytes("\xFF\xFE", 2);
    for (char c : text) {
        bytes.push_back(c);
        bytes.push_back('\0');
    }
    return bytes;
}

// Adds a driver package on the medium and a set of installer-type sections to the common item
// fixture. Each test combines these with its own item list.
class ItemStagingTest : public ItemTest {
protected:
    // A driver package under the medium: a UTF-16 INF of class "pRiNtEr" (as packages ship
    // them, with ";" comments) and the class's installer program.
    void WriteDriverPackage() {
        // The class is written in mixed case, with a ";" comment after it, inside a UTF-16 file.
        // The DRV item below still resolves to the printer type, so the INF reader must decode
        // UTF-16, drop the comment and compare the class without regard to case.
        Write("drv\\oem.inf", Utf16Inf("; Orvane FS-1\r\n[Version]\r\nSignature=\"$Windows NT$\"\r\n"
                                       "Class=pRiNtEr ; spooler class\r\n"));
        // This file has no [Version] section, so reading its class fails and the item that names
        // it is dropped.
        Write("drv\\notinf.inf", "MZ this is a program, not an INF");
        // Class Net matches no CLASS line in the type sections, so an item naming this INF finds
        // no installer type.
        Write("drv\\net.inf", "[Version]\nClass=Net\n");
        Write("drv\\drvinst.exe", "MZ");
        Write("tools\\setup.exe", "MZ");
    }
    // Four types are listed. NOCLASS has no CLASS and is ignored. MISSINGPROGRAM names an
    // installer that is never written. OUTSIDE has no section. Only one type survives loading. The
    // PRINTERTYPE templates use $INF$, $DEST_INF$, $SRC_INF$ and $LANG_ABBR$, and carry an /O
    // "old" option that the driver name replaces.
    std::string TypeSections() const {
        return "[ITEM_TYPE_INFO]\nNOCLASS\nMISSINGPROGRAM\nPRINTERTYPE\nOUTSIDE\n"
               "[NOCLASS]\nINSTALLER = " + Medium("drv\\drvinst.exe") + "\n"
               "[MISSINGPROGRAM]\nCLASS = PRINTER\nINSTALLER = " + Medium("drv\\none.exe") + "\n"
               "[PRINTERTYPE]\nCLASS = PRINTER\nINSTALLER = " + Medium("drv\\drvinst.exe") + "\n"
               "INST_PARAM = -i $INF$ -d $DEST_INF$ /O \"old\" /Q\nUNINST_PARAM = -u $SRC_INF$\n"
               "REINST_PARAM = -r $DEST_INF$ $LANG_ABBR$\n";
    }
};

TEST_F(ItemStagingTest, InstallerTypeFromTheInfClass) {
    WriteDriverPackage();
    WriteMedium(TypeSections() + "[ITEM_INFO]\nDRV\nNOT_INF\nNO_TYPE\nMISSING_INF\n"
                "[DRV]\nDISPLAY_NAME = Driver\nINF_FILE = " + Medium("drv\\oem.inf") + "\nDRIVER_NAME = \"Orvane FS-1\"\n"
                "[NOT_INF]\nDISPLAY_NAME = Not an INF\nINF_FILE = " + Medium("drv\\notinf.inf") + "\n"
                "[NO_TYPE]\nDISPLAY_NAME = Network\nINF_FILE = " + Medium("drv\\net.inf") + "\n"
                "[MISSING_INF]\nDISPLAY_NAME = Missing\nINF_FILE = " + Medium("drv\\none.inf") + "\n");
    CItem& items = Load();
    // Four types are listed but only one is kept, and the missing CLASS is logged.
    ASSERT_EQ(items.GetInstallerTypes().size(), 1u);
    EXPECT_TRUE(LogHas("Installer type [NOCLASS] has no CLASS or INSTALLER: ignored"));
    // Only DRV stays. NOT_INF fails the class read, NO_TYPE's class matches no type, and
    // MISSING_INF names a file that does not exist.
    ASSERT_EQ(items.GetCount(), 1);
    const ITEM_DATA& item = items.GetItem(0);
    // The item's INF and its installer are both mapped from the medium to the same relative path
    // under Destination()\Install.
    const std::string install = Destination() + "\\Install";
    EXPECT_EQ(item.installerTypeResolved, 1);
    EXPECT_EQ(item.destinationInf, install + "\\drv\\oem.inf");
    EXPECT_EQ(item.installCommand, install + "\\drv\\drvinst.exe");
    // The type gives a single INSTALLER, which serves as the install, uninstall and reinstall
    // command alike.
    EXPECT_EQ(item.uninstallCommand, item.installCommand);
    EXPECT_EQ(item.reinstallCommand, item.installCommand);
    // Traced: "-i $INF$ -d $DEST_INF$ /O \"old\" /Q" becomes the source INF, then the staged INF.
    // The template's /O "old" is cut out, which leaves two spaces before /Q. Then /O with the
    // DRIVER_NAME value is appended at the end.
    EXPECT_EQ(item.installParams, "-i " + Medium("drv\\oem.inf") + " -d " + item.destinationInf +
                                      "  /Q /O \"Orvane FS-1\"");
    EXPECT_EQ(item.uninstallParams, "-u " + Medium("drv\\oem.inf") + " /O \"Orvane FS-1\"");
    EXPECT_EQ(item.reinstallParams, "-r " + item.destinationInf + " " + item.languageAbbr + " /O \"Orvane FS-1\"");

    // The binary "INF" logs two lines: one for the class-read failure and one for the missing
    // [Version] section.
    EXPECT_TRUE(LogHas("Get Class Name from " + Medium("drv\\notinf.inf") + " Inf file fail [Not an INF]"));
    EXPECT_TRUE(LogHas("Inf file " + Medium("drv\\notinf.inf") + ": no [Version] section, not an INF file"));
    EXPECT_TRUE(LogHas("there is no matched inf installer section [" + Medium("drv\\net.inf") + "]"));
    // An INF that does not exist, with no install command, makes the item invalid, and the command
    // is logged as empty.
    EXPECT_TRUE(LogHas("[Missing] Inf name[" + Medium("drv\\none.inf") + "] and installation command[] are invalid!!!"));
}

TEST_F(ItemStagingTest, InstallerOutsideTheSetupFolderIsUsedAsItIs) {
    WriteDriverPackage();
    // root_ lies outside the medium, so this installer path is not remapped under
    // Destination()\Install.
    std::string outside = root_ + "\\drvinst.exe";
    test_support::WriteBytes(outside, "MZ");
    WriteMedium("[ITEM_TYPE_INFO]\nT\n[T]\nCLASS = Printer\nINSTALLER = " + outside + "\nINST_PARAM = /x\n"
                "[ITEM_INFO]\nDRV\n[DRV]\nDISPLAY_NAME = D\nINF_FILE = " + Medium("drv\\oem.inf") + "\nINDEX = 2\n"
                "DRIVER_NAME = Drv\n");
    CItem& items = Load();
    ASSERT_EQ(items.GetCount(), 1);
    EXPECT_EQ(items.GetItem(0).installCommand, outside);
    // With INDEX = 2, the type's "/x" gains " /I 2", and no /O option appears here even though
    // DRIVER_NAME is set.
    EXPECT_EQ(items.GetItem(0).installParams, "/x /I 2");
    EXPECT_EQ(items.GetItem(0).reinstallCommand, "");  // no re-install template
}

// Checks the staging record each item gets from PrepareInstall: which keys are written, which are
// left out, and how values are joined or remapped.
TEST_F(ItemStagingTest, StagingRecordOfAnItem) {
    WriteDriverPackage();
    // APP has two INST_PARAM lines, which are joined with one space. It also has one INST_PARAM2
    // line for the change-parameters case, and a SUCCESS_RET_VAL. DRV carries every printer key
    // and an explicit REG_WAIT_INT_DATA of 0.
    WriteMedium(TypeSections() + "[ITEM_INFO]\nAPP\nDRV\n"
                "[APP]\nDISPLAY_NAME = App\nINST_CMD = " + Medium("tools\\setup.exe") + "\nUNINST_CMD = " +
                Medium("tools\\setup.exe") + "\nINST_PARAM = /S\nINST_PARAM = /V\nINST_PARAM2 = /CUSTOM\n"
                "UNINST_PARAM = /U C:\\root\\new\nUNINST_KEY = AppKey\nREG_WAIT_KEY = Software\\X\nSUCCESS_RET_VAL = 3010\n"
                "[DRV]\nDISPLAY_NAME = Driver\nINF_FILE = " + Medium("drv\\oem.inf") + "\nDRIVER_NAME = Orvane FS-1\n"
                "PRINTER_NAME = Office\nDEFAULT_PRINTER = 1\nSHARE_PRINTER = 1\nSHARE_NAME = off\n"
                "INF_NT = nt.inf\nREG_WAIT_INT_DATA = 0\n");
    CItem& items = Load();
    ASSERT_EQ(items.GetCount(), 2);
    // A killed run's record: its values must not outlive this staging.
    SetNumber(Staging("APP"), "InstallNow", 2);
    SetText(Staging("APP"), "Leftover", "x");
    // Only DRV, at index 1, is selected. APP is still staged, but without an InstallNow value.
    items.GetItem(1).selected = 1;
    // PrepareInstall rewrites each item's staging key. The planted InstallNow and Leftover values
    // are expected to be gone afterwards.
    EXPECT_TRUE(items.PrepareInstall());

    const std::string app = Staging("APP");
    EXPECT_EQ(Text(app, "Item_Name"), "APP");
    EXPECT_EQ(Text(app, "InstCmd"), Medium("tools\\setup.exe"));
    // The two INST_PARAM lines give "/S /V".
    EXPECT_EQ(Text(app, "InstParam"), "/S /V");
    EXPECT_EQ(Text(app, "UninstParam"), "/U C:\\root\\new");  // "\r" and "\n" of a path stay
    // APP has no reinstall command or parameters, so these values are absent rather than empty.
    EXPECT_EQ(Text(app, "ReinstParam"), test_support::kMissing);
    EXPECT_EQ(Text(app, "ReinstCmd"), test_support::kMissing);
    EXPECT_EQ(Text(app, "Uninstall_Value_Name"), "AppKey");
    EXPECT_EQ(Number(app, "LangCode"), global_->LanguageId());
    EXPECT_EQ(Text(app, "WaitRegKey"), "Software\\X");
    // REG_WAIT_INT_DATA is not written when the section does not give it. DRV's explicit 0 is
    // written (see below).
    EXPECT_EQ(Number(app, "WaitRegIntData"), test_support::kMissingNumber);
    // Success_Return is written either way. DRV, which has no SUCCESS_RET_VAL, gets 0.
    EXPECT_EQ(Number(app, "Success_Return"), 3010u);
    EXPECT_EQ(Number(app, "InstallNow"), test_support::kMissingNumber);
    EXPECT_EQ(Text(app, "Leftover"), test_support::kMissing);
    // Driver-only values are not written for an item without DRIVER_NAME.
    EXPECT_EQ(Text(app, "Driver_Name"), test_support::kMissing);

    const std::string drv = Staging("DRV");
    // The selected item alone gets InstallNow = 1 and the "checked" log line.
    EXPECT_EQ(Number(drv, "InstallNow"), 1u);
    EXPECT_TRUE(LogHas("Driver item is checked!!"));
    // The staged command is the copy under Destination()\Install, not the medium path.
    EXPECT_EQ(Text(drv, "InstCmd"), Destination() + "\\Install\\drv\\drvinst.exe");
    EXPECT_EQ(Number(drv, "WaitRegIntData"), 0u);
    EXPECT_EQ(Number(drv, "Success_Return"), 0u);
    EXPECT_EQ(Text(drv, "Driver_Name"), "Orvane FS-1");
    EXPECT_EQ(Number(drv, "Printer"), 1u);
    EXPECT_EQ(Text(drv, "Printer_Name"), "Office");
    // Inf_Path keeps the source INF on the medium, while InstCmd uses the staged copy.
    EXPECT_EQ(Text(drv, "Inf_Path"), Medium("drv\\oem.inf"));
    EXPECT_EQ(Text(drv, "Win_NT_Inf"), "nt.inf");
    // INF_NT is staged as Win_NT_Inf. With no matching key in the section, Win_9x_Inf stays
    // absent.
    EXPECT_EQ(Text(drv, "Win_9x_Inf"), test_support::kMissing);
    EXPECT_EQ(Text(drv, "Share_Name"), "off");
    EXPECT_EQ(Number(drv, "Share"), 1u);
    // DEFAULT_PRINTER = 1 writes the printer name once, under the shared kInstalling key rather
    // than under the item's key.
    EXPECT_EQ(Text(kInstalling, "Default_Printer"), "Office");

    // The selection page's "change parameters" box: PARAM2 lines replace the parameters.
    items.SetChangeParameters(true);
    items.StageItem(items.GetItem(0), 0);
    // The single INST_PARAM2 line replaces "/S /V" and keeps a trailing space.
    EXPECT_EQ(Text(app, "InstParam"), "/CUSTOM ");
    EXPECT_EQ(Text(app, "UninstParam"), "/U C:\\root\\new");  // no UNINST_PARAM2 lines
}

// An ITEM_DATA with no section name has no key to stage into, so StageItem fails without creating
// the Items key.
TEST_F(ItemStagingTest, StagingWithoutASectionNameWritesNothing) {
    WriteMedium("[ITEM_INFO]\n");
    CItem& items = Load();
    ITEM_DATA nameless;
    EXPECT_FALSE(items.StageItem(nameless, 0));
    EXPECT_FALSE(KeyExists(std::string(kInstalling) + "\\Items"));
}

// Checks when SetPortParam adds the chosen port, as /P"port", to a driver item's parameters,
// depending on the Setup_Type value under kInstalling.
TEST_F(ItemStagingTest, PortOptionPerSetupType) {
    WriteDriverPackage();
    WriteMedium(TypeSections() + "[ITEM_INFO]\nDRV\nAPP\n"
                "[DRV]\nDISPLAY_NAME = Driver\nINF_FILE = " + Medium("drv\\oem.inf") + "\nDRIVER_NAME = Orvane FS-1\n"
                "[APP]\nDISPLAY_NAME = App\nINST_CMD = " + Medium("tools\\setup.exe") + "\n");
    CItem& items = Load();
    ASSERT_EQ(items.GetCount(), 2);
    // The printer list is filled from the driver items. The one driver item here gives exactly one
    // printer record.
    CMyPrinter printers(*global_);
    items.SetPrinters(&printers);
    global_->SetPort("LPT1:");
    items.FillPrinterList(false);
    ASSERT_EQ(printers.GetCount(), 1);
    // Captured before any port option, so every later expectation is this text plus a suffix.
    const std::string before = items.GetItem(0).installParams;

    // Without a Setup_Type value the call fails and changes nothing.
    EXPECT_FALSE(items.SetPortParam(0));  // no Setup_Type
    // Types 0, 2 and 6 succeed but add no port option.
    for (DWORD type : {0u, 2u, 6u}) {
        SetNumber(kInstalling, "Setup_Type", type);
        EXPECT_TRUE(items.SetPortParam(0));
        EXPECT_EQ(items.GetItem(0).installParams, before);
    }
    SetNumber(kInstalling, "Setup_Type", 1);
    // A non-driver item also succeeds, with nothing added.
    EXPECT_TRUE(items.SetPortParam(1));  // not a driver item
    EXPECT_TRUE(items.SetPortParam(0));
    // Type 1 appends the port in quotes to both the in-memory parameters and the staged InstParam.
    EXPECT_EQ(items.GetItem(0).installParams, before + " /P\"LPT1:\"");
    EXPECT_EQ(Text(Staging("DRV"), "InstParam"), before + " /P\"LPT1:\"");
    // Again with another port: the earlier option goes.
    global_->SetPort("USB001");
    items.FillPrinterList(false);
    EXPECT_TRUE(items.SetPortParam(0));
    // Traced: the earlier " /P\"LPT1:\"" is removed, but its leading blank remains. Appending "
    // /P\"USB001\"" then leaves two spaces after the original text.
    EXPECT_EQ(items.GetItem(0).installParams, before + "  /P\"USB001\"");
    // Without a printer record the parameters stay.
    printers.ClearPrinterData();
    // Once the printer data is cleared, SetPortParam fails.
    EXPECT_FALSE(items.SetPortParam(0));
}

// Both install pages give the driver installer the port, as the silent run does.
TEST_F(ItemStagingTest, EveryInstallPassSetsThePortOption) {
    // Each pass kind gets a freshly written medium and a freshly loaded item list, so neither run
    // sees the other's staging.
    for (InstallPassKind kind : {InstallPassKind::kRows, InstallPassKind::kResultList}) {
        WriteDriverPackage();
        WriteMedium(TypeSections() + "[ITEM_INFO]\nDRV\n"
                    "[DRV]\nDISPLAY_NAME = Driver\nINF_FILE = " + Medium("drv\\oem.inf") + "\nDRIVER_NAME = Orvane FS-1\n");
        CItem& items = Load();
        ASSERT_EQ(items.GetCount(), 1);
        CMyPrinter printers(*global_);
        items.SetPrinters(&printers);
        global_->SetPort("LPT1:");
        SetNumber(kInstalling, "Setup_Type", 1);
        items.GetItem(0).selected = 1;
        // Staging comes before FillPrinterList here, as in the install flow. The pass then runs
        // against the staged records.
        items.PrepareInstall();
        items.FillPrinterList(false);
        ApplyingSink sink(items, FailurePolicy::kRecordFailure);
        // The port option must reach the staged InstParam whichever pass kind runs.
        InstallPass(items, sink, kind);
        EXPECT_NE(Text(Staging("DRV"), "InstParam").find("/P\"LPT1:\""), std::string::npos)
            << "pass kind " << static_cast<int>(kind);
        // Clears the item list's pointer to the loop-local printers before they are destroyed at
        // the end of the iteration.
        items.SetPrinters(nullptr);
    }
}

// With AUTO_PRINTER_CMD = 1, the staged InstParam begins with the printer's own command line,
// followed by the item parameters.
TEST_F(ItemStagingTest, AutoPrinterCommandLineInFrontOfTheParameters) {
    WriteDriverPackage();
    WriteMedium(TypeSections() + "[OPTION]\nAUTO_PRINTER_CMD = 1\n[ITEM_INFO]\nDRV\n"
                "[DRV]\nDISPLAY_NAME = Driver\nINF_FILE = " + Medium("drv\\oem.inf") + "\nDRIVER_NAME = Orvane FS-1\n"
                "PRINTER_NAME = Office\n");
    CItem& items = Load();
    ASSERT_EQ(items.GetCount(), 1);
    ASSERT_TRUE(global_->AutoPrinterCommand());
    CMyPrinter printers(*global_);
    items.SetPrinters(&printers);
    global_->SetPort("LPT1:");
    // Marks the port as chosen before the printer list is filled, so the printer record is built
    // with LPT1:.
    global_->SetPortChosen(true);
    items.FillPrinterList(false);
    items.StageItem(items.GetItem(0), 0);
    std::string line;
    // GetInstallParam builds the printer command line for record 0, using the item's language
    // abbreviation.
    ASSERT_TRUE(printers.GetInstallParam(0, items.GetItem(0).languageAbbr.c_str(), &line));
    const std::string params = items.GetItem(0).installParams;
    // Only the staged value carries the printer line. The item's installParams stay without it.
    EXPECT_EQ(Text(Staging("DRV"), "InstParam"), line + " " + params);
    // The port option keeps the printer command line in front.
    SetNumber(kInstalling, "Setup_Type", 1);
    EXPECT_TRUE(items.SetPortParam(0));
    // params was captured before SetPortParam, so the staged text after the call is still the
    // printer line followed by those same parameters.
    EXPECT_EQ(Text(Staging("DRV"), "InstParam"), line + " " + params);
}

// Checks that failures are stored as section names in call order under kInstalling\InstallFail,
// with a Count, and read back as display names.
TEST_F(ItemStagingTest, FailureList) {
    Write("tools\\setup.exe", "MZ");
    WriteMedium("[ITEM_INFO]\nA\nB\n[A]\nDISPLAY_NAME = Alpha\nINST_CMD = " + Medium("tools\\setup.exe") +
                "\n[B]\nDISPLAY_NAME = Beta\nINST_CMD = " + Medium("tools\\setup.exe") + "\n");
    CItem& items = Load();
    EXPECT_EQ(items.GetFailureCount(), 0u);
    // Index 2 (the list holds two items) and index -1 are rejected without writing anything.
    EXPECT_FALSE(items.RecordFailure(2));
    EXPECT_FALSE(items.RecordFailure(-1));
    // B, recorded first, is stored as "0". A is stored as "1", and Count becomes 2.
    EXPECT_TRUE(items.RecordFailure(1));
    EXPECT_TRUE(items.RecordFailure(0));
    const std::string list = std::string(kInstalling) + "\\InstallFail";
    EXPECT_EQ(Number(list, "Count"), 2u);
    EXPECT_EQ(Text(list, "0"), "B");
    EXPECT_EQ(Text(list, "1"), "A");
    EXPECT_EQ(items.GetFailureCount(), 2u);
    // Failed names map back to the items' display names.
    EXPECT_EQ(items.GetFailedItemName(0), "Beta");
    EXPECT_EQ(items.GetFailedItemName(1), "Alpha");
    EXPECT_EQ(items.GetFailedItemName(2), "");
    SetText(list, "2", "UNKNOWN");
    // Writing a value "2" that names no item still yields an empty name.
    EXPECT_EQ(items.GetFailedItemName(2), "");
}

TEST_F(ItemStagingTest, CopyAndShortcutRecords) {
    Write("tools\\setup.exe", "MZ");
    // COPY_FILE holds an empty entry and a padded " NONE". B's copy section belongs to an item
    // that is not selected at first. CP_DEFAULT is listed only under COPY_FILE_INFO.
    WriteMedium("[ITEM_INFO]\nA\nB\n[A]\nDISPLAY_NAME = A\nINST_CMD = " + Medium("tools\\setup.exe") +
                    "\nCOPY_FILE = CP_A,,CP_B, NONE\n"
                    "[B]\nDISPLAY_NAME = B\nINST_CMD = " + Medium("tools\\setup.exe") + "\nCOPY_FILE = CP_UNSELECTED\n"
                    "[SHORTCUT_INFO]\nSC_TOOL\nSC_NONAME\nSC_DESK\n",
                "[COPY_FILE_INFO]\nCP_DEFAULT\n"
                "[CP_A]\nDESCRIPTION = Files A\nSOURCE = $SRC_DIR$\\a\nDESTINATION = $DEST_DIR$\\a\nCOPY_SUBDIR = 1\n"
                "[CP_B]\nSOURCE = generic\n[CP_B.0X00020601]\nSOURCE = seven\nDELETE = 0\n"
                "[CP_DEFAULT]\nSOURCE = d\n[CP_UNSELECTED]\nSOURCE = u\n"
                "[SC_TOOL]\nNAME = Tool\nTARGET = \"C:\\Program Files\\Orvane\\tool.exe\"\nICON_INDEX = 2\n"
                "GROUP = desktop\nDESCRIPTION = The tool\nFOLDER_NAME = Orvane\n"
                "[SC_NONAME]\nTARGET = x.exe\n[SC_DESK]\nNAME = Readme\nTARGET = readme.txt\nSTART_IN = C:\\Docs\n"
                "DELETE = 0\nGROUP = PROGRAMS\n");
    // The code passed to Load selects CP_B.0X00020601 over the plain CP_B section.
    CItem& items = Load("0X00020601");
    ASSERT_EQ(items.GetCount(), 2);
    items.GetItem(0).selected = 1;
    items.PrepareInstall();
    const std::string copies = std::string(kInstalling) + "\\CopyFiles\\";
    EXPECT_EQ(Text(copies + "CP_A", "Description"), "Files A");
    // $SRC_DIR$ is expanded to the medium folder.
    EXPECT_EQ(Text(copies + "CP_A", "Src"), medium_ + "\\a");
    EXPECT_EQ(Number(copies + "CP_A", "CopySubDir"), 1u);
    // CP_A gives no DELETE, and its record gets Delete = 1.
    EXPECT_EQ(Number(copies + "CP_A", "Delete"), 1u);
    // Only the suffixed variant is staged. The plain CP_B key is not written.
    EXPECT_FALSE(KeyExists(copies + "CP_B"));
    EXPECT_EQ(Text(copies + "CP_B.0X00020601", "Src"), "seven");
    EXPECT_EQ(Number(copies + "CP_B.0X00020601", "Delete"), 0u);
    // A name that names no section: only "Delete" = 1 (the name is trimmed).
    EXPECT_EQ(Number(copies + "NONE", "Delete"), 1u);
    EXPECT_EQ(Text(copies + "NONE", "Src"), test_support::kMissing);
    // A section under COPY_FILE_INFO is staged even though no item names it.
    EXPECT_EQ(Text(copies + "CP_DEFAULT", "Src"), "d");
    // CP_UNSELECTED belongs to B, which is not selected, so it is not staged.
    EXPECT_FALSE(KeyExists(copies + "CP_UNSELECTED"));

    const std::string shortcuts = std::string(kInstalling) + "\\Shortcut\\";
    EXPECT_EQ(Text(shortcuts + "SC_TOOL", "Name"), "Tool");
    // Without START_IN, the folder comes from TARGET with its quotes stripped: "C:\Program
    // Files\Orvane\tool.exe" gives "C:\Program Files\Orvane".
    EXPECT_EQ(Text(shortcuts + "SC_TOOL", "Start_in"), "C:\\Program Files\\Orvane");
    EXPECT_EQ(Text(shortcuts + "SC_TOOL", "Argument"), "");
    EXPECT_EQ(Number(shortcuts + "SC_TOOL", "Icon_Index"), 2u);
    EXPECT_EQ(Number(shortcuts + "SC_TOOL", "Permission"), 0u);
    // GROUP = desktop gives Group 1, while SC_DESK's PROGRAMS gives 0.
    EXPECT_EQ(Number(shortcuts + "SC_TOOL", "Group"), 1u);
    EXPECT_EQ(Text(shortcuts + "SC_TOOL", "Icon_Description"), "The tool");
    EXPECT_EQ(Number(shortcuts + "SC_TOOL", "Delete"), 1u);
    // A shortcut with no NAME is not staged and is not counted.
    EXPECT_FALSE(KeyExists(shortcuts + "SC_NONAME"));
    EXPECT_EQ(Text(shortcuts + "SC_DESK", "Start_in"), "C:\\Docs");
    EXPECT_EQ(Number(shortcuts + "SC_DESK", "Group"), 0u);
    EXPECT_EQ(Number(shortcuts + "SC_DESK", "Delete"), 0u);
    ASSERT_EQ(items.GetShortcutCount(), 2);
    EXPECT_STREQ(items.GetShortcutName(0), "SC_TOOL");
    // Staging again after the selection changed (the user went back): each shortcut once,
    // the copy sections of an item no longer chosen are gone, the default ones stay.
    items.GetItem(0).selected = 0;
    items.GetItem(1).selected = 1;
    items.PrepareInstall();
    EXPECT_EQ(items.GetShortcutCount(), 2);
    EXPECT_STREQ(items.GetShortcutName(1), "SC_DESK");
    // Past the two names, GetShortcutName returns nullptr.
    EXPECT_EQ(items.GetShortcutName(2), nullptr);
    EXPECT_EQ(Text(shortcuts + "SC_TOOL", "Name"), "Tool");
    // Re-staging removes the copy sections of A, which is no longer selected. B's section now
    // appears, and the default section stays.
    EXPECT_FALSE(KeyExists(copies + "CP_A"));
    EXPECT_FALSE(KeyExists(copies + "CP_B.0X00020601"));
    EXPECT_EQ(Text(copies + "CP_UNSELECTED", "Src"), "u");
    EXPECT_EQ(Text(copies + "CP_DEFAULT", "Src"), "d");
}

// Checks how FillPrinterList turns driver items into printer records: the cap on records and what
// the true argument keeps.
TEST_F(ItemStagingTest, PrinterListFromTheDriverItems) {
    Write("tools\\setup.exe", "MZ");
    std::string data = "[ITEM_INFO]\n";
    std::string sections;
    for (int i = 0; i < 12; ++i) {
        std::string name = "DRV" + std::to_string(i);
        data += name + "\n";
        sections += "[" + name + "]\nDISPLAY_NAME = " + name + "\nINST_CMD = " + Medium("tools\\setup.exe") +
                    "\nDRIVER_NAME = Driver " + std::to_string(i) + "\nPRINTER_NAME = P" + std::to_string(i) +
                    "\nINF_FILE = " + Medium("drv\\p.inf") + "\nDEFAULT_INST_TYPE = " + (i % 2 ? "UNCHK" : "CHK") + "\n";
    }
    data += "APP\n";
    sections += "[APP]\nDISPLAY_NAME = App\nINST_CMD = " + Medium("tools\\setup.exe") + "\nDEFAULT_INST_TYPE = ALL\n";
    // The INF is written before WriteMedium and Load, so each driver item finds a printer class.
    Write("drv\\p.inf", "[Version]\nClass=Printer\n");
    WriteMedium(data + sections);
    CItem& items = Load();
    ASSERT_EQ(items.GetCount(), 13);
    CMyPrinter printers(*global_);
    items.SetPrinters(&printers);
    global_->SetPort("LPT1:");
    items.FillPrinterList(false);
    EXPECT_EQ(printers.GetCount(), 10);  // the eleventh and twelfth are not recorded
    PRINTER_DATA record;
    // Record 9 comes from DRV9: its itemIndex is 9, the port is the global one, setPort is 0, and
    // the INF is the staged copy.
    ASSERT_TRUE(printers.GetPrinterData(9, &record));
    EXPECT_EQ(record.driverName, "Driver 9");
    EXPECT_EQ(record.itemIndex, 9);
    EXPECT_EQ(record.portName, "LPT1:");
    EXPECT_EQ(record.setPort, 0);
    EXPECT_EQ(record.infPath, Destination() + "\\Install\\drv\\p.inf");
    items.FillPrinterList(true);
    // FillPrinterList(true) keeps only the six checked drivers. Under this rule DRV10 gets in, and
    // the cap of ten is not reached.
    EXPECT_EQ(printers.GetCount(), 6);
    ASSERT_TRUE(printers.GetPrinterData(1, &record));
    // listIndex 1 is the second checked driver, DRV2, whose printer is P2.
    EXPECT_EQ(record.printerName, "P2");
    EXPECT_EQ(record.listIndex, 1);
}

}  // namespace
