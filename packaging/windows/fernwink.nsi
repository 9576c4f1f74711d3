; The Windows installer: the program, its tools, the user's guide, a
; Start-menu entry and an uninstaller, for the current user or (run as
; administrator) all users.
; Built by the Windows build's `installer` target, which passes the paths
; of what it holds:
;   makensis -DVERSION=.. -DPROGRAM=fernwink.exe -DKMAP=fernwink-kmap.exe
;            -DSCENARIO=fernwink-scenario.exe -DICON=fernwink.ico
;            -DGUIDE=guide.html -DGUIDE_INSTALL=guide-install.nsh
;            -DGUIDE_UNINSTALL=guide-uninstall.nsh -DPUBLISHER=.. [-DWEBSITE=..]
;            -DOUTFILE=Fernwink-setup.exe fernwink.nsi
; The two .nsh files put down and take away the guide's pictures.
Unicode true
; A 64-bit installer for the 64-bit program (and for wine64, which runs no
; 32-bit code).
Target amd64-unicode
SetCompressor /SOLID lzma

!define PRODUCT "Fernwink"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"
; The program's own value under the Run key (its "start with Windows" option).
!define RUN_KEY "Software\Microsoft\Windows\CurrentVersion\Run"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
; The line above the buttons names the program, not the installer's maker.
BrandingText "${PRODUCT} ${VERSION}"
; The installer and its uninstaller run with the user's own rights: only an
; install for all users asks for an administrator's, by starting itself
; anew elevated (ElevatedRun.nsh).
!define MULTIUSER_EXECUTIONLEVEL Standard
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_USE_PROGRAMFILES64
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
; The install-mode page is the script's own (InstallMode.nsh); this lets the
; language files give the texts MultiUser.nsh's page would show.
!define MULTIUSER_INSTALLMODEPAGE
!include "MultiUser.nsh"
!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "WinMessages.nsh"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
Page custom InstallModePage InstallModeLeave
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The program starts as the user who installs it, even from an installer
; elevated for all users (StartAsUser).
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_TEXT "$(StartProgram)"
!define MUI_FINISHPAGE_RUN_FUNCTION StartAsUser
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "German"
!insertmacro MUI_LANGUAGE "Russian"
!include "${__FILEDIR__}/Messages.nsh"
!include "${__FILEDIR__}/ElevatedRun.nsh"
!include "${__FILEDIR__}/RunningProgram.nsh"
!include "${__FILEDIR__}/InstallMode.nsh"

Function .onInit
  !insertmacro MULTIUSER_INIT_ELEVATED ""
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  !insertmacro MULTIUSER_INIT_ELEVATED "un."
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

; Explorer starts what it is given as the shell's user, with the shell's
; rights, whatever the rights of the one who asks.
Function StartAsUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\fernwink.exe"'
FunctionEnd

Section "Fernwink"
  ; Windows keeps a running program's file: it must end before its files
  ; are put down anew.
  Call CloseRunningProgram
  SetOutPath "$INSTDIR"
  File "/oname=fernwink.exe" "${PROGRAM}"
  File "/oname=fernwink-kmap.exe" "${KMAP}"
  File "/oname=fernwink-scenario.exe" "${SCENARIO}"
  File "/oname=fernwink.ico" "${ICON}"
  File "/oname=guide.html" "${GUIDE}"
  !include "${GUIDE_INSTALL}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\fernwink.exe" "" "$INSTDIR\fernwink.ico"

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  !ifdef WEBSITE
    WriteRegStr SHCTX "${UNINSTALL_KEY}" "URLInfoAbout" "${WEBSITE}"
  !endif
  ; What the installed files take, in KB, as "Apps & features" shows it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\fernwink.ico"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Call un.CloseRunningProgram
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\fernwink.exe"
  Delete "$INSTDIR\fernwink-kmap.exe"
  Delete "$INSTDIR\fernwink-scenario.exe"
  Delete "$INSTDIR\fernwink.ico"
  Delete "$INSTDIR\guide.html"
  !include "${GUIDE_UNINSTALL}"
  Delete "$INSTDIR\uninstall.exe"
  ; The user's settings, KeyMaps and log stay: they are the user's files.
  RMDir "$INSTDIR"
  ; A program that is gone must not be started at logon.
  DeleteRegValue HKCU "${RUN_KEY}" "${PRODUCT}"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
