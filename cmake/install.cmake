# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Tovalin developers

# What `cmake --install` puts where, following the freedesktop conventions,
# and the Debian package made from it by CPack. The weekly texts and the
# artwork stay compiled into the program.

set(data ${CMAKE_CURRENT_SOURCE_DIR}/data)
set(gen ${CMAKE_CURRENT_BINARY_DIR}/data)

set(TOVALIN_MAINTAINER "The Tovalin developers <tovalin@users.noreply.github.com>")
include(cmake/releases.cmake)
# Folders that the install makes on the way: their mode, whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
configure_file(${data}/tovalin.desktop.in ${gen}/${TOVALIN_APP_ID}.desktop @ONLY)
configure_file(${data}/tovalin.metainfo.xml.in ${gen}/${TOVALIN_APP_ID}.metainfo.xml @ONLY)
configure_file(${data}/tovalin.1 ${gen}/tovalin.1 @ONLY)
# The same entry, compiled in: "Start at Login" writes a copy of it.
file(READ ${gen}/${TOVALIN_APP_ID}.desktop TOVALIN_DESKTOP_ENTRY)
file(CONFIGURE OUTPUT ${gen}/tovalin_desktop_entry.hpp CONTENT
"// Made by CMake from data/tovalin.desktop.in.
#pragma once
namespace tovalin {
inline constexpr char kDesktopEntry[] = R\"entry(@TOVALIN_DESKTOP_ENTRY@)entry\";
}  // namespace tovalin
" @ONLY)
target_include_directories(tovalin_desktop PUBLIC ${gen})

# The window icon is a little taller than wide; the theme's icon is square.
file(READ ${CMAKE_CURRENT_SOURCE_DIR}/resources/icon.svg icon)
string(REPLACE [[width="58" height="59" viewBox="0 0 58 59"]]
               [[width="59" height="59" viewBox="-0.5 0 59 59"]] icon "${icon}")
file(WRITE ${gen}/${TOVALIN_APP_ID}.svg "${icon}")

# PNG icons for the theme's fixed sizes, drawn from the SVG at build time.
set(TOVALIN_ICON_SIZES 16 22 24 32 48 64 128 256)
set(pngs)
foreach(size ${TOVALIN_ICON_SIZES})
  set(png ${gen}/icons/${size}/${TOVALIN_APP_ID}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${gen}/icons/${size}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:render_icon> ${gen}/${TOVALIN_APP_ID}.svg ${size} ${size} ${png}
    DEPENDS render_icon ${CMAKE_CURRENT_SOURCE_DIR}/resources/icon.svg
    COMMENT "Drawing the ${size} px icon" VERBATIM)
  list(APPEND pngs ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The man page, compressed as Debian ships them (no time stamp: reproducible).
add_custom_command(OUTPUT ${gen}/tovalin.1.gz
  COMMAND gzip -9nc ${gen}/tovalin.1 > ${gen}/tovalin.1.gz
  DEPENDS ${data}/tovalin.1 VERBATIM)
add_custom_target(desktop_files ALL DEPENDS ${pngs} ${gen}/tovalin.1.gz)

install(TARGETS tovalin RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tovalin-window RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/tovalin)
install(FILES ${gen}/${TOVALIN_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${gen}/${TOVALIN_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${gen}/${TOVALIN_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${gen}/tovalin.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The Debian package: `cpack -G DEB` in the build folder (scripts/package).
set(CPACK_PACKAGE_NAME tovalin)
set(CPACK_PACKAGE_VENDOR "The Tovalin developers")
set(CPACK_PACKAGE_CONTACT "${TOVALIN_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "countdown to a baby's due date")
set(CPACK_PACKAGE_DESCRIPTION
    "Tovalin is a small desktop companion for an expectant parent. Type the baby's
due date and it counts down to it every second: the months, weeks, days,
hours, minutes and seconds left, and the same passed since the pregnancy
began, with a progress bar. It shows the current pregnancy week with a short
text about it, can make a little heart beat at the week's pace, keeps private
notes, and links to public health information pages.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${PROJECT_HOMEPAGE_URL})
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see: the font the layout is drawn with and the
# Wayland platform plugin, which Qt loads at run time (X11's comes with Qt's
# GUI library).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2")
# Qt's own dialog buttons in the user's language come from Debian's Qt
# translations; without them they stay English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Debian's copyright file and changelog go with the package only.
configure_file(cmake/deb_docs.cmake.in ${CMAKE_CURRENT_BINARY_DIR}/deb_docs.cmake @ONLY)
set(CPACK_INSTALL_SCRIPTS ${CMAKE_CURRENT_BINARY_DIR}/deb_docs.cmake)
include(CPack)
