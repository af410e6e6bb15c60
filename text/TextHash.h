// SPDX-License-Identifier: MIT

#pragma once

// The hash of a map keyed by texts and looked up by std::string_view without making a
// string: std::unordered_map<std::string, Value, TextHash, std::equal_to<>>.

#include <cstddef>
#include <functional>
#include <string_view>

struct TextHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};
