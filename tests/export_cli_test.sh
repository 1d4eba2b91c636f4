#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Tovalin developers
# The real `tovalin --export-ics` from outside: it writes into pipes and
# devices as a shell redirection would, replaces only files (keeping their
# mode), refuses due dates a calendar cannot hold, and keeps the events'
# UIDs when the due date moves by days.
# Devices are nodes of our own in a temporary folder (made when run as root);
# the system's /dev is never a target.
set -u
exe=$(realpath "${1:?usage: export_cli_test.sh PATH-TO-tovalin}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/home" "$tmp/out"
run() { env -i PATH=/usr/bin:/bin HOME="$tmp/home" "$exe" "$@"; }
export_to() { run --export-ics "$1" --due "${2:-06/18/2025}"; }
# The 46 milestones and, without a region, the care path's eight antenatal
# contacts of the WHO.
n=54
fail=0
check() { if [ "$1" != "$2" ]; then echo "FAIL: $3: got [$1], want [$2]"; fail=1; else echo "ok: $3"; fi; }
events() { grep -c '^BEGIN:VEVENT' "$1" 2>/dev/null; }
kind() { stat -c %F "$1" 2>/dev/null || echo missing; }
# Waits (briefly, polling) until the file holds the text.
wait_for() { for _ in $(seq 200); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.05; done; return 1; }
cd "$tmp/out" || exit 1
umask 022

# A named pipe with a reader: the reader gets the calendar, the pipe stays.
mkfifo fifo
timeout 10 cat fifo >read.ics & reader=$!
export_to fifo; check $? 0 "into a pipe with a reader: exit 0"
wait "$reader"
check "$(events read.ics)" $n "the reader got the whole calendar"
check "$(kind fifo)" "fifo" "the pipe is still a pipe"

# A named pipe that nobody reads yet: said once, then waited for like cat.
rm -f read.ics
export_to fifo 2>err & writer=$!
wait_for err "waiting for a reader"; check $? 0 "a pipe without a reader is told"
timeout 10 cat fifo >read.ics
wait "$writer"; check $? 0 "then written once a reader comes"
check "$(events read.ics)" $n "the late reader got the whole calendar"
check "$(kind fifo)" "fifo" "the pipe is still a pipe"

# Standard output when it is a pipe, named as /dev/stdout.
check "$(export_to /dev/stdout | grep -c '^BEGIN:VEVENT')" $n "/dev/stdout into a pipe"

if mknod null c 1 3 2>/dev/null && mknod full c 1 7 2>/dev/null; then
  export_to null; check $? 0 "into a character device: exit 0"
  check "$(kind null)" "character special file" "the device is still a device"
  ln -s null link
  export_to link; check $? 0 "through a link to a device: exit 0"
  check "$(kind null)/$(kind link)" "character special file/symbolic link" "link and device stay"
  export_to full 2>err; check $? 1 "into a full device: exit 1"
  grep -q "No space left on device" err; check $? 0 "a full device says why"
  check "$(kind full)" "character special file" "the full device is still a device"
else
  echo "skipped without root: character devices"
fi

# A missing folder is an error, never made.
export_to gone/sub/m.ics 2>err; check $? 1 "into a missing folder: exit 1"
grep -q "the folder gone/sub does not exist" err; check $? 0 "a missing folder is named"
check "$(kind gone)" "missing" "the folder is not made"

# A file keeps its mode; a new one gets what the umask leaves of 0666.
for mode in 644 640 600; do
  echo old >"f$mode.ics"; chmod "$mode" "f$mode.ics"
  export_to "f$mode.ics"; check $? 0 "over a $mode file: exit 0"
  check "$(stat -c %a "f$mode.ics")/$(events "f$mode.ics")" "$mode/$n" "the $mode file keeps its mode"
done
export_to new.ics; check "$(stat -c %a new.ics)" 644 "a new file under umask 022"
(umask 077; export_to private.ics); check "$(stat -c %a private.ics)" 600 "a new file under umask 077"

# Due dates: libical writes the years up to 3000; the last due date whose
# milestones (42 weeks and a day after the start) fit is 12/16/3000.
for case in 06/15/3000:0 12/16/3000:0 12/17/3000:2 01/15/3001:2 06/15/3001:2 12/31/9999:2; do
  due=${case%:*} want=${case#*:}
  rm -f year.ics
  export_to year.ics "$due" 2>err; check $? "$want" "due date $due: exit $want"
  if [ "$want" = 0 ]; then
    check "$(grep -c 00000000 year.ics)/$(events year.ics)" "0/$n" "due date $due: every date written"
  else
    check "$(kind year.ics)/$(wc -l <err)" "missing/1" "due date $due: no file, one line"
    grep -q "up to 12/16/3000" err; check $? 0 "due date $due: the limit is named"
  fi
done

# UIDs: the same for a pregnancy redated by days, new for one eight weeks on.
uids() { tr -d '\r' <"$1" | sed -e ':a' -e 'N' -e '$!ba' -e 's/\n //g' | grep '^UID:' | sort; }
data=$tmp/home/.local/share/tovalin
mkdir -p "$data"
# The saved due date, as the window keeps it.
export_saved() { printf '%s\r\n' "$2" >"$data/tvl.bbd"; run --export-ics "$1"; }
export_saved a.ics 06/18/2025; export_saved b.ics 06/25/2025; export_saved c.ics 08/13/2025
export_saved d.ics 08/14/2025
check "$(uids a.ics | wc -l)" $n "$n UIDs"
check "$(uids b.ics)" "$(uids a.ics)" "an export a week later has the same UIDs"
check "$(grep -c '^SEQUENCE:1' b.ics)" $n "with a higher SEQUENCE"
check "$(uids c.ics)" "$(uids a.ics)" "eight weeks after the first date: the same UIDs"
check "$(comm -12 <(uids a.ics) <(uids d.ics) | wc -l)" 0 "more than eight weeks: new UIDs"
check "$(stat -c %a "$data/calendar-id")" 600 "the id is kept privately"

# A what-if export (--due) changes nothing saved and never uses the saved
# pregnancy's UIDs, near its date or far: its UIDs are its own, the same each
# time, so importing it cannot replace the real events; the saved pregnancy's
# next export still updates its events, with a SEQUENCE that never went down.
id_before=$(cat "$data/calendar-id")
export_to w1.ics 10/01/2028; export_to w2.ics 10/01/2028
check "$(cat "$data/calendar-id")" "$id_before" "a what-if export keeps the saved id"
check "$(uids w1.ics | wc -l)/$(uids w2.ics)" "$n/$(uids w1.ics)" "a what-if's UIDs are stable"
check "$(comm -12 <(uids d.ics) <(uids w1.ics) | wc -l)" 0 "a what-if shares no UID"
export_to w3.ics 08/21/2025
check "$(comm -12 <(uids d.ics) <(uids w3.ics) | wc -l)/$(cat "$data/calendar-id")" "0/$id_before" \
  "a what-if near the saved date: UIDs of its own, nothing saved"
export_saved e.ics 08/15/2025
check "$(uids e.ics)" "$(uids d.ics)" "the saved pregnancy's next export: the same UIDs"
check "$(grep -c '^SEQUENCE:1' e.ics)" "$n" "and a SEQUENCE above the one before"
rm "$data/tvl.bbd"

# A damaged id is said, and the export goes ahead with a new one.
echo garbage >"$data/calendar-id"
export_saved f.ics 08/15/2025 2>err; check $? 0 "a damaged id: exit 0"
grep -q "is damaged" err; check $? 0 "a damaged id is said"
check "$(events f.ics)" $n "a damaged id: the calendar is written"
grep -q '^id=' "$data/calendar-id"; check $? 0 "a damaged id is replaced"
# A what-if export into a data folder that cannot be made: nothing to keep,
# nothing to say.
echo x >"$tmp/plain"
env -i PATH=/usr/bin:/bin HOME="$tmp/home" XDG_DATA_HOME="$tmp/plain" "$exe" --export-ics g.ics \
  --due 08/15/2025 2>err; check $? 0 "a what-if without a data folder: exit 0"
check "$(wc -c <err)/$(kind "$tmp/plain")" "0/regular file" "nothing said, nothing made"
check "$(events g.ics)" $n "a what-if without a data folder: the calendar is written"
exit $fail
