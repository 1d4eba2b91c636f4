#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Tovalin developers
# Starts the real program twice with the same data: the second start asks the
# first to show its window and ends with status 0, the first goes on. Then
# the first is killed, and its stale lock does not stop the next start.
set -u
exe=${1:?usage: second_copy_test.sh PATH-TO-tovalin}
tmp=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done; rm -rf "$tmp"; }
trap cleanup EXIT
mkdir -m 700 "$tmp/run"
export XDG_DATA_HOME="$tmp/data" XDG_RUNTIME_DIR="$tmp/run" QT_QPA_PLATFORM=offscreen

# Waits until the copy with pid $1 holds the lock and listens for later copies.
wait_listening() {
  for _ in $(seq 1 200); do
    if [ "$(head -n 1 "$tmp"/run/tovalin-*.lock 2>/dev/null)" = "$1" ] &&
       compgen -G "$tmp/run/tovalin-*.socket" >/dev/null; then
      return 0
    fi
    kill -0 "$1" 2>/dev/null || { echo "the first copy ended before it listened"; return 1; }
    sleep 0.05
  done
  echo "the first copy did not listen within 10 s"; return 1
}

"$exe" & first=$!; pids+=("$first")
wait_listening "$first" || exit 1
timeout 10 "$exe"; status=$?
[ "$status" -eq 0 ] || { echo "the second copy ended with status $status, not 0"; exit 1; }
kill -0 "$first" 2>/dev/null || { echo "the first copy did not survive the second start"; exit 1; }
echo "second copy handed over to the first and ended with status 0"

kill -9 "$first"; wait "$first" 2>/dev/null
"$exe" & third=$!; pids+=("$third")
wait_listening "$third" || { echo "a stale lock stopped the next start"; exit 1; }
kill -TERM "$third"; wait "$third"; status=$?
[ "$status" -eq 0 ] || { echo "the restarted copy ended with status $status"; exit 1; }
echo "after a kill, the next copy took over the stale lock"
