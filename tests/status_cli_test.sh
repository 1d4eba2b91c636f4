#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Tovalin developers
# The real `tovalin --status` with no display at all and an empty home:
# it answers, creates nothing, and does not even link Qt.
set -u
exe=${1:?usage: status_cli_test.sh PATH-TO-tovalin}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/home"
run() { env -i PATH=/usr/bin:/bin HOME="$tmp/home" "$exe" "$@"; }
fail=0
check() { if [ "$1" != "$2" ]; then echo "FAIL: $3: got [$1], want [$2]"; fail=1; else echo "ok: $3"; fi; }

out=$(run --status 2>"$tmp/err"); status=$?
check "$status" 1 "no saved due date exits 1"
check "$(wc -l <"$tmp/err")" 1 "one line on stderr"
check "$out" "" "nothing on stdout"

out=$(run --status --due 06/15/2025 --at "2025-03-01 10:30:15" 2>&1); status=$?
check "$status" 0 "--due and --at exit 0"
check "$out" "24w 6d · 106 days to go · 62.3 %" "the status line"

out=$(run --status --json --due 06/15/2025 --at "2025-03-01 10:30:15"); status=$?
check "$status" 0 "--json exits 0"
case $out in *'"week": 24, "gestational_age": {"weeks": 24, "days": 6}, "trimester": 2, "class": "pregnant"'*) check ok ok "the JSON object";; *) check "$out" "week 24, 24w 6d, trimester 2, pregnant" "the JSON object";; esac

out=$(run --status --due 03/15/2025 --born 03/01/2025 --at "2025-04-07 10:00:00" 2>&1); status=$?
check "$status" 0 "--born exits 0"
check "$out" "5w 2d old · born at 38w 0d" "the baby's status line"
run --status --due 03/15/2025 --born 03/08/2025 --at "2025-03-07 10:00:00" >/dev/null 2>&1
check $? 2 "a birth in the future exits 2"

# A saved birth that cannot be used is said and exits 1, as a saved due date
# would; the file is left as it is.
birthdir=$tmp/home/.local/share/tovalin
mkdir -p "$birthdir"
printf '03/15/2025\r\n' >"$birthdir/tvl.bbd"
while IFS='|' read -r what bytes; do
  printf "$bytes" >"$birthdir/tvlb.bbd"
  out=$(run --status --at "2025-04-07 10:00:00" 2>"$tmp/err"); status=$?
  check "$status|$out|$(wc -l <"$tmp/err")" "1||1" "a birth file with $what exits 1 with one line"
  grep -qF "$birthdir/tvlb.bbd" "$tmp/err"; check $? 0 "a birth file with $what is named"
  check "$(od -An -tx1 "$birthdir/tvlb.bbd" | tr -d ' \n')" "$(printf "$bytes" | od -An -tx1 | tr -d ' \n')" "a birth file with $what is left as it is"
done <<'EOF2'
a byte-order mark|\357\273\27703/01/2025\r\n
a NUL|03/01\000/2025\r\n
no date|soon\r\n
EOF2
rm "$birthdir/tvlb.bbd"; mkdir "$birthdir/tvlb.bbd"
run --status --at "2025-04-07 10:00:00" >/dev/null 2>&1; check $? 1 "a folder in the birth file's place exits 1"
rm -r "$tmp/home/.local"

run --staus >/dev/null 2>&1; check $? 2 "a wrong option exits 2"
run --help | grep -q -- '--status'; check $? 0 "--help lists --status"
check "$(run --version)" "tovalin $(sed -n 's/^project(tovalin VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")" "--version"

out=$(run --due-from lmp=2024-09-08,cycle=35); check "$out" "06/22/2025" "--due-from"
run --due-from scan=2024-12-01,30w0d >/dev/null 2>&1; check $? 2 "a refused --due-from exits 2"
out=$(run --due-from lmp=2024-09-08 --due-from scan=2024-12-01,10w6d); check $? 0 "--due-from with the period and a scan"
check "$(printf '%s\n' "$out" | head -1)" "06/23/2025" "the chosen date on line 1"
check "$(printf '%s\n' "$out" | sed -n 2p)" "by the scan: 8 days from the period's 06/15/2025, more than the 7 days allowed at 12 weeks" "which one and why on line 2"
run --due-from lmp=2024-09-08 --due-from conception=2024-09-22 >/dev/null 2>"$tmp/err"; check $? 2 "another pair of methods exits 2"
check "$(wc -l <"$tmp/err")" 1 "one line on stderr for another pair"
# A crown-rump length dates 10 to 84 mm: 45 mm is 78 days, 11w1d.
out=$(run --due-from crl=2026-11-15,45); check "$?|$out" "0|06/05/2027" "--due-from crl= at 45 mm"
for mm in 10 84; do
  run --due-from crl=2026-11-15,$mm >/dev/null; check $? 0 "--due-from crl= takes $mm mm"
