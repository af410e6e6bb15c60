// SPDX-License-Identifier: MIT

#pragma once

// The catalogue of every text a user sees: the window's and the page's captions and
// labels, messages and notes, the chart's texts, the printed title, the About box and
// the command line. Each text has a named id; the faces and the core ask here by id
// and type no text of their own. The texts are the Japanese face's (UTF-8), listed
// in JapaneseTexts.h; another language would be a second list of the same ids.

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

enum class TextId {
#define NORBEX_TEXT(id, ...) id,
#include "JapaneseTexts.h"
#undef NORBEX_TEXT
};

// One entry of the catalogue: the id's name as written in TextId, and its text.
struct CataloguedText {
  TextId Id;
  std::string_view Name;
  std::string_view Text;
};

inline constexpr std::array JapaneseTexts = {
#define NORBEX_TEXT(id, ...) CataloguedText{TextId::id, #id, __VA_ARGS__},
#include "JapaneseTexts.h"
#undef NORBEX_TEXT
};
inline constexpr std::size_t TextCount = JapaneseTexts.size();

// The text of id as catalogued, "{0}" .. "{9}" standing where arguments go. An id
// outside TextId gives an empty text.
constexpr std::string_view Text(TextId id) {
  const auto index = static_cast<std::size_t>(id);
  return index < TextCount ? JapaneseTexts[index].Text : std::string_view();
}

// The text of id with each "{n}" replaced by arguments[n]; a "{n}" without an
// argument, and any other brace, stays as it stands. Arguments are not searched
// again, so an argument holding "{0}" stays as given.
std::string Text(TextId id, std::initializer_list<std::string_view> arguments);
