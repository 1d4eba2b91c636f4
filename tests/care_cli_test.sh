#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Tovalin developers
# The real `tovalin --care` and `--care --json` with an empty home: every
# pack's items with their windows, the status at the moment, the ticks file
# read and never written, the region's date order, and wrong values refused.
set -u
exe=${1:?usage: care_cli_test.sh PATH-TO-tovalin}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/home"
run() { env -i PATH=/usr/bin:/bin HOME="$tmp/home" "$exe" "$@"; }
fail=0
check() { if [ "$1" != "$2" ]; then echo "FAIL: $3: got [$1], want [$2]"; fail=1; else echo "ok: $3"; fi; }
# One item of the JSON: "from to status done" of the id, or "missing".
item() {
  python3 -c '
import json, sys
doc = json.loads(sys.stdin.read())
for i in doc["items"]:
    if i["id"] == sys.argv[1]:
        print(i["from"], i["to"], i["status"], "done" if i["done"] else "-")
        break
else:
    print("missing")' "$1"
}

out=$(run --care 2>"$tmp/err"); status=$?
check "$status" 1 "no saved due date exits 1"
check "$(wc -l <"$tmp/err")" 1 "one line on stderr"
check "$out" "" "nothing on stdout"

if command -v python3 >/dev/null && python3 -c 'import json' 2>/dev/null; then
  # country|due|born|children|at|id|from to status done
  while IFS='|' read -r country due born children at id want; do
    [ -n "$country" ] || continue
    args=(--care --json --country "$country" --due "$due" --at "$at 12:00:00")
    [ -n "$born" ] && args+=(--born "$born")
    [ -n "$children" ] && args+=(--children "$children")
    json=$(run "${args[@]}"); status=$?
    check "$status" 0 "$country due $due born ${born:--} exits 0"
    check "$(item "$id" <<<"$json")" "$want" "$country $id due $due born ${born:--} children ${children:-0}"
  done <<'CASES'
