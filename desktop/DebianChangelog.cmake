# SPDX-License-Identifier: MIT

# norbex_debian_changelog(MARKDOWN OUTPUT MAINTAINER REVISION DATE_VARIABLE)
#
# Writes the Debian changelog made from the release notes in MARKDOWN (the
# top CHANGELOG.md) to OUTPUT, touching OUTPUT only when its text changes, and
# sets DATE_VARIABLE in the caller to the newest release's date (YYYY-MM-DD).
# Each "## VERSION - YYYY-MM-DD" heading becomes an entry "norbex
# (VERSION-REVISION) unstable; urgency=medium" signed by MAINTAINER at noon UTC
# of that day, so the date reads the same in every time zone from UTC-11 to
# UTC+11; each "- " item becomes a "  * " item, its continuation lines indented
# by two more spaces. Any other line under a heading stops the configuration:
# dpkg would misread it.
function(norbex_debian_changelog markdown output maintainer revision dateVariable)
  file(READ ${markdown} text)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${markdown})
  # Sakamoto's month offsets for the day of the week.
  set(monthOffsets 0 3 2 5 0 3 5 1 4 6 2 4)
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(debian "")
  set(trailer "")
  set(newestDate "")
  # Line by line with string(FIND): a list would split the notes at semicolons.
  while(NOT text STREQUAL "")
    string(FIND "${text}" "\n" end)
    if(end EQUAL -1)
      set(line "${text}")
      set(text "")
    else()
      string(SUBSTRING "${text}" 0 ${end} line)
      math(EXPR next "${end} + 1")
      string(SUBSTRING "${text}" ${next} -1 text)
    endif()
    if(line MATCHES "^## ([0-9][0-9.]*) - ([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
      set(version ${CMAKE_MATCH_1})
      set(year ${CMAKE_MATCH_2})
      math(EXPR month "1${CMAKE_MATCH_3} - 100")  # no leading zero: [1, 12]
      math(EXPR day "1${CMAKE_MATCH_4} - 100")    # [1, 31]
      if(newestDate STREQUAL "")
        set(newestDate "${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}")
      endif()
      math(EXPR monthIndex "${month} - 1")
      list(GET monthOffsets ${monthIndex} offset)
      set(y ${year})
      if(month LESS 3)
        math(EXPR y "${year} - 1")
      endif()
      math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")  # [0, 6], 0 Sunday
      list(GET weekdays ${weekday} weekdayName)
      list(GET months ${monthIndex} monthName)
      string(APPEND debian "${trailer}norbex (${version}-${revision}) unstable; urgency=medium\n\n")
      set(trailer "\n -- ${maintainer}  ${weekdayName}, ${day} ${monthName} ${year} 12:00:00 +0000\n\n")
    elseif(newestDate STREQUAL "")
      # The file's own introduction, above the first release.
    elseif(line MATCHES "^- (.+)$")
      string(APPEND debian "  * ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^  ([^ ].*)$")
      string(APPEND debian "    ${CMAKE_MATCH_1}\n")
    elseif(NOT line STREQUAL "")
      message(FATAL_ERROR "${markdown}: a line the Debian changelog cannot take: '${line}'")
    endif()
  endwhile()
  if(newestDate STREQUAL "")
    message(FATAL_ERROR "${markdown}: no release heading '## VERSION - YYYY-MM-DD'")
  endif()
  string(REGEX REPLACE "\n+$" "\n" trailer "${trailer}")
  # Copied only when changed, so the compressed file is made again only then.
  set(draft ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/norbex_debian_changelog)
  file(WRITE ${draft} "${debian}${trailer}")
  configure_file(${draft} ${output} COPYONLY)
  set(${dateVariable} ${newestDate} PARENT_SCOPE)
endfunction()
