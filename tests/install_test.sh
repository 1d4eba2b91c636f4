#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Tovalin developers
# Installs the build into a temporary DESTDIR and checks what a distribution
# checks: exactly the expected files, a desktop entry that
# desktop-file-validate accepts and metainfo that appstreamcli accepts
# without errors or warnings.
set -u
build=${1:?usage: install_test.sh BUILD-FOLDER}
for tool in desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (scripts/deps test installs it)"; exit 77; }
done
dest=$(mktemp -d)
trap 'rm -rf "$dest"' EXIT
DESTDIR="$dest" cmake --install "$build" --prefix /usr >/dev/null || { echo "cmake --install failed"; exit 1; }

id=io.github.tovalin.Tovalin
expected=(
  usr/bin/tovalin
  usr/libexec/tovalin/tovalin-window
  "usr/share/applications/$id.desktop"
  "usr/share/icons/hicolor/scalable/apps/$id.svg"
  usr/share/man/man1/tovalin.1.gz
  "usr/share/metainfo/$id.metainfo.xml"
)
for size in 16 22 24 32 48 64 128 256; do
  expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for lang in de en en_US es fr; do
  expected+=("usr/share/locale/$lang/LC_MESSAGES/tovalin.mo")
done
diff <(printf '%s\n' "${expected[@]}" | sort) <(cd "$dest" && find . -type f | sed 's|^\./||' | sort) ||
  { echo "the installed files differ from the list above (< expected, > installed)"; exit 1; }

status=0
desktop-file-validate "$dest/usr/share/applications/$id.desktop" || status=1
out=$(appstreamcli validate --no-net --pedantic "$dest/usr/share/metainfo/$id.metainfo.xml" 2>&1)
validated=$?
echo "$out"
if [ $validated -ne 0 ] || grep -qE '^(E|W):' <<<"$out"; then
  echo "appstreamcli found errors or warnings"; status=1
fi
# Each icon is the size its folder says.
for size in 16 22 24 32 48 64 128 256; do
  png="$dest/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
  got=$(od -An -tu1 -j16 -N8 "$png" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [ "$got" = "${size}x${size}" ] || { echo "$png is $got"; status=1; }
done
# The installed programs find their catalogues beside them (C.UTF-8 is in
# every glibc; gettext follows LANGUAGE in any locale but C itself).
usage=$(LC_ALL=C.UTF-8 LANGUAGE=de "$dest/usr/bin/tovalin" --help | head -n 1)
[ "$usage" = "Aufruf: tovalin [OPTION]..." ] || { echo "installed tovalin --help in German: $usage"; status=1; }
# The newest release the metainfo names is the version the program says.
version=$("$dest/usr/bin/tovalin" --version | awk '{print $2}')
newest=$(grep -o '<release version="[^"]*"' "$dest/usr/share/metainfo/$id.metainfo.xml" | head -n 1)
[ "$newest" = "<release version=\"$version\"" ] ||
  { echo "the metainfo's newest release is $newest, the program says $version"; status=1; }
# The man page reads.
zcat "$dest/usr/share/man/man1/tovalin.1.gz" | grep -q '^\.TH TOVALIN 1' || { echo "no man page header"; status=1; }
[ $status -eq 0 ] && echo "installed ${#expected[@]} files; both validators are clean"
exit $status
