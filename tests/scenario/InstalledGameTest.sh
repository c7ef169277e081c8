#!/usr/bin/env bash
# Installs the build into a temporary prefix, copies the prefix elsewhere and runs the copy headless for 60 frames
# from a folder outside both trees. Where a private mount namespace is allowed, the source and build trees are
# hidden behind empty mounts for the run, so any path into either that the game still reads fails it.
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

"$cmake" --install "$build" --prefix "$work/staged" >/dev/null
# A copy, so that nothing may rely on the prefix given at install time either.
cp -a "$work/staged" "$work/game"
rm -rf "$work/staged"
for file in bin/gridgami share/gridgami/resources.pack; do
  [ -f "$work/game/$file" ] || { echo "the install did not write $file" >&2; exit 1; }
done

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
