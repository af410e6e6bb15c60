// SPDX-License-Identifier: MIT

#pragma once

// The national holidays of 2026 as the Cabinet Office lists them: 3 May is a Sunday,
// so 6 May is 休日; 22 September lies between 敬老の日 and 秋分の日; 春分 falls at about
// 23:46 JST on 20 March.

#include <array>
#include <string_view>

struct ListedHoliday {
  int month;
  int day;
  std::string_view name;
};

inline constexpr std::array<ListedHoliday, 18> Holidays2026 = {{
    {1, 1, "元日"},      {1, 12, "成人の日"},   {2, 11, "建国記念の日"}, {2, 23, "天皇誕生日"},
    {3, 20, "春分の日"}, {4, 29, "昭和の日"},   {5, 3, "憲法記念日"},    {5, 4, "みどりの日"},
    {5, 5, "こどもの日"}, {5, 6, "休日"},       {7, 20, "海の日"},       {8, 11, "山の日"},
    {9, 21, "敬老の日"}, {9, 22, "休日"},       {9, 23, "秋分の日"},     {10, 12, "スポーツの日"},
    {11, 3, "文化の日"}, {11, 23, "勤労感謝の日"},
}};
