#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Tovalin developers
# Starts the real program twice with the same data: the second start asks the
# first to show its window and ends with status 0, the first goes on; also
# when the second has no runtime folder (as from su, ssh or cron) and starts
# from another folder, which gets nothing of it. Then the first is killed,
# and its stale lock does not stop the next start.
set -u
exe=$(readlink -f "${1:?usage: second_copy_test.sh PATH-TO-tovalin}")
tmp=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done; rm -rf "$tmp"; }
trap cleanup EXIT
mkdir -m 700 "$tmp/run" "$tmp/tmp" "$tmp/cwd"
export XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/run" QT_QPA_PLATFORM=offscreen TMPDIR="$tmp/tmp"

# Waits until the copy with pid $1 holds the lock and listens for later copies.
wait_listening() {
  for _ in $(seq 1 200); do
    if [ "$(head -n 1 "$tmp/data/tovalin/tovalin.lock" 2>/dev/null)" = "$1" ] &&
       [ "$(head -n 1 "$tmp/data/tovalin/tovalin.address" 2>/dev/null)" = "$1" ]; then
      return 0
    fi
    kill -0 "$1" 2>/dev/null || { echo "the first copy ended before it listened"; return 1; }
    sleep 0.05
  done
  echo "the first copy did not listen within 10 s"; return 1
}

"$exe" & first=$!; pids+=("$first")
wait_listening "$first" || exit 1
timeout 10 "$exe" 2>"$tmp/said"; status=$?
[ "$status" -eq 0 ] || { echo "the second copy ended with status $status, not 0"; exit 1; }
# Started without a launcher's token: it says where the window is.
grep -q "already running and was asked to show its window" "$tmp/said" ||
  { echo "the second copy without a token said nothing: $(cat "$tmp/said")"; exit 1; }
DESKTOP_STARTUP_ID=launcher-1 timeout 10 "$exe" 2>"$tmp/said"; status=$?
[ "$status" -eq 0 ] && [ ! -s "$tmp/said" ] ||
  { echo "with a token the second copy ended with $status and said: $(cat "$tmp/said")"; exit 1; }
kill -0 "$first" 2>/dev/null || { echo "the first copy did not survive the second start"; exit 1; }
echo "second copy handed over to the first and ended with status 0"

# Without XDG_RUNTIME_DIR, from another folder. A runtime folder that another
# user made first under the name Qt would fall back to is no matter.
if [ "$(id -u)" -eq 0 ]; then
  mkdir -m 755 "$tmp/tmp/runtime-$(id -un)" && chown 65534 "$tmp/tmp/runtime-$(id -un)"
fi
(cd "$tmp/cwd" && env -u XDG_RUNTIME_DIR timeout 10 "$exe"); status=$?
[ "$status" -eq 0 ] || { echo "without a runtime folder the second copy ended with status $status, not 0"; exit 1; }
[ -z "$(ls -A "$tmp/cwd")" ] || { echo "the second copy left files in its current folder: $(ls -A "$tmp/cwd")"; exit 1; }
echo "without a runtime folder, from another folder, the second copy handed over too"

kill -9 "$first"; wait "$first" 2>/dev/null
# This time the running copy has no runtime folder: its socket goes in a
# private folder of its own in the temporary folder, removed when it ends.
(cd "$tmp/cwd" && exec env -u XDG_RUNTIME_DIR "$exe") & third=$!; pids+=("$third")
wait_listening "$third" || { echo "a stale lock stopped the next start"; exit 1; }
timeout 10 "$exe"; status=$?
[ "$status" -eq 0 ] || { echo "the copy with a runtime folder did not hand over to the one without ($status)"; exit 1; }
kill -TERM "$third"; wait "$third"; status=$?
[ "$status" -eq 0 ] || { echo "the restarted copy ended with status $status"; exit 1; }
echo "after a kill, the next copy took over the stale lock"
leftovers=$(ls -A "$tmp/cwd" "$tmp/tmp" | grep -v "^runtime-\|^$\|:$")
[ -z "$leftovers" ] || { echo "left behind: $leftovers"; exit 1; }
echo "nothing was left in the current or the temporary folder"
