// Command file: command sections run by pages, buttons and steps.

// --- What every installation copies (staged for the copy engine) ---
[COPY_FILE_INFO]
SETUP_PROGRAM
SETUP_DATAFILE
SETUP_RESOURCE
SETUP_DATA
MANUAL_FILES

// A copy of Setup and its data in the Install folder: the entry in the list of installed
// programs runs it to remove the software.
[SETUP_PROGRAM]
DESCRIPTION = Setup program
SOURCE      = $SRC_DIR$\Setup.exe
DESTINATION = $DEST_INST_DIR$\Setup.exe

[SETUP_DATAFILE]
DESCRIPTION = Setup data
SOURCE      = $SRC_DIR$\Setup.dat
DESTINATION = $DEST_INST_DIR$\Setup.dat

[SETUP_RESOURCE]
DESCRIPTION = Setup resources
SOURCE      = $SRC_DIR$\KXres.dll
DESTINATION = $DEST_INST_DIR$\KXres.dll

[SETUP_DATA]
DESCRIPTION = Setup modules and texts
SOURCE      = $SRC_DIR$\data
DESTINATION = $DEST_INST_DIR$\data
COPY_SUBDIR = 1

// The manuals in every language, with their subfolders; some files are read-only on the medium.
[MANUAL_FILES]
DESCRIPTION = Manuals
SOURCE      = $SRC_DIR$\Manual
DESTINATION = $DEST_DIR$\Manual
COPY_SUBDIR = 1

// --- Copied with their items ---
[KX_DRIVER_FILES]
DESCRIPTION = KX printer driver
SOURCE      = $SRC_DIR$\Driver\KX
DESTINATION = $DEST_INST_DIR$\Driver\KX
COPY_SUBDIR = 1

[PS_DRIVER_FILES]
DESCRIPTION = PostScript printer driver
SOURCE      = $SRC_DIR$\Driver\PS
DESTINATION = $DEST_INST_DIR$\Driver\PS
COPY_SUBDIR = 1

[MONITOR_HELP]
DESCRIPTION = Status Monitor help
SOURCE      = $SRC_DIR$\Apps\Help\StatusMonitor
DESTINATION = $DEST_DIR$\Status Monitor\Help
COPY_SUBDIR = 1

// --- Shortcuts ---
[SC_MONITOR]
NAME        = Status Monitor
TARGET      = "$DEST_DIR$\Status Monitor\bin\StatusMonitor.exe"
FOLDER_NAME = Orvane LP-2040
DESCRIPTION = The printer's status
DELETE      = 1

[SC_MANUAL]
NAME        = LP-2040 Manual
TARGET      = $DEST_DIR$\Manual\$LANG_DIR$\index.htm
FOLDER_NAME = Orvane LP-2040
DELETE      = 1

// Kept when the software is removed: the support page stays on the desktop.
[SC_SUPPORT]
NAME        = Orvane Support
TARGET      = $DEST_DIR$\Manual\support.htm
GROUP       = Desktop
DELETE      = 0

// --- Registry ---
// The entry in the system's list of installed programs (added by the installation, removed
// with the last item).
[ADD_REG.UNINSTKEY]
ROOTKEY    = HKLM
KEYNAME    = Software\Microsoft\Windows\CurrentVersion\Uninstall\Orvane LP-2040 Printer Software
VALUE      = REG_SZ, DisplayName, %MAKER% %PRODUCT% Printer Software
VALUE      = REG_SZ, Publisher, Orvane
VALUE      = REG_SZ, DisplayVersion, $VERSION$
VALUE      = REG_SZ, DisplayIcon, $DEST_INST_DIR$\Setup.exe,0
VALUE      = REG_SZ, InstallLocation, $DEST_DIR$
VALUE      = REG_SZ, UninstallString, "$DEST_INST_DIR$\Setup.exe" /U
VALUE      = REG_SZ, QuietUninstallString, "$DEST_INST_DIR$\Setup.exe" /S /U
VALUE      = REG_SZ, URLInfoAbout, %SUPPORT_URL%
VALUE      = REG_DWORD, EstimatedSize, 0x2000
VALUE      = REG_DWORD, NoModify, 1
VALUE      = REG_DWORD, NoRepair, 1
DELETE_KEY = 1

// --- Command sections of the start sections ---
[INST_START_CMD]
CT_SET_INST_TYPE = NORMAL_INST

// The end commands run when the install pages are done; the finish page ends the program.
// They leave nothing of their own, so the wizard's installation equals the silent one.
[INST_END_CMD]
CT_REFRESH_SYSTEM

[REINST_END_CMD]
CT_REFRESH_SYSTEM

[UNINST_END_CMD]
CT_REFRESH_SYSTEM

[DELETEALL_CMD]
CT_SET_SETUP_TYPE = UNINST
