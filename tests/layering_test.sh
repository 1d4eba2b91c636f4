#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Tovalin developers
# The layers' imports run down only, and features stand side by side:
#   app/        the programs' entry points and the wiring: may use everything
#   countdown/ duedate/ weeks/ heartbeat/ notes/ help/ desktop/ care/
#               the features: the shell and the core, never each other
#   shell/      the windows' building blocks, the pregnancy model, the
#               settings and the shared resources: the core
#   core/       the Qt-free rules and file format: nothing but itself, and no Qt;
#               core/countries/, one pack per country, is core too
# What differs by country lives in core/countries/ only: no other product
# file names a pregnancy's length in days or a country's code.
# Each folder is built as its own library (or the programs, for app/), so
# that the linker keeps the same order.
set -u
src=${1:?usage: layering_test.sh SOURCE-DIR}
cd "$src" || exit 1
features="countdown duedate weeks heartbeat notes help desktop care"
failures=0
complain() { echo "$1"; failures=$((failures + 1)); }

allowed_for() {
  case $1 in
    core) echo "core" ;;
    shell) echo "core shell" ;;
    app) echo "core shell app $features" ;;
    *) echo "core shell $1" ;;
  esac
}

for layer in core shell app $features; do
  [ -d "$layer" ] || complain "no $layer/ found under $src"
  allowed=$(allowed_for "$layer")
  for file in "$layer"/*.cpp "$layer"/*.hpp "$layer"/*.in $([ "$layer" = core ] && echo core/countries/*.cpp core/countries/*.hpp core/countries/*.in); do
    [ -e "$file" ] || continue
    while IFS= read -r target; do
      folder=${target%%/*}
      [ "$folder" = "$target" ] && continue  # a generated header of the build
      case " $allowed " in
        *" $folder "*) ;;
        *) complain "$file includes $target: $layer may not use $folder/" ;;
      esac
    done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
    if [ "$layer" = core ] && grep -Eq '^#include <Q|^#include <qt' "$file"; then
      complain "$file includes a Qt header: the core is Qt-free"
    fi
  done
  # One library a folder: its build file names only its own sources.
  if [ "$layer" != core ] && [ -f "$layer/CMakeLists.txt" ]; then
    if grep -Eq '(^|[[:space:]])\.\./|[a-z_]+/[a-z_]+\.cpp' "$layer/CMakeLists.txt"; then
      complain "$layer/CMakeLists.txt builds sources of another folder"
    fi
  elif [ "$layer" != core ]; then
    complain "$layer/ has no CMakeLists.txt of its own"
  fi
done
# The country packs hold the lengths and the codes. Outside them: no 280 or
# 287 (a pregnancy's days), no territory or pack code as a literal ("FR",
# "us", "generic") and no locale of a territory ("fr_FR"), comments aside.
# The two English catalogues, en_US and en_GB, are names of texts that a
# pack picks (its `english`), not rules of a country.
for layer in core shell app $features; do
  for file in "$layer"/*.cpp "$layer"/*.hpp; do
    [ -e "$file" ] || continue
    found=$(sed -E 's/en_(US|GB)\b/english-variant/g' "$file" |
      grep -nE '\b(280|287)\b|"(US|GB|DE|FR|ES|us|gb|generic)"|[a-z]{2}_(US|GB|DE|FR|ES)\b' |
      grep -vE '^[0-9]+:[[:space:]]*//')
    [ -z "$found" ] || complain "$file: a country's rule outside core/countries/: $found"
  done
done
# The top-level build file builds no product source itself: every folder is
# its own target.
if grep -Eq '^[[:space:]]+(core|shell|app|countdown|duedate|weeks|heartbeat|notes|help|desktop|care)/[a-z_]+\.cpp' CMakeLists.txt; then
  complain "CMakeLists.txt builds a folder's sources itself"
fi

