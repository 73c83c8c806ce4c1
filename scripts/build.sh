#!/usr/bin/env bash
# Installs what is missing (Debian 12), builds, then starts the calculator ("start") or runs
# every test headless ("test").
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
    start | test) ;;
    *) echo "usage: $0 start|test" >&2; exit 2 ;;
esac

packages=(cmake make g++ qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libfontconfig-dev
          libgtest-dev libbenchmark-dev fonts-liberation fonts-comic-neue libintelrdfpmath-dev)
# The test run also builds the logic with clang's sanitizers and libFuzzer, validates the
# desktop entry and the AppStream metadata, reads the window as a screen reader does (an X
# server, real key events, a session bus with the accessibility bus, libatspi for Python), hears
# it with the screen reader Orca in Polish (speech-dispatcher with espeak-ng, sound to libao's null
# device, the window manager openbox, the Polish locale made with localedef), and
# builds the Debian package and checks it (dpkg-shlibdeps and file for its dependencies,
# lintian, man to render the manual pages), watches the tape's syncs to the disk (strace), reads
# a printed tape back from its PDF (pdftotext) and opens a saved tape's CSV in LibreOffice Calc.
if [ "${1:-}" = test ]; then
    packages+=(clang libclang-rt-14-dev desktop-file-utils appstream
               xvfb xdotool dbus-daemon dbus-bin at-spi2-core python3-gi gir1.2-atspi-2.0
               orca python3-speechd speech-dispatcher speech-dispatcher-espeak-ng
               speech-dispatcher-audio-plugins libao4 espeak-ng openbox locales
               dpkg-dev file lintian man-db strace poppler-utils libreoffice-calc-nogui)
fi
bash scripts/install-missing.sh "${packages[@]}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo

case "${1:-}" in
    start)
        cmake --build build --target rachomat -j"$(nproc)"
        exec ./build/rachomat
        ;;
    test)
        cmake --build build -j"$(nproc)"
        (cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)")
        # The Windows build under Wine, its texts checked against this build's table.
        bash scripts/windows.sh test
        # The logic again under AddressSanitizer and UndefinedBehaviorSanitizer (any report
        # fails its test), then a short run of each fuzzer.
        CC=clang CXX=clang++ cmake -S . -B build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DRACHOMAT_FUZZ=ON -DRACHOMAT_QT=OFF
        cmake --build build-san -j"$(nproc)"
        (cd build-san && ctest --output-on-failure -j"$(nproc)")
        bash scripts/fuzz.sh "${RACHOMAT_FUZZ_SECONDS:-20}"
        ;;
esac
