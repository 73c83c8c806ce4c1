#!/usr/bin/env bash
# The Windows build, cross-compiled with mingw-w64 (Debian 12) and run here under Wine.
#   bash scripts/windows.sh test      builds build-win and runs its tests under Wine; the table
#                                     of texts is checked against the Linux build in build/
#   bash scripts/windows.sh package   builds the installer rachomat-setup-VERSION.exe and the
#                                     portable rachomat-VERSION-windows.zip in build-win/
#   bash scripts/windows.sh screenshots   docs/rachomat-windows-96.png and -144.png (the DPI)
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
    test | package | screenshots) ;;
    *) echo "usage: $0 test|package|screenshots" >&2; exit 2 ;;
esac

# The tests install the installer and drive the window on an X server of their own.
packages=(cmake make g++-mingw-w64-x86-64-posix wine wine64 googletest nsis)
[ "$1" != package ] && packages+=(xvfb)
bash scripts/install-missing.sh "${packages[@]}"

jobs=$(nproc)
((jobs > 2)) && jobs=2

# One Wine prefix for the whole run, made before the first test program starts; no Mono or
# Gecko installers, no debug chatter.
export WINEPREFIX="$PWD/build-win/wine"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
start_wine() {
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        wine wineboot -i >/dev/null 2>&1
        wineserver -w
    fi
}

linux_build=()
[ -f build/tests/number_table.txt ] && linux_build=(-DRACHOMAT_LINUX_BUILD="$PWD/build")
cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "${linux_build[@]}"

case "$1" in
    test)
        cmake --build build-win -j"$jobs"
        cmake --build build-win -j"$jobs" --target rachomat_packages
        start_wine
        status=0
        (cd build-win && ctest --output-on-failure -j"$jobs") || status=$?
        wineserver -k || true
        exit "$status"
        ;;
    package)
        cmake --build build-win -j"$jobs" --target rachomat_packages
        ls -l build-win/rachomat-setup-*.exe build-win/rachomat-*-windows.zip
        ;;
    screenshots)
        cmake --build build-win -j"$jobs" --target rachomat rachomat-win32-screenshot
        # After a calculation that fills the display and the panels, in statistics mode.
        long=(Check2 przycisk3 zatwierdz przycisk1 zatwierdz odchylenie przycisk1 dziel przycisk3
              rownasie przycisk7 przycisk7 ln)
        for dpi in 96 144; do
            export WINEPREFIX="$PWD/build-win/wine-$dpi"
            start_wine
            wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
                >/dev/null
            wineserver -w
            bash tests/on_xvfb.sh wine build-win/rachomat-win32-screenshot.exe \
                build-win/rachomat.exe "docs/rachomat-windows-$dpi.png" "${long[@]}"
            wineserver -k || true
            echo "docs/rachomat-windows-$dpi.png"
        done
        ;;
esac
