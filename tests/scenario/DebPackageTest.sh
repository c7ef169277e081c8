#!/usr/bin/env bash
# Makes the Debian package from the build with cpack and checks it: it holds the installed files under /usr, and
# its Depends name the Debian package of every shared library the packaged executable links, as dpkg-shlibdeps
# reads them off the binary, so no list kept by hand can fall behind the libraries the game uses, and of every
# library the game loads by name at run time, which no tool can read off it.
# Usage: DebPackageTest.sh CPACK BUILD-DIR [LIBRARY-LOADED-AT-RUN-TIME...]
set -euo pipefail
cpack=$1
build=$(cd "$2" && pwd -P)
shift 2
loaded_at_run_time=("$@")
work=$(mktemp -d "${TMPDIR:-/tmp}/gridgami-deb-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "$*" >&2; exit 1; }
command -v dpkg-shlibdeps >/dev/null || fail "dpkg-shlibdeps is missing: install the Debian package dpkg-dev (scripts/install-deps)"

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed (above)"; }
debs=("$work"/out/gridgami_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single gridgami package: $(ls "$work/out")"
deb=${debs[0]}
dpkg-deb --info "$deb"

contents=$(dpkg-deb --contents "$deb" | awk '{ print $NF }')
for file in ./usr/bin/gridgami ./usr/share/gridgami/resources.pack ./usr/share/applications/gridgami.desktop \
  ./usr/share/icons/hicolor/scalable/apps/gridgami.svg ./usr/share/icons/hicolor/256x256/apps/gridgami.png; do
  grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done
grep -qE '^\./usr/share/metainfo/[^/]+\.metainfo\.xml$' <<<"$contents" || fail "the package lacks its metainfo file"

# The packages named in Depends, without their version constraints or alternatives.
depends=$(dpkg-deb --field "$deb" Depends | tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/^ +//; s/ +$//' | sed '/^$/d')
[ -n "$depends" ] || fail "the package depends on nothing"
dpkg-deb --extract "$deb" "$work/root"
needed=$(objdump -p "$work/root/usr/bin/gridgami" | awk '$1 == "NEEDED" { print $2 }')
[ -n "$needed" ] || fail "objdump finds no shared library the executable needs"
# The Debian package that owns a library file. Merged /usr: dpkg may know the file under /lib or /usr/lib.
owner_of() {
  local candidate owner
  for candidate in "$1" "$(readlink -f "$1")" "${1#/usr}" "/usr${1}"; do
    owner=$(dpkg-query --search "$candidate" 2>/dev/null | head -1 | cut -d: -f1) && [ -n "$owner" ] && break
  done
  echo "$owner"
}
for library in $needed; do
  path=$(ldd "$work/root/usr/bin/gridgami" | awk -v lib="$library" '$1 == lib { print $3 }')
  [ -n "$path" ] || fail "ldd cannot find $library"
  owner=$(owner_of "$path")
  [ -n "$owner" ] || fail "no Debian package owns $path ($library)"
  grep -qxF "$owner" <<<"$depends" || fail "the executable links $library from $owner, which Depends does not name"
done
for library in "${loaded_at_run_time[@]}"; do
  path=$(/sbin/ldconfig -p | awk -v lib="$library" '$1 == lib { print $NF; exit }')
  [ -n "$path" ] || fail "the library cache has no $library, which the game loads at run time"
  owner=$(owner_of "$path")
  [ -n "$owner" ] || fail "no Debian package owns $path ($library)"
  grep -qxF "$owner" <<<"$depends" || fail "the game loads $library from $owner, which Depends does not name"
done
