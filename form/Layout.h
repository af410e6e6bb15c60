// SPDX-License-Identifier: MIT

#pragma once

// The window's controls: names, captions and places, in the order they are made.
// Every face builds its controls from here, so the desktop window, the bare window it
// is measured against and the page agree on names and texts; the texts are the
// catalogue's (Texts.h).

#include "Calendar.h"
#include "Chart.h"
#include "Texts.h"

#include <array>
#include <string_view>

enum class ControlKind { Image, Edit, Label, Button, RadioGroup, ComboBox };

// A control at a fixed place of the client area, in pixels; no layout moves it.
struct ControlPlace {
  std::string_view name;
  ControlKind kind;
  std::string_view caption;  // UTF-8; "&" marks the access key
  int left;
  int top;
  int width;
  int height;
};

inline constexpr std::array<ControlPlace, 19> WindowControls = {{
    {"Image1", ControlKind::Image, "", 24, 72, ChartPictureWidth, ChartPictureHeight},
    {"Edit1", ControlKind::Edit, "", 80, 40, 41, 20},
    {"Edit2", ControlKind::Edit, "", 144, 40, 25, 20},
    {"Edit3", ControlKind::Edit, "", 192, 40, 25, 20},
    // Six eras: the birth-date group reaches up to just left of Button1.
    {"RadioGroup1", ControlKind::RadioGroup, "", 24, 0, 280, 33},
    {"Button1", ControlKind::Button, Text(TextId::DisplayButton), 312, 0, 57, 33},
    {"Edit4", ControlKind::Edit, "", 496, 40, 41, 20},
    {"Edit5", ControlKind::Edit, "", 560, 40, 25, 20},
    {"RadioGroup2", ControlKind::RadioGroup, "", 440, 0, 289, 33},
    {"Button2", ControlKind::Button, Text(TextId::PreviousMonthButton), 616, 40, 49, 25},
    {"Button3", ControlKind::Button, Text(TextId::NextMonthButton), 680, 40, 49, 25},
    {"Label1", ControlKind::Label, Text(TextId::BirthDateLabel), 24, 40, 48, 12},
    {"Label2", ControlKind::Label, Text(TextId::YearUnitLabel), 128, 40, 12, 12},
    {"Label3", ControlKind::Label, Text(TextId::MonthUnitLabel), 176, 40, 12, 12},
    {"Label4", ControlKind::Label, Text(TextId::DayUnitLabel), 232, 40, 12, 12},
    {"Label5", ControlKind::Label, Text(TextId::ExaminedMonthLabel), 440, 40, 46, 12},
    {"Label6", ControlKind::Label, Text(TextId::YearUnitLabel), 544, 40, 12, 12},
    {"Label7", ControlKind::Label, Text(TextId::MonthUnitLabel), 592, 40, 12, 12},
    {"ComboBox1", ControlKind::ComboBox, "", 280, 40, 129, 20},
}};

// The menu bar's commands, left to right.
struct MenuItem {
  std::string_view name;
  std::string_view caption;
};
inline constexpr std::array<MenuItem, 4> MenuCommands = {{
    {"Close1", Text(TextId::CloseMenu)},
    {"Print1", Text(TextId::PrintMenu)},
    {"R1", Text(TextId::RegisterMenu)},
    {"Today1", Text(TextId::ThisMonthMenu)},
}};

// The window's font, also the chart's: ＭＳ Ｐゴシック, where it is missing its Latin
// name, the IPA P Gothic fonts, then any Japanese Gothic, at a 12-pixel character
// height. fontconfig maps none of these names onto another, so the families go as a
// list.
inline constexpr std::array<std::string_view, 5> FontFamilies = {
    "ＭＳ Ｐゴシック", "MS PGothic", "IPAPGothic", "IPAexGothic", "Noto Sans CJK JP"};
inline constexpr int FontPixelSize = ChartFontPixelSize;

// The Help menu after the commands, with the About box's item.
inline constexpr std::string_view HelpMenuCaption = Text(TextId::HelpMenu);
inline constexpr std::string_view AboutItemCaption = Text(TextId::AboutMenuItem);

// The window's caption, its place on the screen and its client area below the menu
// bar: Image1 ends at 745, 489.
inline constexpr std::string_view WindowCaption = Text(TextId::ProgramName);
inline constexpr int WindowLeft = 16;
inline constexpr int WindowTop = 24;
inline constexpr int ClientWidth = 746;
inline constexpr int ControlsHeight = 489;

// The era of each selector item, left to right: 西暦, 令和, 平成, 昭和, 大正, 明治, newest
// era first, as Japanese forms list them; an item's index is not its era code.
inline constexpr std::array<EraCode, EraCount> EraSelectorItems = {Seireki, Reiwa,  Heisei,
                                                                   Showa,   Taisho, Meiji};

// The item showing an era, -1 for a code no item shows. [-1, EraCount - 1]
constexpr int ItemOfEra(EraCode era) {
  for (int i = 0; i < EraCount; ++i) {
    if (EraSelectorItems[static_cast<std::size_t>(i)] == era) return i;
  }
  return -1;
}

// Tab order: the birth date, its era, Display, the examined month, its era, the two
// steps, the register list, then the chart's days.
inline constexpr std::array<std::string_view, 12> TabOrder = {
    "Edit1", "Edit2", "Edit3",   "RadioGroup1", "Button1",   "Edit4",
    "Edit5", "RadioGroup2", "Button2", "Button3", "ComboBox1", "Image1"};
