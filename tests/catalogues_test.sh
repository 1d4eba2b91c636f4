#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Tovalin developers
# Every catalogue is complete and current: po/tovalin.pot holds the texts the
# sources mark today, and each language translates all of them, none fuzzy.
set -u
src=${1:?usage: catalogues_test.sh SOURCE-DIR}
cd "$src" || exit 1
for tool in msgfmt msgcmp xgettext; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/deps installs gettext)"; exit 77; }
done
status=0
scripts/update-po --check || status=1
while read -r lang; do
  [ -n "$lang" ] || continue
  # msgfmt prints "N translated messages." and adds the fuzzy and
  # untranslated counts when there are any.
  stats=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "po/$lang.po" 2>&1) || status=1
  echo "$lang: $stats"
  grep -qE '^[0-9]+ translated messages\.$' <<<"$stats" || { echo "FAIL: po/$lang.po is not complete"; status=1; }
  # Every text of the template is in the catalogue, none is left over.
  LC_ALL=C msgcmp --use-untranslated "po/$lang.po" po/tovalin.pot || { echo "FAIL: po/$lang.po lacks texts of the template"; status=1; }
  obsolete=$(grep -c '^#~ msgid' "po/$lang.po")
  [ "$obsolete" -eq 0 ] || { echo "FAIL: po/$lang.po keeps $obsolete texts the program no longer has"; status=1; }
done <po/LINGUAS
# US English translates only where its words differ, but it holds every text
# of the template and none the program no longer has.
LC_ALL=C msgfmt --check -o /dev/null po/en_US.po || status=1
LC_ALL=C msgcmp --use-untranslated po/en_US.po po/tovalin.pot || { echo "FAIL: po/en_US.po lacks texts of the template"; status=1; }
[ "$(grep -c '^#~ msgid' po/en_US.po)" -eq 0 ] || { echo "FAIL: po/en_US.po keeps texts the program no longer has"; status=1; }
exit $status
