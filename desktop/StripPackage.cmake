# SPDX-License-Identifier: MIT

# Run by CPack on the staged files, before it packs them: takes out of the
# executable the sections that Debian's dh_strip takes out of every package (the
# compiler's identification in .comment, and .note), which CPack's own strip leaves.
set(executable ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/usr/bin/norbex)
if(NOT EXISTS ${executable})
  message(FATAL_ERROR "StripPackage.cmake: no ${executable} to strip")
endif()
execute_process(COMMAND ${CPACK_NORBEX_STRIP} --remove-section=.comment --remove-section=.note
                        ${executable}
                COMMAND_ERROR_IS_FATAL ANY)