done
for mm in 9 85; do
  run --due-from crl=2026-11-15,$mm >/dev/null 2>"$tmp/err"; check $? 2 "--due-from crl= refuses $mm mm"
  check "$(cat "$tmp/err")" "tovalin: --due-from: a crown-rump length of $mm mm is outside the 10 to 84 mm that the formula dates; give the weeks and days that the scan report shows instead" "the refusal of $mm mm says the range"
done
# As the window: no date in the future.
run --due-from lmp=2999-01-01 >/dev/null 2>"$tmp/err"; check $? 2 "a last period in the future exits 2"
check "$(cat "$tmp/err")" "tovalin: --due-from: 01/01/2999 is in the future; the date of a period, conception, transfer or scan must have passed" "it says the date is in the future"
# The problem named, not the spelling, and no overflow on the way.
while IFS='|' read -r spec said; do
  run --due-from "$spec" >/dev/null 2>"$tmp/err"; check $? 2 "--due-from $spec exits 2"
  grep -qF -- "$said" "$tmp/err"; check $? 0 "--due-from $spec says: $said"
done <<'EOF2'
scan=2024-12-01,24w2147483647d|the days of a scan's result run from 0 to 6
scan=2024-12-01,99999999999w0d|a dating scan is normally done earlier
lmp=2024-09-08,cycle=99999999999|a cycle of 99999999999 days is outside
lmp=0099-12-01|0099-12-01 lies outside the years 100 to 9999
EOF2
# The export keeps the calendar's id in its data folder: a home of its own.
mkdir "$tmp/export-home"
env -i PATH=/usr/bin:/bin HOME="$tmp/export-home" "$exe" --export-ics - --due 06/18/2025 \
  >"$tmp/calendar.ics"; check $? 0 "--export-ics - exits 0"
# The 46 milestones and, without a region, the WHO's eight antenatal contacts.
check "$(grep -c '^BEGIN:VEVENT' "$tmp/calendar.ics")" 54 "the calendar holds 54 events"
check "$(grep -A1 '^SUMMARY:Week 40' "$tmp/calendar.ics" | head -1 | tr -d '\r')" "SUMMARY:Week 40" "a week event"
check "$(grep -B3 '^SUMMARY:Week 40' "$tmp/calendar.ics" | grep DTSTART | tr -d '\r')" "DTSTART;VALUE=DATE:20250615" "week 40 begins on Sunday 2025-06-15"
check "$(grep -B3 '^SUMMARY:Due date' "$tmp/calendar.ics" | grep DTSTART | tr -d '\r')" "DTSTART;VALUE=DATE:20250618" "the due date event"
rm "$tmp/calendar.ics"
run --export-ics - >/dev/null 2>&1; check $? 1 "--export-ics without a due date exits 1"

# Standard output on a full device: every mode says so and exits 1.
if [ -w /dev/full ]; then
  for args in "--help" "--version" "--status --due 06/15/2025" "--due-from lmp=2024-09-08"; do
    # shellcheck disable=SC2086
    run $args >/dev/full 2>"$tmp/err"; status=$?
    check "$status" 1 "tovalin $args into a full device exits 1"
    grep -q "cannot write to standard output" "$tmp/err"; check $? 0 "tovalin $args into a full device says why"
  done
fi

# A terminal in ISO-8859-1 gets ISO-8859-1, where the system has such a
# French locale (scripts/deps makes one for the tests).
if locale -a 2>/dev/null | grep -qix 'fr_FR.iso88591'; then
  out=$(env -i PATH=/usr/bin:/bin HOME="$tmp/home" LANG=fr_FR.ISO-8859-1 "$exe" --status --due 06/15/2025 --at "2025-03-01 10:30:15" | od -An -c | tr -s ' ' | tr -d '\n')
  case $out in *'j 267 e n c o r e'*) check ok ok "ISO-8859-1: the middle dot is one byte" ;; *) check "$out" "j 267 encore" "ISO-8859-1: the middle dot is one byte" ;; esac
  out=$(env -i PATH=/usr/bin:/bin HOME="$tmp/home" LANG=fr_FR.ISO-8859-1 "$exe" --status --json --due 06/15/2025 --at "2025-03-01 10:30:15")
  case $out in *'\u00b7'*) check ok ok "ISO-8859-1: the JSON is ASCII with escapes" ;; *) check "$out" '\u00b7' "ISO-8859-1: the JSON is ASCII with escapes" ;; esac
