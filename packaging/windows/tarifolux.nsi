; The installer of tarifolux for Windows: for the current user alone, without
; administrator rights, into %LOCALAPPDATA%\Programs\tarifolux; a Start menu
; entry with the program's icon; an entry in "Apps & Features" with the
; version; an uninstaller that removes every file it installed, the entry
; and the folder. scripts/windows.sh passes:
;   VERSION  the version, e.g. 7.0
;   STAGE    the folder of files to install
;   FILES    an include file of the files to install and to remove
;   OUTFILE  the installer to write
; A 64-bit installer, like the program: it runs where the program runs.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
!include "MUI2.nsh"

!define KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\tarifolux"

Name "tarifolux ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\tarifolux"
InstallDirRegKey HKCU "${KEY}" "InstallLocation"

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1031 "ProductName" "tarifolux"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileDescription" "tarifolux ${VERSION} installieren"
VIAddVersionKey /LANG=1031 "CompanyName" "The tarifolux developers"
VIAddVersionKey /LANG=1031 "LegalCopyright" "© 2026 The tarifolux developers"

!define MUI_ICON "${STAGE}/tarifolux.ico"
!define MUI_UNICON "${STAGE}/tarifolux.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\tarifolux.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

!include "${FILES}"

Section
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    !insertmacro InstallFiles
    WriteUninstaller "$INSTDIR\Deinstallieren.exe"
    CreateShortcut "$SMPROGRAMS\tarifolux.lnk" "$INSTDIR\tarifolux.exe" "" \
        "$INSTDIR\tarifolux.exe" 0 SW_SHOWNORMAL "" "Gebührenrechner"
    WriteRegStr HKCU "${KEY}" "DisplayName" "tarifolux"
    WriteRegStr HKCU "${KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${KEY}" "Publisher" "The tarifolux developers"
    WriteRegStr HKCU "${KEY}" "DisplayIcon" "$INSTDIR\tarifolux.exe,0"
    WriteRegStr HKCU "${KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${KEY}" "UninstallString" '"$INSTDIR\Deinstallieren.exe"'
    WriteRegStr HKCU "${KEY}" "QuietUninstallString" '"$INSTDIR\Deinstallieren.exe" /S'
    WriteRegDWORD HKCU "${KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

; Removes what was installed, by name, and the folder only when it is then
; empty: whatever else someone put there stays.
Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\tarifolux.lnk"
    !insertmacro RemoveFiles
    Delete "$INSTDIR\Deinstallieren.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${KEY}"
SectionEnd
