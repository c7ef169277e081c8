#!/usr/bin/env bash
# Installs the build into a temporary prefix, copies the prefix elsewhere and runs the copy headless for 60 frames
# from a folder outside both trees. Where a private mount namespace is allowed, the source and build trees are
# hidden behind empty mounts for the run, so any path into either that the game still reads fails it. Before the
# run, the files that make the installed game a desktop application are checked: the desktop entry and the
# AppStream metadata pass their validators, the icons are there at every size, and each file names the others by
# the names they are installed under.
# Usage: InstalledGameTest.sh CMAKE BUILD-DIR SOURCE-DIR
set -euo pipefail
cmake=$1
build=$(cd "$2" && pwd -P)
source=$(cd "$3" && pwd -P)
work=$(cd "$(mktemp -d "${TMPDIR:-/tmp}/gridgami-installed-XXXXXX")" && pwd -P)
trap 'rm -rf "$work"' EXIT
case "$work/" in
  "$source/"* | "$build/"*)
    echo "the temporary folder $work lies inside the trees the game must not see; set TMPDIR elsewhere" >&2
    exit 1 ;;
esac
fail() { echo "$*" >&2; exit 1; }
for tool in desktop-file-validate:desktop-file-utils appstreamcli:appstream; do
  command -v "${tool%%:*}" >/dev/null || fail "${tool%%:*} is missing: install the Debian package ${tool#*:} (scripts/install-deps)"
done

"$cmake" --install "$build" --prefix "$work/staged" >/dev/null
# A copy, so that nothing may rely on the prefix given at install time either.
cp -a "$work/staged" "$work/game"
rm -rf "$work/staged"
cd "$work/game"
icons=share/icons/hicolor
wanted=(bin/gridgami share/gridgami/resources.pack share/applications/gridgami.desktop
  "$icons/scalable/apps/gridgami.svg" "$icons"/{48x48,128x128,256x256}/apps/gridgami.png)
# The manual page is installed once it is written.
[ -f "$source/docs/gridgami.6" ] && wanted+=(share/man/man6/gridgami.6)
for file in "${wanted[@]}"; do
  [ -f "$file" ] || fail "the install did not write $file"
done

# A PNG's width and height are the big-endian words at bytes 16 and 20.
for size in 48 128 256; do
  read -r width height < <(od -An -tu1 -j16 -N8 "$icons/${size}x$size/apps/gridgami.png" |
    awk '{ print $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }')
  [ "$width $height" = "$size $size" ] || fail "the ${size}x$size icon is ${width}x$height"
done

# Hints (such as a second main category) are advice; errors and warnings fail.
entry=share/applications/gridgami.desktop
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate rejects $entry: $report"
! grep -E ': (error|warning): ' <<<"$report" || fail "desktop-file-validate finds faults in $entry (above)"
key() { sed -n "s/^$1=//p" "$entry"; }
[ "$(key Icon)" = gridgami ] || fail "the desktop entry's icon is '$(key Icon)', not the installed gridgami"
[ -x "bin/$(key Exec | cut -d' ' -f1)" ] || fail "the desktop entry runs '$(key Exec)', which the install lacks"
[ "$(key Categories)" = "Game;KidsGame;Education;" ] || fail "the desktop entry's categories are '$(key Categories)'"

metainfo=(share/metainfo/*.metainfo.xml)
[ ${#metainfo[@]} -eq 1 ] && [ -f "${metainfo[0]}" ] || fail "the install wrote no single metainfo file: ${metainfo[*]}"
# Strict: any issue above the pedantic ones fails; the screenshot addresses are not fetched.
appstreamcli validate --no-net --strict "${metainfo[0]}" || fail "appstreamcli rejects ${metainfo[0]} (above)"
id=$(basename "${metainfo[0]}" .metainfo.xml)
grep -q "<id>$id</id>" "${metainfo[0]}" || fail "${metainfo[0]} is not named after its component id"
grep -q '<launchable type="desktop-id">gridgami.desktop</launchable>' "${metainfo[0]}" ||
  fail "${metainfo[0]} does not launch the installed desktop entry"
[ "$(grep -c '<screenshot[ >]' "${metainfo[0]}")" -eq 2 ] || fail "${metainfo[0]} does not list two screenshots"

cd "$work"
game=("$work/game/bin/gridgami" --headless --frames 60 --data-dir "$work/data")
# The build folder first: once the source tree is covered, a build folder inside it is no longer there to cover.
hide='mount -t tmpfs none "$1" && mount -t tmpfs none "$2" && shift 2 && exec "$@"'
status=0
if unshare --user --map-root-user --mount true 2>/dev/null; then
  unshare --user --map-root-user --mount sh -c "$hide" hide "$build" "$source" "${game[@]}" || status=$?
else
  echo "no private mount namespace allowed here: the source and build trees stay visible to the run"
  "${game[@]}" || status=$?
fi
[ "$status" -eq 0 ] || echo "the installed game exited with $status" >&2
exit "$status"
