#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Tovalin developers
# The layers' imports run down only, and features stand side by side:
#   app/        the programs' entry points and the wiring: may use everything
#   countdown/ duedate/ weeks/ heartbeat/ notes/ help/ desktop/ care/
#               the features: the shell and the core, never each other
#   shell/      the windows' building blocks, the pregnancy model, the
#               settings and the shared resources: the core
#   core/       the Qt-free rules and file format: nothing but itself, and no Qt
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
  for file in "$layer"/*.cpp "$layer"/*.hpp; do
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
# The top-level build file builds no product source itself: every folder is
# its own target.
if grep -Eq '^[[:space:]]+(core|shell|app|countdown|duedate|weeks|heartbeat|notes|help|desktop|care)/[a-z_]+\.cpp' CMakeLists.txt; then
  complain "CMakeLists.txt builds a folder's sources itself"
fi
if [ "$failures" -ne 0 ]; then
  echo "$failures problem(s) with the layers"
  exit 1
fi
echo "every import runs down the layers, no feature includes another, and each folder is a library of its own"
