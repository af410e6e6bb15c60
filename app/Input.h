#pragma once

// The number fields as text: the check that they hold nothing but digits, and the
// one conversion of a field to an integer.

#include "MessageText.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>

// The message box of a field with a character that is not a digit.
inline constexpr const char* InputErrorMessage = "正しく入力してください。";

// Index of the first field holding a character other than '0'..'9', or nothing when
// every field passes. An empty field passes. Any character outside ASCII fails: a
// full-width digit is not a digit here. [0, fields.size() - 1]
std::optional<std::size_t> FindBadField(std::span<const QString> fields);

// The integer written in text: an optional sign and one or more decimal digits,
// nothing else, within the 32-bit signed range. Leading zeros are allowed ("007" is
// 7). Nothing for anything else, the empty text and 2147483648 included.
std::optional<std::int32_t> StrToInt(const QString& text);

// The error box's text for a field that StrToInt refuses: "'text' は整数ではありません",
// with a long text shortened by ShortenedForMessage.
QString ConversionErrorMessage(const QString& text);
