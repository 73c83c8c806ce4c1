#!/usr/bin/env bash
# Builds the Debian package of a build and checks it as a distribution would: lintian finds no
# error or warning but the maintainer's address (on localhost until a packager sets
# RACHOMAT_PACKAGE_MAINTAINER), and the files that the package's own metadata names are where
# it says, the manual pages rendering without a warning.
# Usage: package_check.sh BUILD_DIR
set -euo pipefail
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package check: $*" >&2; exit 1; }

cpack -G DEB -B "$work" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$work"/*.deb)

lintian --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>/dev/null || true
cat "$work/lintian.txt"
if grep -E '^[EW]: ' "$work/lintian.txt" |
        grep -vE '^E: [^ ]+ bogus-mail-host(-in-debian-changelog)? ' >&2; then
    fail "lintian complaints above"
fi

root="$work/root"
dpkg -x "$deb" "$root"
desktop="$root/usr/share/applications/pl.rachomat.rachomat.desktop"
metainfo="$root/usr/share/metainfo/pl.rachomat.rachomat.metainfo.xml"
[ -f "$desktop" ] || fail "no desktop entry"
[ -f "$metainfo" ] || fail "no AppStream metadata"

exec_program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[ -x "$root/usr/bin/$exec_program" ] || fail "Exec=$exec_program is not in /usr/bin"
icon=$(sed -n 's/^Icon=//p' "$desktop")
compgen -G "$root/usr/share/icons/hicolor/*/apps/$icon.*" >/dev/null || fail "no icon $icon"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
[ -f "$root/usr/share/applications/$launchable" ] || fail "no desktop entry $launchable"
for binary in $(sed -n 's:.*<binary>\(.*\)</binary>.*:\1:p' "$metainfo"); do
    [ -x "$root/usr/bin/$binary" ] || fail "AppStream names $binary, not in /usr/bin"
done

# Every program has its manual page, the calculator one in Polish too, and groff has nothing to
# say about any of them; no page still holds a template's placeholder.
pages=()
for program in "$root"/usr/bin/*; do
    page="$root/usr/share/man/man1/$(basename "$program").1.gz"
    [ -f "$page" ] || fail "no manual page for $(basename "$program")"
    pages+=("$page")
done
polish="$root/usr/share/man/pl/man1/rachomat.1.gz"
[ -f "$polish" ] || fail "no Polish manual page"
pages+=("$polish")
for page in "${pages[@]}"; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
    # Read from a file: grep -q ending a pipe early would stop zcat with SIGPIPE, which
    # pipefail counts as the pipe's failure.
    zcat "$page" >"$work/page.1"
    ! grep -q '@[A-Z_]*@' "$work/page.1" || fail "$page: a template placeholder is left"
done
zcat "$polish" >"$work/page.1"
grep -q '^\.SH NAZWA' "$work/page.1" || fail "the Polish manual page is not in Polish"
for doc in copyright changelog.gz; do
    [ -f "$root/usr/share/doc/rachomat/$doc" ] || fail "no /usr/share/doc/rachomat/$doc"
done
echo "package check: $(basename "$deb") passed"
