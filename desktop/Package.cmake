# SPDX-License-Identifier: MIT

# The Debian package, made by `cpack -G DEB` in a build folder (scripts/package.sh
# does it from the release build): everything the install rules put under /usr.
# The home page and the maintainer are the cache variables of desktop/.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME norbex)
set(CPACK_PACKAGE_VENDOR "The Norbex developers")
set(CPACK_PACKAGE_CONTACT "${NORBEX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "biorhythm and sexagenary calendar of a month")
# CPack puts the summary first and turns the empty line into a paragraph break.
# In the control file each line gains a leading space; lintian then allows 80
# characters, and a terminal gives a Japanese character two columns, so an English
# line holds at most 79 characters and a Japanese one 39.
set(CPACK_PACKAGE_DESCRIPTION
"Given a birth date and a month, Norbex draws one chart of that month: the
physical, emotional and intellectual biorhythm curves of 23, 28 and 33 days
with their critical days, and under each day its weekday, stem and branch, and
the person's tenchusatsu days. Months count from their setsuiri days on
computed solar terms, and national holidays are shown. Dates can be typed in
the Reiwa, Heisei, Showa, Taisho and Meiji eras. It prints the chart and keeps
up to eight birth dates.

生年月日と調べる月から、その月のバイオリズム（身体・感情・知性）と
要注意日、日ごとの曜日・十干・十二支、天中殺の日を一枚の表に描き、
印刷します。干支の月は節入りから数え、国民の祝日も示します。")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${NORBEX_DEBIAN_REVISION})
# The machine's own architecture, as Debian names it.
find_program(DPKG dpkg)
if(DPKG)
  execute_process(COMMAND ${DPKG} --print-architecture
                  OUTPUT_VARIABLE CPACK_DEBIAN_PACKAGE_ARCHITECTURE
                  OUTPUT_STRIP_TRAILING_WHITESPACE
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${NORBEX_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What dpkg-shlibdeps cannot see: the font the window asks for and the file Qt's
# Japanese buttons come from, both loaded by name at run time. The X11 platform
# plugin needs nothing here: Debian 12 ships it in libqt6gui6, which the libraries
# already bring in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_NORBEX_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/StripPackage.cmake)
include(CPack)
