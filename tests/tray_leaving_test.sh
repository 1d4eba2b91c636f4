#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Tovalin developers
# An X11 tray (XEmbed) that leaves gives the window back: under Xvfb with
# openbox and tint2, Tovalin starts at login hidden in tint2's tray; tint2 is
# killed, and the window must be on the screen within a second. Prints the
# time it took. Exit 77 (skipped) where Xvfb, openbox or tint2 is missing.
set -u
exe=${1:?usage: tray_leaving_test.sh PATH-TO-tovalin}
for tool in Xvfb xwininfo openbox tint2 dbus-run-session; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/deps test installs it)"; exit 77; }
done
tmp=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null; done; rm -rf "$tmp"; }
trap cleanup EXIT
mkdir -m 700 "$tmp/run" "$tmp/data" "$tmp/data/tovalin" "$tmp/config" "$tmp/config/tovalin" "$tmp/home"
printf '%s\r\n' "$(date -d '+150 days' +%m/%d/%Y)" > "$tmp/data/tovalin/tvl.bbd"
printf '[General]\ntray=true\n' > "$tmp/config/tovalin/tovalin.conf"
export XDG_DATA_HOME="$tmp/data" XDG_CONFIG_HOME="$tmp/config" XDG_RUNTIME_DIR="$tmp/run" \
       HOME="$tmp/home" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP

# A free display: Xvfb picks it and writes its number.
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$tmp/display" 2>/dev/null & pids+=($!)
for _ in $(seq 1 200); do [ -s "$tmp/display" ] && break; sleep 0.05; done
[ -s "$tmp/display" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=:$(head -n1 "$tmp/display")
for _ in $(seq 1 100); do xwininfo -root >/dev/null 2>&1 && break; sleep 0.05; done

# Tovalin's windows: the main window (the title counts days while it is
# minimised) and the tray icon's small one.
windows() { xwininfo -root -tree 2>/dev/null | grep '("tovalin" "Tovalin")' |
            sed -E 's/^ *(0x[0-9a-f]+) .* ([0-9]+)x([0-9]+)\+.*/\1 \2/'; }
# "IsViewable" while the main window is on the screen.
window_state() {
  local id
  id=$(windows | awk '$2 >= 300 { print $1; exit }')
  [ -n "$id" ] && xwininfo -id "$id" 2>/dev/null | sed -n 's/.*Map State: //p'
}
# Hidden in the tray: the icon is docked, and the main window is neither on
# the screen nor minimised (its WM_STATE is not Normal or Iconic).
in_tray() {
  local id
  windows | awk '$2 < 100 { found = 1 } END { exit !found }' || return 1
  id=$(windows | awk '$2 >= 300 { print $1; exit }')
  [ -z "$id" ] && return 0
  ! xprop -id "$id" WM_STATE 2>/dev/null | grep -q -E "window state: (Normal|Iconic)"
}
export -f windows window_state in_tray

# A session bus of its own, with no StatusNotifierItem watcher: the tray is
# tint2's XEmbed one.
dbus-run-session -- bash -c '
  exe=$1
  openbox >/dev/null 2>&1 & wm=$!
  tint2 >/dev/null 2>&1 & panel=$!
  for _ in $(seq 1 100); do xwininfo -root -tree 2>/dev/null | grep -q "\"tint2\"" && break; sleep 0.05; done
  "$exe" --minimized & app=$!
  # At login the panel may be slower than the program: the window goes to
  # the tray once its selection is owned.
  hidden=""
  for _ in $(seq 1 150); do
    in_tray && { hidden=yes; break; }
    kill -0 $app 2>/dev/null || { echo "the program ended at start"; exit 1; }
    sleep 0.1
  done
  [ -n "$hidden" ] || { echo "started at login with the tray on, the window did not go to the tray"; kill $app; exit 1; }
  start=$(date +%s%N)
  kill $panel; wait $panel 2>/dev/null
  back=""
  while [ $(( $(date +%s%N) - start )) -lt 3000000000 ]; do
    [ "$(window_state)" = IsViewable ] && { back=$(( ($(date +%s%N) - start) / 1000000 )); break; }
    sleep 0.01
  done
  kill -TERM $app; wait $app 2>/dev/null
  kill $wm 2>/dev/null
  [ -n "$back" ] || { echo "the tray left and the window did not come back within 3 s"; exit 1; }
  echo "tint2 killed: the window was back after $back ms"
  [ "$back" -le 1000 ] || { echo "more than a second"; exit 1; }
' _ "$exe" 