else
  echo "skip: no fr_FR.iso88591 locale on this system"
fi

# The session's language: C.UTF-8 is in every glibc, and gettext follows
# LANGUAGE in any locale but C itself.
say() { env -i PATH=/usr/bin:/bin HOME="$tmp/home" LC_ALL=C.UTF-8 LANGUAGE="$1" "$exe" "${@:2}"; }
at=(--due 06/15/2025 --at "2025-03-01 10:30:15")
while IFS='|' read -r language line; do
  check "$(say "$language" --status "${at[@]}")" "$line" "the status line with LANGUAGE=$language"
done <<'EOF'
de|SSW 24+6 · noch 106 Tage · 62,3 %
es|24+6 sem. · faltan 106 días · 62,3 %
fr|24 SA + 6 j · encore 106 jours · 62,3 %
de:fr|SSW 24+6 · noch 106 Tage · 62,3 %
it:fr|24 SA + 6 j · encore 106 jours · 62,3 %
it|24w 6d · 106 days to go · 62.3 %
en:de|24w 6d · 106 days to go · 62.3 %
EOF
check "$(say de --help | head -n 1)" "Aufruf: tovalin [OPTION]..." "--help in German"
say fr --staus 2>"$tmp/err"; check $? 2 "a wrong option in French exits 2"
check "$(sed -n 2p "$tmp/err")" "Essayez « tovalin --help » pour voir les options." "the hint in French"
# Numbers in the JSON keep their C form in a locale with a decimal comma.
if locale -a 2>/dev/null | grep -qx 'de_DE.utf8'; then
  out=$(env -i PATH=/usr/bin:/bin HOME="$tmp/home" LANG=de_DE.UTF-8 "$exe" --status --json "${at[@]}")
  case $out in
    *'"progress": 62.299169,'*'"class": "pregnant", "text": "SSW 24+6'*)
      check ok ok "German JSON keeps its numbers and classes" ;;
    *) check "$out" '"progress": 62.299169 ... "class": "pregnant"' "German JSON keeps its numbers and classes" ;;
  esac
  # The texts for a person follow the region: dates from LC_TIME, the
  # decimal sign from LC_NUMERIC; the JSON's own numbers stay plain.
  case $out in
    *'"text": "SSW 24+6 · noch 106 Tage · 62,3 %"'*'Geburtstermin 15.06.2025"'*)
      check ok ok "German JSON's texts in the German way" ;;
    *) check "$out" '"text": "... 62,3 %" ... "Geburtstermin 15.06.2025"' "German JSON's texts in the German way" ;;
  esac
  if locale -a 2>/dev/null | grep -qx 'fr_FR.utf8' && locale -a 2>/dev/null | grep -qx 'en_US.utf8'; then
    # A French region also counts the due date at 41 weeks (63.2 % at this moment).
    out=$(env -i PATH=/usr/bin:/bin HOME="$tmp/home" LANG=en_US.UTF-8 LC_TIME=fr_FR.UTF-8 LC_NUMERIC=de_DE.UTF-8 "$exe" --status --json "${at[@]}")
    case $out in
      *'63,2 %"'*'Due 15/06/2025"'*'"due_week": 41'*) check ok ok "English texts with a French LC_TIME and a German LC_NUMERIC" ;;
      *) check "$out" '"... 63,2 %" ... "Due 15/06/2025" ... "due_week": 41' "English texts with a French LC_TIME and a German LC_NUMERIC" ;;
    esac
    out=$(env -i PATH=/usr/bin:/bin HOME="$tmp/home" LANG=en_US.UTF-8 "$exe" --status --json "${at[@]}")
    case $out in
      *'62.3 %"'*'Due 06/15/2025"'*) check ok ok "the United States keep month first and a decimal point" ;;
      *) check "$out" '"... 62.3 %" ... "Due 06/15/2025"' "the United States keep month first and a decimal point" ;;
    esac
  fi
