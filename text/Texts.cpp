// SPDX-License-Identifier: MIT

#include "Texts.h"

std::string Text(TextId id, std::initializer_list<std::string_view> arguments) {
  const std::string_view text = Text(id);
  std::string filled;
  filled.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A placeholder is brace, one digit, brace; i + 2 < size keeps the closing brace inside text,
    // so "{12}" or a trailing "{3" is copied as it stands.
    if (text[i] == '{' && i + 2 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9' &&
        text[i + 2] == '}') {
      const auto n = static_cast<std::size_t>(text[i + 1] - '0');  // [0, 9]
      // With only one argument, "{1}" falls through and is copied byte by byte.
      if (n < arguments.size()) {
        filled += *(arguments.begin() + n);
        // Together with the loop's ++i, this skips all three bytes of the placeholder.
        i += 2;
        continue;
      }
    }
    filled += text[i];
  }
  return filled;
}
