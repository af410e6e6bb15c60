# SPDX-License-Identifier: MIT

# Writes DIR/sw.js from TEMPLATE: @FILES@ becomes the list of FILES to cache and
# @VERSION@ a digest of their contents.
set(list "")
set(contents "")
foreach(file IN LISTS FILES)
  file(SHA256 "${DIR}/${file}" digest)
  string(APPEND contents "${file} ${digest}\n")
  string(APPEND list "  './${file}',\n")
endforeach()
string(SHA256 VERSION "${contents}")
string(SUBSTRING "${VERSION}" 0 16 VERSION)
set(FILES "${list}")
configure_file("${TEMPLATE}" "${DIR}/sw.js" @ONLY)