fi
# France sets the due date at 41 weeks: a due date there is the pregnancy that
# 40 weeks date a week earlier, at any moment; other regions keep 40 weeks,
# and a choice saved in the window's settings wins over the region.
if locale -a 2>/dev/null | grep -qx 'fr_FR.utf8'; then
  weeks() { grep -o '"week": [-0-9]*, "gestational_age": \({[^}]*}\|null\)'; }
  in_region() { env -i PATH=/usr/bin:/bin HOME="$tmp/home" LANG="$1" "$exe" "${@:2}"; }
  for moment in "2024-08-31 23:59:59" "2024-09-01 00:00:00" "2024-12-08 08:00:00" \
            "2025-03-01 10:30:15" "2025-06-08 00:00:00" "2025-06-15 12:00:00"; do
    fr=$(in_region fr_FR.UTF-8 --status --json --due 06/15/2025 --at "$moment" | weeks)
    us=$(in_region en_US.UTF-8 --status --json --due 06/08/2025 --at "$moment" | weeks)
    check "$fr" "$us" "fr_FR, due 06/15/2025, at $moment: the weeks of en_US due 06/08/2025"
  done
  check "$(in_region fr_FR.UTF-8 --due-from lmp=2024-09-08)" "06/22/2025" "--due-from in fr_FR: the period + 287 days"
  for region in fr_FR.UTF-8 de_DE.UTF-8 es_ES.UTF-8 en_US.UTF-8 fr_BE.UTF-8; do
    case $region in fr_FR*) want=41 ;; *) want=40 ;; esac
    out=$(in_region "$region" --status --json --due 06/15/2025 --at "2025-03-01 10:30:15")
    check "$(printf '%s' "$out" | grep -o '"due_week": [0-9]*')" "\"due_week\": $want" "$region: the due date at $want weeks"
  done
  out=$(env -i PATH=/usr/bin:/bin HOME="$tmp/home" LANG=en_US.UTF-8 LC_TIME=fr_FR.UTF-8 "$exe" --status --json --due 06/15/2025 --at "2025-03-01 10:30:15")
  check "$(printf '%s' "$out" | grep -o '"due_week": [0-9]*')" '"due_week": 41' "LC_TIME=fr_FR decides the region"
  mkdir -p "$tmp/chosen/.config/tovalin"
  printf '[General]\ndue_date_weeks=40\n' >"$tmp/chosen/.config/tovalin/tovalin.conf"
  out=$(env -i PATH=/usr/bin:/bin HOME="$tmp/chosen" LANG=fr_FR.UTF-8 "$exe" --status --json --due 06/15/2025 --at "2025-03-01 10:30:15")
  check "$(printf '%s' "$out" | grep -o '"due_week": [0-9]*')" '"due_week": 40' "the window's saved choice wins over the region"
  # The calendar's weeks for a DPA in France fall where those of the date a
  # week earlier fall at 40 weeks.
  starts() { tr -d '\r' | awk '/^UID:week-/ {w = substr($0, 5, 7)} /^DTSTART/ {if (w) print w, $0; w = ""}'; }
  mkdir "$tmp/export-fr" "$tmp/export-us"
  fr=$(env -i PATH=/usr/bin:/bin HOME="$tmp/export-fr" LANG=fr_FR.UTF-8 "$exe" --export-ics - --due 06/15/2025 | starts)
  us=$(env -i PATH=/usr/bin:/bin HOME="$tmp/export-us" LANG=en_US.UTF-8 "$exe" --export-ics - --due 06/08/2025 | starts)
  # ... and one week more, the week of the DPA at 41 SA.
  check "$(printf '%s\n' "$fr" | wc -l)" 41 "the French calendar has 41 week events"
  check "$(printf '%s\n' "$fr" | grep -v '^week-41 ')" "$us" "the French calendar's weeks are those of en_US a week earlier"
fi

# A program without its catalogues speaks English and goes on.
mkdir "$tmp/bare"
cp "$exe" "$tmp/bare/tovalin"
out=$(env -i PATH=/usr/bin:/bin HOME="$tmp/home" LC_ALL=C.UTF-8 LANGUAGE=de "$tmp/bare/tovalin" --status "${at[@]}")
check "$?|$out" "0|24w 6d · 106 days to go · 62.3 %" "no catalogue: English"

check "$(find "$tmp/home" -mindepth 1 | wc -l)" 0 "nothing was created"
# The window with a display that does not answer: one plain line, exit 1.
mkdir "$tmp/window-home"
# (A socket path inside the test's own folder that nothing can hold, never a
# display number another server may have.)
env -i PATH=/usr/bin:/bin HOME="$tmp/window-home" DISPLAY="$tmp/no-such-folder/x11:0" "$exe" \
  >/dev/null 2>"$tmp/err"
check $? 1 "a display that does not answer exits 1"
check "$(wc -l <"$tmp/err")" 1 "one line on stderr when no display opens"
grep -q '^tovalin: no display could be opened' "$tmp/err"; check $? 0 "it says no display could be opened"

if command -v ldd >/dev/null; then
  check "$(ldd "$exe" | grep -c 'libQt6')" 0 "no Qt library is loaded"
fi
exit $fail
