; The Windows installer: 64-bit, Polish, the MIT licence, a Start menu shortcut and an
; uninstaller registered with the system; the decimal library's notice (THIRD-PARTY.txt) is
; installed beside the programs it is linked into. CMake passes VERSION, SOURCE_DIR, OUTFILE
; and BUILD_DIR, where the files to install are gathered.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!include "MUI2.nsh"
!include "x64.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Rachomat"

Name "Rachomat ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Rachomat"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
BrandingText "Rachomat ${VERSION}"

!define MUI_ICON "${SOURCE_DIR}\desktop\rachomat.ico"
!define MUI_UNICON "${SOURCE_DIR}\desktop\rachomat.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\rachomat.exe"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${SOURCE_DIR}\LICENSE"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Polish"

Section "Rachomat"
    SetShellVarContext all
    SetOutPath "$INSTDIR"
    File "${BUILD_DIR}\rachomat.exe"
    File "${BUILD_DIR}\rachomat-replay.exe"
    File "${BUILD_DIR}\LICENSE.txt"
    File "${BUILD_DIR}\CZYTAJ.txt"
    File "${BUILD_DIR}\THIRD-PARTY.txt"
    WriteUninstaller "$INSTDIR\odinstaluj.exe"
    CreateShortcut "$SMPROGRAMS\Rachomat.lnk" "$INSTDIR\rachomat.exe"

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Rachomat"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Rachomat developers"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\rachomat.exe"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\odinstaluj.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\odinstaluj.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Function .onInit
    SetRegView 64
FunctionEnd

Function un.onInit
    SetRegView 64
FunctionEnd

Section "Uninstall"
    SetShellVarContext all
    Delete "$SMPROGRAMS\Rachomat.lnk"
    Delete "$INSTDIR\rachomat.exe"
    Delete "$INSTDIR\rachomat-replay.exe"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\CZYTAJ.txt"
    Delete "$INSTDIR\THIRD-PARTY.txt"
    Delete "$INSTDIR\odinstaluj.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