gb|02/29/2024|||2023-10-01|matb1|2023-10-08 2024-02-29 next -
gb|02/29/2024|||2023-11-05|smp-qualifying-week|2023-11-12 2023-11-18 next -
gb|06/15/2025|||2025-03-01|leave-earliest|2025-03-30 2025-03-30 later -
gb|06/15/2025|04/20/2025||2025-04-21|leave-compulsory|2025-04-20 2025-05-03 now -
gb|06/15/2025|06/25/2025||2025-07-01|blood-spot|2025-06-30 2025-07-03 now -
gb|06/15/2025|||2025-01-20|anomaly-scan|2025-01-12 2025-02-01 now -
de|06/15/2025|||2025-03-01|mutterschutz-end|2025-08-10 2025-08-10 later -
de|06/15/2025|04/20/2025||2025-05-01|mutterschutz-end|2025-07-27 2025-07-27 later -
de|06/15/2025|06/05/2025||2025-06-06|mutterschutz-end|2025-08-10 2025-08-10 later -
de|06/15/2025|06/25/2025||2025-06-26|mutterschutz-end|2025-08-20 2025-08-20 later -
de|02/28/2025|01/31/2025||2025-02-01|u4|2025-03-31 2025-05-30 later -
de|02/28/2025|01/31/2025||2025-02-01|elterngeld-apply|2025-01-31 2025-04-30 now -
de|06/15/2025|||2025-03-01|ultraschall-3|2025-03-23 2025-04-19 next -
fr|06/15/2025|||2025-03-01|conge-prenatal-start|2025-05-04 2025-05-04 later -
fr|06/15/2025||2|2025-03-01|conge-prenatal-start|2025-04-20 2025-04-20 later -
fr|06/15/2025|04/20/2025|0|2025-04-21|conge-postnatal-end|2025-08-09 2025-08-09 later -
fr|06/15/2025|04/20/2025|2|2025-04-21|conge-postnatal-end|2025-10-18 2025-10-18 later -
fr|06/15/2025|05/20/2025|0|2025-05-21|conge-postnatal-end|2025-08-23 2025-08-23 later -
fr|06/15/2025|06/25/2025|3|2025-06-26|conge-postnatal-end|2025-10-28 2025-10-28 later -
fr|06/15/2025|04/20/2025||2025-04-21|conge-naissance|2025-04-20 2025-04-24 now -
fr|05/06/2025|05/07/2025||2025-05-08|conge-paternite-obligatoire|2025-05-11 2025-05-14 next -
fr|06/15/2025|||2025-03-01|echographie-3|2025-03-30 2025-05-03 later -
es|02/29/2024|||2024-01-01|permiso-resto|2024-04-11 2025-02-28 later -
es|06/15/2025|04/20/2025||2025-04-21|permiso-obligatorio|2025-04-20 2025-05-31 now -
es|06/15/2025|||2025-03-01|osullivan|2025-02-23 2025-03-23 now -
us|01/31/2025|||2024-10-01|fmla-notice|2024-04-26 2025-01-01 now -
us|06/15/2025|06/20/2025||2025-06-21|visit-1-month|2025-07-20 2025-08-19 later -
us|06/15/2025|||2025-03-01|rsv-vaccine|2025-04-20 2025-05-24 later -
generic|02/29/2024|||2023-08-01|contact-1|2023-05-25 2023-08-17 now -
generic|02/29/2024|||2023-08-01|contact-2|2023-10-12 2023-10-18 next -
CASES

  # Every item has the documented keys, and the country is named.
  json=$(run --care --json --country de --due 06/15/2025 --at "2025-03-01 10:00:00")
  keys=$(python3 -c '
import json, sys
doc = json.loads(sys.stdin.read())
print(doc["country"], len(doc["items"]), ",".join(sorted({",".join(sorted(i)) for i in doc["items"]})))' <<<"$json")
  check "$keys" "de 24 done,expected,from,id,kind,status,title,to,url" "the JSON's keys"

  # The ticks of the data folder show; the file is only read.
  mkdir -p "$tmp/home/.local/share/tovalin"
  printf 'ultraschall-1\nogtt\n' >"$tmp/home/.local/share/tovalin/care-done"
  json=$(run --care --json --country de --due 06/15/2025 --at "2025-03-01 10:00:00")
  check "$(item ogtt <<<"$json")" "2025-02-23 2025-03-22 now done" "a ticked item is done"
  check "$(item ultraschall-2 <<<"$json")" "2025-01-12 2025-02-08 past -" "an unticked one is not"
  # A damaged ticks file is said, kept as it is, and the list still printed.
  printf 'ogtt\nnot an id\n' >"$tmp/home/.local/share/tovalin/care-done"
  json=$(run --care --json --country de --due 06/15/2025 --at "2025-03-01 10:00:00" 2>"$tmp/err"); status=$?
  check "$status" 0 "a damaged ticks file still exits 0"
  check "$(item ogtt <<<"$json")" "2025-02-23 2025-03-22 now -" "no tick is taken from a damaged file"
  grep -q "care-done" "$tmp/err"; check $? 0 "the damaged file is named on stderr"
  check "$(cat "$tmp/home/.local/share/tovalin/care-done")" "$(printf 'ogtt\nnot an id')" "the damaged file is left as it is"
  rm "$tmp/home/.local/share/tovalin/care-done"

  # --status --json names the next item of the region's or --country's pack.
  next=$(run --status --json --country gb --due 06/15/2025 --at "2025-01-20 12:00:00" |
    python3 -c 'import json,sys; n=json.load(sys.stdin)["next"]; print(n["id"], n["from"], n["to"])')
  check "$next" "anomaly-scan 2025-01-12 2025-02-01" "--status --json names the next item"
  next=$(run --status --json --country de --due 06/15/2025 --at "2027-01-01 12:00:00" |
    python3 -c 'import json,sys; print(json.load(sys.stdin)["next"])')
  check "$next" "None" "no next item when all are over"
else
  echo "SKIP: the JSON checks need python3"
fi

# The lines: the window in the region's order, the title, what stands out.
out=$(env -i PATH=/usr/bin:/bin HOME="$tmp/home" LC_TIME=de_DE.UTF-8 "$exe" --care --country de \
  --due 06/15/2025 --at "2025-03-01 10:00:00")
grep -qx '23.02.2025 – 22.03.2025  Glucose test (now)' <<<"$out"; check $? 0 "day-first windows in a German region, marked now"
# In German, the pack follows the region and the texts the language.
out=$(env -i PATH=/usr/bin:/bin HOME="$tmp/home" LANG=de_DE.UTF-8 "$exe" --care \
  --due 06/15/2025 --at "2025-03-01 10:00:00")
grep -qx '23.03.2025 – 19.04.2025  Drittes Ultraschall-Screening (als Nächstes)' <<<"$out"
check $? 0 "German titles and marks in a German session"
out=$(run --care --country us --due 06/15/2025 --at "2025-03-01 10:00:00")
grep -q '^03/16/2025 – 05/24/2025  Tdap vaccine (next)$' <<<"$out"; check $? 0 "month-first windows, marked next"
check "$(tail -1 <<<"$out")" "General information: your midwife, doctor, employer or insurer has the last word." "the last line says who has the last word"

# Wrong values exit 2 and say why on one line.
for args in "--children 21" "--children -1" "--children two" "--children 1x" "--country xx" "--country"; do
  # shellcheck disable=SC2086
  run --care --due 06/15/2025 $args >/dev/null 2>"$tmp/err"; check $? 2 "--care $args exits 2"
done
run --due-from lmp=2024-09-08 --children 1 >/dev/null 2>&1; check $? 2 "--children goes with --care or --status only"
run --care --status --due 06/15/2025 >/dev/null 2>&1; check $? 2 "--care and --status are one at a time"
run --help | grep -q -- '--care'; check $? 0 "--help lists --care"
test ! -e "$tmp/home/.local/share/tovalin/care-done"; check $? 0 "--care writes no ticks file"
exit $fail
