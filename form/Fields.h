// SPDX-License-Identifier: MIT

#pragma once

// The number fields as text: the check that they hold nothing but digits, the one
// conversion of a field to an integer, and the ranges of a month and a day.

#include "RegisterMessages.h"
#include "Texts.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The first field of fields holding a character other than '0'..'9'. fromInputMethod
// is true when that character is outside ASCII (a full-width digit, say): the
// user typed through the input method. An empty field passes.
struct BadField {
  std::size_t index = 0;  // [0, fields.size() - 1]
  bool fromInputMethod = false;
};
std::optional<BadField> FindBadField(std::span<const std::string> fields);

// The outcome of converting a field's text to a number.
enum class Conversion { Ok, NotInteger, TooLarge };
struct FieldNumber {
  Conversion status = Conversion::Ok;
  std::int32_t value = 0;  // meaningful for Ok only
};

// The integer written in text: an optional sign and one or more decimal digits,
// nothing else, within the 32-bit signed range. Leading zeros are allowed ("007" is
// 7). TooLarge for digits beyond the range, however many; NotInteger for anything
// else, the empty text included.
FieldNumber StrToInt(std::string_view text);

// The error box's text for a field that StrToInt refuses, naming the field by field's
// text (BirthYearFieldLabel, ...): NotIntegerMessage, or for a number beyond the range
// TooLargeMessage with the largest number. The text is not quoted: the field shows it.
std::string ConversionErrorMessage(TextId field, Conversion status);

// The message box and note of a month outside 1 to 12 (MonthRangeMessage), naming its
// field by field's text (BirthDateLabel or ExaminedMonthLabel).
std::string MonthRangeMessage(TextId field);
// The message box and note of a birth day outside its month, naming the month's last
// day (DayRangeMessage). lastDay in [28, 31].
std::string DayRangeMessage(int lastDay);
// The message box and note of a Gregorian year outside [FirstChartYear, LastChartYear],
// naming its field's date as MonthRangeMessage does.
std::string YearRangeMessage(TextId field);
