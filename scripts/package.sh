#!/usr/bin/env bash
# Builds the Debian package, build/package/briskvane_<version>_<arch>.deb, with CPack and checks
# it: every file it installs (the program, each asset, the desktop entry, icons, metadata,
# manual page, copyright and changelog, nothing else), its dependencies, desktop-file-validate,
# appstreamcli validate and lintian. Any failure, or any lintian error, fails the script.
# Needs a configured build folder (scripts/build.sh); another one may be named: package.sh DIR.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
cmake --build "$build" -j2 --target briskvane dist_pages
rm -rf "$build/package"
if ! (cd "$build" && cpack -G DEB > cpack.log 2>&1); then
  cat "$build/cpack.log" >&2
  echo "package.sh: cpack failed" >&2
  exit 1
fi
deb="$(ls "$build"/package/briskvane_*.deb)"
echo "package.sh: built $deb"
status=0
fail() { echo "package.sh: $*" >&2; status=1; }

# The files the package must hold: the program, the assets as the game loads them, and the
# desktop files; no more, no less.
expected="$(mktemp)"
actual="$(mktemp)"
unpacked="$(mktemp -d)"
trap 'rm -rf "$expected" "$actual" "$unpacked"' EXIT
{
  echo ./usr/games/briskvane
  for f in assets/gfx/* assets/shaders/* assets/sfx/*; do
    [ -f "$f" ] && echo "./usr/share/briskvane/${f#assets/}"
  done
  echo ./usr/share/applications/briskvane.desktop
  for f in dist/icons/*/apps/briskvane.png; do echo "./usr/share/icons/hicolor/${f#dist/icons/}"; done
  echo ./usr/share/metainfo/org.briskvane.Briskvane.metainfo.xml
  echo ./usr/share/man/man6/briskvane.6.gz
  echo ./usr/share/doc/briskvane/copyright
  echo ./usr/share/doc/briskvane/changelog.gz
} | sort > "$expected"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort > "$actual"
diff -u "$expected" "$actual" > /dev/null || { diff -u "$expected" "$actual" >&2 || true; fail "the package's file list differs (- expected, + packaged)"; }

depends="$(dpkg-deb -f "$deb" Depends)"
echo "package.sh: Depends: $depends"
for lib in libsdl2-2.0-0 libpng16-16 libepoxy0 libc6 libgl1; do
  [[ "$depends" == *"$lib"* ]] || fail "no dependency on $lib"
done

dpkg-deb -x "$deb" "$unpacked"
desktop-file-validate "$unpacked/usr/share/applications/briskvane.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$unpacked/usr/share/metainfo/org.briskvane.Briskvane.metainfo.xml" ||
  fail "appstreamcli validate"
# --allow-root: CI runs as root; the package's own files are what is checked.
lintian --allow-root --fail-on error --tag-display-limit 0 "$deb" || fail "lintian found errors"
[ $status -eq 0 ] && echo "package.sh: $(basename "$deb") checked: file list, dependencies, desktop entry, metadata, lintian"
exit $status
