#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Tovalin developers
# `tovalin --minimized` (start at login) under Xvfb and openbox: with no
# panel nothing would show a minimised window, so it stays on the screen;
# with tint2's task bar it is minimised there. Either way openbox offers no
# maximise action for the fixed-size window. Exit 77 (skipped) where Xvfb,
# openbox or tint2 is missing.
set -u
exe=${1:?usage: minimized_start_test.sh PATH-TO-tovalin}
for tool in Xvfb xwininfo xprop openbox tint2 dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/deps test installs it)"; exit 77; }
done
tmp=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done; rm -rf "$tmp"; }
trap cleanup EXIT
mkdir -m 700 "$tmp/run" "$tmp/data" "$tmp/data/tovalin" "$tmp/config" "$tmp/home"
printf '%s\r\n' "$(date -d '+150 days' +%m/%d/%Y)" > "$tmp/data/tovalin/tvl.bbd"
export XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/run" \
       HOME="$tmp/home" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP

# A free display: Xvfb picks it and writes its number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$tmp/display" 2>/dev/null & pids+=($!)
for _ in $(seq 1 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
[ -s "$tmp/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$(head -n1 "$tmp/display")

# The main window's id, once it exists (the largest of the program's).
main_window() { xwininfo -root -tree 2>/dev/null | grep '("tovalin" "Tovalin")' |
                sed -E 's/^ *(0x[0-9a-f]+) .* ([0-9]+)x([0-9]+)\+.*/\1 \2/' |
                awk '$2 >= 300 { print $1; exit }'; }
export -f main_window

failed=0
for panel in none tint2; do
  dbus-run-session -- bash -c '
    exe=$1 panel=$2
    openbox >/dev/null 2>&1 & wm=$!
    # Generous bounds: each loop ends as soon as what it waits for is there,
    # and a loaded machine (the sanitizers, ctest -j) starts things slowly.
    for _ in $(seq 1 400); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.05; done
    if [ "$panel" = tint2 ]; then
      tint2 >/dev/null 2>&1 & bar=$!
      for _ in $(seq 1 400); do xwininfo -root -tree 2>/dev/null | grep -q "\"tint2\"" && break; sleep 0.05; done
    fi
    "$exe" --minimized & app=$!
    state=""
    for _ in $(seq 1 600); do
      id=$(main_window)
      [ -n "$id" ] && state=$(xprop -id "$id" WM_STATE 2>/dev/null | sed -n "s/.*window state: //p")
      [ -n "$state" ] && break
      sleep 0.1
    done
    actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS 2>/dev/null)
    kill -TERM $app; wait $app 2>/dev/null
    [ -n "${bar:-}" ] && kill $bar
    kill $wm
    echo "panel $panel: window state ${state:-none}; $actions"
    want=Normal; [ "$panel" = tint2 ] && want=Iconic
    [ "$state" = "$want" ] || { echo "with panel $panel the window should be $want"; exit 1; }
    case $actions in *MAXIMIZE*) echo "a maximise action is offered"; exit 1;; esac
    exit 0
  ' _ "$exe" "$panel" || failed=1
done
exit $failed
