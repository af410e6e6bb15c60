# SPDX-License-Identifier: MIT

# Writes DIR/sw.js from TEMPLATE: @FILES@ becomes the list of FILES to cache and
# @VERSION@ a digest of their contents and of TEMPLATE's, so that a change to any
# file of the page, the worker's own code included, names a new cache.
file(SHA256 "${TEMPLATE}" digest)
set(contents "sw.js ${digest}\n")
set(list "")
foreach(file IN LISTS FILES)
  file(SHA256 "${DIR}/${file}" digest)
  string(APPEND contents "${file} ${digest}\n")
  string(APPEND list "  './${file}',\n")
endforeach()
string(SHA256 VERSION "${contents}")
string(SUBSTRING "${VERSION}" 0 16 VERSION)
set(FILES "${list}")
configure_file("${TEMPLATE}" "${DIR}/sw.js" @ONLY)
