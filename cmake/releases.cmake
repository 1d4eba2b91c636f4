# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Tovalin developers

# The release notes have one source, data/releases.txt. From it this makes
# TOVALIN_RELEASES_XML (the metainfo's <releases>, every language) and
# ${CMAKE_CURRENT_BINARY_DIR}/data/changelog (Debian's changelog, an entry a
# release, dated by the release, in English).

set(releases_file ${CMAKE_CURRENT_SOURCE_DIR}/data/releases.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${releases_file})
file(STRINGS ${releases_file} release_lines ENCODING UTF-8)

function(tovalin_xml_escape out text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Debian's changelog lines: "  * " and then at most 80 columns.
function(tovalin_wrap out text)
  # A semicolon would split the list of words: it stands in as a control
  # character while the words are counted.
  string(ASCII 1 semicolon)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REGEX REPLACE "[ \t]+" ";" words "${text}")
  set(result "")
  set(line "  *")
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(length GREATER 80 AND NOT line STREQUAL "  *" AND NOT line STREQUAL "   ")
      string(APPEND result "${line}\n")
      set(line "   ")
    endif()
    string(APPEND line " ${word}")
  endforeach()
  string(APPEND result "${line}\n")
  string(REPLACE "${semicolon}" ";" result "${result}")
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

set(TOVALIN_RELEASES_XML "")
set(changelog "")
set(version "")
set(first_version "")
macro(tovalin_close_release)
  if(version)
    string(APPEND TOVALIN_RELEASES_XML
           "    <release version=\"${version}\" date=\"${date}\">\n"
           "      <description>\n${paragraphs}      </description>\n    </release>\n")
    execute_process(COMMAND date -u -R -d "${date} ${time}:00 UTC"
                    OUTPUT_VARIABLE stamp OUTPUT_STRIP_TRAILING_WHITESPACE
                    COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND changelog "tovalin (${version}) unstable; urgency=medium\n\n${entry}\n"
           " -- ${TOVALIN_MAINTAINER}  ${stamp}\n\n")
  endif()
endmacro()
foreach(line IN LISTS release_lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  elseif(line MATCHES
         "^release ([0-9.]+) ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])( [0-2][0-9]:[0-5][0-9])?$")
    tovalin_close_release()
    set(version ${CMAKE_MATCH_1})
    set(date ${CMAKE_MATCH_2})
    # The time of day (UTC) orders two releases of one day in the changelog.
    set(time 12:00)
    if(CMAKE_MATCH_3)
      string(STRIP "${CMAKE_MATCH_3}" time)
    endif()
    if(NOT first_version)
      set(first_version ${version})
    endif()
    set(paragraphs "")
    set(entry "")
  elseif(version AND line MATCHES "^([a-z][a-z]): (.+)$")
    set(lang ${CMAKE_MATCH_1})
    set(text "${CMAKE_MATCH_2}")
    tovalin_xml_escape(escaped "${text}")
    if(lang STREQUAL "en")
      string(APPEND paragraphs "        <p>${escaped}</p>\n")
      tovalin_wrap(entry "${text}")
    else()
      string(APPEND paragraphs "        <p xml:lang=\"${lang}\">${escaped}</p>\n")
    endif()
  else()
    message(FATAL_ERROR "data/releases.txt: a line that is neither a release nor its notes: ${line}")
  endif()
endforeach()
tovalin_close_release()
if(NOT first_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "data/releases.txt: the newest release is ${first_version}, the project's "
                      "version is ${PROJECT_VERSION}: add the release's notes")
endif()
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/data/changelog "${changelog}")
