#!/usr/bin/env bash
# The installer under Wine: a silent install puts the files, the Start menu shortcut and the
# uninstall entry in place; the installed calculator passes the end-to-end table of the window;
# a silent uninstall takes all of it away again.
# Usage: installer_check.sh SETUP.exe E2E_TEST.exe   (WINEPREFIX set, Xvfb started by caller)
set -euo pipefail
setup=$1
e2e=$2
drive="$WINEPREFIX/drive_c"
dir="$drive/Program Files/Rachomat"
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Rachomat.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Rachomat'
fail() { echo "FAIL: $*" >&2; exit 1; }

wine "$setup" /S
wineserver -w
for f in rachomat.exe rachomat-replay.exe LICENSE.txt CZYTAJ.txt THIRD-PARTY.txt odinstaluj.exe; do
    [ -f "$dir/$f" ] || fail "$f not installed"
done
[ -f "$shortcut" ] || fail "no Start menu shortcut"
wine reg query "$key" /v DisplayVersion 2>/dev/null | tr -d '\r' | grep -q "DisplayVersion.*REG_SZ" ||
    fail "no uninstall entry"
wine reg query "$key" /v UninstallString 2>/dev/null | grep -q 'odinstaluj.exe' ||
    fail "the uninstall entry does not name the uninstaller"

# The installed program is the calculator: the window's table against it.
RACHOMAT_EXE='C:\Program Files\Rachomat\rachomat.exe' wine "$e2e" \
    --gtest_filter='*StartsAsTheTableSays:*EverydayCalculations:*TapeWithTheFileDialog'
wineserver -w

wine "$dir/odinstaluj.exe" /S
wineserver -w
[ ! -e "$dir" ] || fail "files left after uninstalling: $(ls "$dir")"
[ ! -e "$shortcut" ] || fail "shortcut left after uninstalling"
if wine reg query "$key" >/dev/null 2>&1; then fail "uninstall entry left"; fi
echo "installed, started, passed the window's table, uninstalled"
