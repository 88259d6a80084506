; The NSIS side of the comparison: MUI2 pages, the payload under $INSTDIR, an uninstaller and
; the entry in the list of installed programs, as a small product's installer has them.
;   makensis -DPAYLOAD=<folder> -DOUTFILE=<exe> [-DNOTHING] peer.nsi
Unicode true
Target amd64-unicode
RequestExecutionLevel admin
Name "Peer Bench"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\PeerBench"
!include "MUI2.nsh"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

!ifdef NOTHING
; Nothing selected: a silent run has nothing to install.
Section /o "Payload"
SectionEnd
!else
Section "Payload"
  SetOutPath "$INSTDIR"
  File /r "${PAYLOAD}\*.*"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  WriteRegStr HKLM "Software\Microsoft\Windows\CurrentVersion\Uninstall\PeerBench" "DisplayName" "Peer Bench"
  WriteRegStr HKLM "Software\Microsoft\Windows\CurrentVersion\Uninstall\PeerBench" "UninstallString" '"$INSTDIR\Uninstall.exe"'
SectionEnd

Section "Uninstall"
  RMDir /r "$INSTDIR"
  DeleteRegKey HKLM "Software\Microsoft\Windows\CurrentVersion\Uninstall\PeerBench"
SectionEnd
!endif