# Each control of the main window is read or written by one folder only: the
# form hands it out by a role-named accessor, and only its owner calls it.
# What another feature needs comes through the model's signals.
owner_of() {
  case $1 in
    dueDateBox | datePrompt) echo duedate ;;
    progressBar | progressCaption | bornLine | leftGroup | passedGroup | countdownSummary | \
      leftLabels | passedLabels) echo countdown ;;
    weekList | weekText | calculateLink) echo weeks ;;
    heartbeatBox | largeHeart | smallHeart) echo heartbeat ;;
    aboutLink | pregnancyLink | toddlerLink) echo help ;;
    notesLink) echo notes ;;
    menuButton | textBoxes) echo app ;;
    careLine) echo app ;;  # handed by the wiring to the care calendar, its one user
    focusHolder) echo shell ;;
    *) echo "" ;;
  esac
}
# Every accessor that hands out a control: a pointer, or a list of them.
accessors=$(sed -nE 's/^  [^(]*\*[^(]* ([a-z][A-Za-z0-9]*)\(\) const.*/\1/p' shell/form1.hpp)
[ -n "$accessors" ] || complain "no control accessor found in shell/form1.hpp"
# Which folders call which accessor, gathered once: "folder/file name" lines.
calls=$(for folder in shell app $features; do
  grep -oE '(\.|->)[a-z][A-Za-z0-9]*\(\)' "$folder"/*.cpp "$folder"/*.hpp 2>/dev/null |
    grep -v '^shell/form1\.' | sed -E 's/:(\.|->)/ /; s/\(\)$//'
done | sort -u)
for accessor in $accessors; do
  owner=$(owner_of "$accessor")
  if [ -z "$owner" ]; then
    complain "shell/form1.hpp: $accessor() has no owning folder in tests/layering_test.sh"
    continue
  fi
  while read -r user name; do
    [ "$name" = "$accessor" ] || continue
    [ "${user%%/*}" = "$owner" ] && continue
    complain "$user uses the form's $accessor(), which belongs to $owner/"
  done <<<"$calls"
done

# The model holds no widgets and shows no dialogs: it reports, and the window
# shows.
for model in shell/pregnancy.* shell/birth.*; do
  [ -e "$model" ] || continue
  if grep -nE '^#include <(QtWidgets|Q(Widget|MessageBox|Dialog|Application|LineEdit|Label|ComboBox|CheckBox|PlainTextEdit|ToolTip|Menu|Action|InputDialog|FileDialog))\b|\bQ(Widget|MessageBox|Dialog|Application)\b' "$model"; then
    complain "$model uses a widget: the model reports through signals and return values"
  fi
  if grep -nE '\bdialogs\b' "$model"; then
    complain "$model shows a message itself: the model reports, the window shows"
  fi
done

# The settings are opened in one place, where the program is wired: one
# Settings object, shared by the features that keep a choice.
openings=$(grep -nE 'make_unique<Settings>|new Settings\b|\bSettings [A-Za-z_]+ *[({;]' \
  shell/*.cpp shell/*.hpp app/*.cpp app/*.hpp $(for f in $features; do echo "$f"/*.cpp "$f"/*.hpp; done) \
  2>/dev/null)
count=$(printf '%s' "$openings" | grep -c .)
if [ "$count" -ne 1 ] || ! printf '%s\n' "$openings" | grep -q '^app/'; then
  complain "the settings are opened in $count place(s), not once in app/: ${openings:-none}"
fi
for file in $(grep -lE '\bQSettings\b|\bSettingsFile\(' shell/*.* app/*.* \
  $(for f in $features; do echo "$f"/*.*; done) 2>/dev/null); do
  case $file in
    shell/settings.*) ;;
    *) complain "$file reaches the settings file itself: only shell/settings.* reads it" ;;
  esac
done

if [ "$failures" -ne 0 ]; then
  echo "$failures problem(s) with the layers"
  exit 1
fi
echo "every import runs down the layers, no feature includes another, each folder is a library of its own, each control has one owner, the model shows nothing and the settings are opened once"
