#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Tovalin developers
# Both real programs with catalogues of their own beside them, as an
# installation holds them: any language's catalogue is found without the
# others, and a damaged one (cut short, a plural rule that divides by zero)
# means English and one line on stderr, never a crash.
set -u
front=$(realpath "${1:?usage: catalogue_load_test.sh tovalin tovalin-window BUILD-DIR}")
window=$(realpath "${2:?}")
build=$(realpath "${3:?}")
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/bin" "$tmp/home"
cp "$front" "$window" "$tmp/bin/"
fail=0
check() { if [ "$1" != "$2" ]; then echo "FAIL: $3: got [$1], want [$2]"; fail=1; else echo "ok: $3"; fi; }
# Only the given languages' catalogues, in the installed place.
install_only() {
  rm -rf "$tmp/share"
  for lang in "$@"; do
    mkdir -p "$tmp/share/locale/$lang/LC_MESSAGES"
    cp "$build/locale/$lang/LC_MESSAGES/tovalin.mo" "$tmp/share/locale/$lang/LC_MESSAGES/"
  done
}
run() {
  env -i PATH=/usr/bin:/bin HOME="$tmp/home" LC_ALL=C.UTF-8 LANGUAGE="$1" "$tmp/bin/tovalin" \
    "${@:2}"
}
status() { run "$1" --status --due 06/15/2025 --at "2025-03-01 10:30:15"; }
english="24w 6d · 106 days to go · 62.3 %"

install_only fr
check "$(status fr 2>&1)" "24 SA + 6 j · encore 106 jours · 62,3 %" "French alone is found"
install_only es
check "$(status es 2>&1)" "24+6 sem. · faltan 106 días · 62,3 %" "Spanish alone is found"

# A catalogue cut short, and one whose plural rule divides by zero.
install_only de fr es
mo=$tmp/share/locale/fr/LC_MESSAGES/tovalin.mo
head -c 2000 "$build/locale/fr/LC_MESSAGES/tovalin.mo" >"$mo"
out=$(status fr 2>"$tmp/err"); code=$?
check "$code/$out" "0/$english" "a truncated catalogue: English"
check "$(wc -l <"$tmp/err")" 1 "a truncated catalogue: one line on stderr"
grep -q "$mo" "$tmp/err"; check $? 0 "the line names the file"
check "$(status es 2>&1)" "24+6 sem. · faltan 106 días · 62,3 %" "Spanish is still Spanish"
run fr --export-ics "$tmp/m.ics" --due 06/15/2025 2>"$tmp/err"; code=$?
check "$code/$(grep -c '^BEGIN:VEVENT' "$tmp/m.ics")" "0/54" "the window program exports in English"
grep -q "Week 24" "$tmp/m.ics"; check $? 0 "its calendar is English"

perl -0777 -pe 's/plural=\(n > 1\);/plural=(n \/ 0);/' "$build/locale/fr/LC_MESSAGES/tovalin.mo" >"$mo"
out=$(status fr 2>"$tmp/err"); code=$?
check "$code/$out" "0/$english" "a plural rule dividing by zero: English"
grep -q "divides" "$tmp/err"; check $? 0 "the line says why"
run fr --export-ics "$tmp/m.ics" --due 06/15/2025 2>/dev/null
check "$?" 0 "the window program does not crash either"

# LANGUAGE naming a catalogue by a path, which gettext would follow out of
# the catalogue folder: left out, never loaded, whatever the file holds.
install_only fr es
mkdir -p "$tmp/evil/LC_MESSAGES"
head -c 100 "$build/locale/fr/LC_MESSAGES/tovalin.mo" >"$tmp/evil/LC_MESSAGES/tovalin.mo"
rel=$(realpath --relative-to="$tmp/share/locale" "$tmp/evil")
for language in "$rel" "$tmp/evil" "$rel:es"; do
  for program in status export; do
    if [ $program = status ]; then
      out=$(status "$language" 2>"$tmp/err"); code=$?
      said=$out
    else
      run "$language" --export-ics "$tmp/m.ics" --due 06/15/2025 2>"$tmp/err"; code=$?; out=
    fi
    check "$code" 0 "LANGUAGE=$language, $program: no crash"
    grep -q "left out" "$tmp/err"; check $? 0 "LANGUAGE=$language, $program: the entry is said"
  done
  case $language in
    *:es) check "$said" "24+6 sem. · faltan 106 días · 62,3 %" "LANGUAGE=$language: the checked language stays" ;;
  esac
done
perl -0777 -pe 's/plural=\(n > 1\);/plural=(n \/ 0);/' "$build/locale/fr/LC_MESSAGES/tovalin.mo" \
  >"$tmp/evil/LC_MESSAGES/tovalin.mo"
out=$(status "$rel" 2>/dev/null); code=$?
check "$code/$out" "0/$english" "a plural rule dividing by zero reached by a path: English"
# A damaged language among good ones: the others stay.
head -c 2000 "$build/locale/fr/LC_MESSAGES/tovalin.mo" >"$tmp/share/locale/fr/LC_MESSAGES/tovalin.mo"
check "$(status fr:es 2>/dev/null)" "24+6 sem. · faltan 106 días · 62,3 %" "a damaged French before Spanish: Spanish"
exit $fail
