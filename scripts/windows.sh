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

# The tests install the installer and drive the window on an X server of their own. dpkg-dev
# unpacks the decimal library's source package.
packages=(cmake make g++-mingw-w64-x86-64-posix wine wine64 googletest nsis dpkg-dev)
[ "$1" != package ] && packages+=(xvfb)
bash scripts/install-missing.sh "${packages[@]}"

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

# apt-get source needs deb-src entries, which a fresh Debian often lacks. When there are none,
# each deb entry for this release (deb822 paragraphs and one-line entries alike) is copied as a
# deb-src one, with the same addresses, suites, components and keys; then the indexes are
# updated, which they also need when the entries were there but never fetched.
add_source_entries() {
    local codename sources_file=/etc/apt/sources.list.d/rachomat-src.sources
    local list_file=/etc/apt/sources.list.d/rachomat-src.list
    # shellcheck source=/dev/null
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    if ! grep -sqE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list \
            /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; then
        local deb822=() one_line=()
        for f in /etc/apt/sources.list.d/*.sources; do
            if [ -f "$f" ] && [ "$f" != "$sources_file" ]; then deb822+=("$f"); fi
        done
        for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
            if [ -f "$f" ] && [ "$f" != "$list_file" ]; then one_line+=("$f"); fi
        done
        if ((${#deb822[@]})); then
            awk -v codename="$codename" 'BEGIN { RS = ""; FS = "\n" }
                {
                    types = ""; suites = ""; enabled = "yes"
                    for (i = 1; i <= NF; i++) {
                        if ($i ~ /^Types:/) types = " " substr($i, 7) " "
                        if ($i ~ /^Suites:/) suites = " " substr($i, 8) " "
                        if ($i ~ /^Enabled:/) enabled = substr($i, 9)
                    }
                    gsub(/[ \t]+/, " ", types); gsub(/[ \t]+/, " ", suites)
                    gsub(/[ \t]/, "", enabled)
                    if (types !~ / deb / || types ~ / deb-src / || enabled == "no") next
                    if (suites !~ (" " codename "[ -]")) next
                    for (i = 1; i <= NF; i++)
                        print ($i ~ /^Types:/ ? "Types: deb-src" : $i)
                    print ""
                }' "${deb822[@]}" | "${sudo[@]}" tee "$sources_file.new" >/dev/null
            "${sudo[@]}" mv "$sources_file.new" "$sources_file"
            if [ ! -s "$sources_file" ]; then "${sudo[@]}" rm "$sources_file"; fi
        fi
        if ((${#one_line[@]})); then
            local entry="^[[:space:]]*deb([[:space:]].*[[:space:]]${codename}[-[:space:]])"
            sed -En "s/$entry/deb-src\1/p" "${one_line[@]}" |
                "${sudo[@]}" tee "$list_file.new" >/dev/null
            "${sudo[@]}" mv "$list_file.new" "$list_file"
            if [ ! -s "$list_file" ]; then "${sudo[@]}" rm "$list_file"; fi
        fi
        if [ ! -e "$sources_file" ] && [ ! -e "$list_file" ]; then
            echo "no deb entry for $codename to copy as deb-src" >&2
            exit 1
        fi
    fi
    "${sudo[@]}" apt-get update -q
}

# Intel's decimal library is built by CMake from Debian's source package (patches applied),
# fetched once into build-win/intelrdfpmath.
decimal_source=build-win/intelrdfpmath
if [ ! -f "$decimal_source/debian/changelog" ]; then
    [ -n "$(apt-cache showsrc --only-source intelrdfpmath 2>/dev/null)" ] || add_source_entries
    download=build-win/intelrdfpmath-download
    rm -rf "$download" "$decimal_source"
    mkdir -p "$download"
    (cd "$download" && apt-get source -q intelrdfpmath)
    mv "$download"/intelrdfpmath-*/ "$decimal_source"
    rm -rf "$download"
fi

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
        # A day of amounts on the tape pane, with a note, in places A.
        tape=(ctrl+D ctrl+D ctrl+D ctrl+T 123456789012345 ctrl+P 1250 dodaj 399.99 dodaj 87.5
              dodaj F6 "note=Materiały biurowe" F6 15 rownasie ctrl+B)
        for dpi in 96 144; do
            keys=("${long[@]}")
            # The window with the pane is wider than the X server's screen at 144 DPI.
            [ "$dpi" = 96 ] && keys=("${tape[@]}")
            export WINEPREFIX="$PWD/build-win/wine-$dpi"
            start_wine
            wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f \
                >/dev/null
            wineserver -w
            bash tests/on_xvfb.sh wine build-win/rachomat-win32-screenshot.exe \
                build-win/rachomat.exe "docs/rachomat-windows-$dpi.png" "${keys[@]}"
            wineserver -k || true
            echo "docs/rachomat-windows-$dpi.png"
        done
        ;;
esac
