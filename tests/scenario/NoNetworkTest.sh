#!/usr/bin/env bash
# A default run (no parent config file) opens no network socket: the game runs headless for 600 frames under
# strace, and no socket of an internet family may appear. A second run with a news address on this machine must
# open one, so the check is known to see sockets at all. Without strace, the default run must still pass inside a
# network namespace without interfaces (unshare -n), where it is permitted; with neither, the test is skipped.
# Usage: NoNetworkTest.sh GRIDGAMI RESOURCE-PACK
set -euo pipefail
game=$1
pack=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/gridgami-network-XXXXXX")
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
# The leak checker cannot work under ptrace.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/gridgami"

if command -v strace >/dev/null; then
  strace -f -qq -e trace=socket,connect -o "$work/default.trace" \
    "$game" --headless --frames 600 --data-dir "$work/default" --resources "$pack"
  if grep -E 'AF_INET|AF_INET6' "$work/default.trace"; then
    echo "a default run opened a network socket (above)" >&2
    exit 1
  fi
  echo "news-url = http://127.0.0.1:9" > "$XDG_CONFIG_HOME/gridgami/gridgami.conf"
  strace -f -qq -e trace=socket,connect -o "$work/news.trace" \
    "$game" --headless --frames 600 --data-dir "$work/news" --resources "$pack"
  if ! grep -qE 'AF_INET' "$work/news.trace"; then
    echo "a run with a news address opened no socket: the trace does not see them" >&2
    exit 1
  fi
  exit 0
fi
if unshare -n true 2>/dev/null; then
  unshare -n "$game" --headless --frames 600 --data-dir "$work/default" --resources "$pack"
  exit 0
fi
echo "neither strace nor unshare -n is available here" >&2
exit 77
