# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Tovalin developers

# The catalogues of both programs: po/<lang>.po compiled by msgfmt into the
# build folder's locale/<lang>/LC_MESSAGES/tovalin.mo, where the programs
# built there find them, and installed to share/locale.
find_program(MSGFMT_EXECUTABLE msgfmt REQUIRED)
find_program(MSGINIT_EXECUTABLE msginit REQUIRED)
file(STRINGS ${PROJECT_SOURCE_DIR}/po/LINGUAS TOVALIN_LANGUAGES REGEX "^[a-z]")
# US English: the words that differ from the British originals; the program
# reads it where the country pack's English is en_US.
list(APPEND TOVALIN_LANGUAGES en_US)
set(TOVALIN_LOCALE_DIR ${PROJECT_BINARY_DIR}/locale)
set(catalogues)
foreach(lang ${TOVALIN_LANGUAGES})
  set(mo ${TOVALIN_LOCALE_DIR}/${lang}/LC_MESSAGES/tovalin.mo)
  add_custom_command(OUTPUT ${mo}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${TOVALIN_LOCALE_DIR}/${lang}/LC_MESSAGES
    COMMAND ${MSGFMT_EXECUTABLE} --check -o ${mo} ${PROJECT_SOURCE_DIR}/po/${lang}.po
    DEPENDS ${PROJECT_SOURCE_DIR}/po/${lang}.po
    COMMENT "Compiling the ${lang} catalogue" VERBATIM)
  list(APPEND catalogues ${mo})
  install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${lang}/LC_MESSAGES)
endforeach()
# English too, made from the template (msginit copies each English text):
# without it gettext would pass over "en" in LANGUAGE=en:de and speak German.
set(en_mo ${TOVALIN_LOCALE_DIR}/en/LC_MESSAGES/tovalin.mo)
add_custom_command(OUTPUT ${en_mo}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${TOVALIN_LOCALE_DIR}/en/LC_MESSAGES
  COMMAND ${MSGINIT_EXECUTABLE} --no-translator --no-wrap --locale=en
          --input=${PROJECT_SOURCE_DIR}/po/tovalin.pot --output-file=${PROJECT_BINARY_DIR}/en.po
  COMMAND ${MSGFMT_EXECUTABLE} --check-format -o ${en_mo} ${PROJECT_BINARY_DIR}/en.po
  DEPENDS ${PROJECT_SOURCE_DIR}/po/tovalin.pot
  COMMENT "Making the English catalogue" VERBATIM)
list(APPEND catalogues ${en_mo})
install(FILES ${en_mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/en/LC_MESSAGES)
add_custom_target(catalogues ALL DEPENDS ${catalogues})
