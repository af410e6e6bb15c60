// SPDX-License-Identifier: MIT

#pragma once

// The page's own texts, by the id of the element that shows them: labels, the names
// screen readers give the controls, and the words of its dialogs. The ids are the
// page's; the texts the catalogue's.

#include "Texts.h"

#include <array>
#include <string_view>

struct PageLabel {
  std::string_view id;
  TextId text;
};
inline constexpr std::array<PageLabel, 27> PageLabels = {{
    {"MainMenu1", TextId::MainMenuLabel},
    {"ImportLabel", TextId::ImportRegisterLabel},
    {"ExportRegister", TextId::ExportRegisterLabel},
    {"Edit1", TextId::BirthYearFieldLabel},
    {"Edit2", TextId::BirthMonthFieldLabel},
    {"Edit3", TextId::BirthDayFieldLabel},
    {"RadioGroup1", TextId::BirthEraLabel},
    {"Edit4", TextId::ExaminedYearFieldLabel},
    {"Edit5", TextId::ExaminedMonthFieldLabel},
    {"RadioGroup2", TextId::ExaminedEraLabel},
    {"ComboBox1", TextId::RegisterListLabel},
    {"Image1", TextId::ChartPictureLabel},
    {"NameTitle", TextId::NameFieldLabel},
    {"OK", TextId::OkButton},
    {"Cancel", TextId::CancelButton},
    {"Description", TextId::PageDescription},
    {"TodaySummary", TextId::TodayLegend},
    {"DayList", TextId::DayListLabel},
    {"CalendarTitle", TextId::CalendarDialogCaption},
    {"CalendarFromLabel", TextId::CalendarFromLabel},
    {"CalendarMonthsLabel", TextId::CalendarMonthsLabel},
    {"CalendarAlmanacLabel", TextId::CalendarAlmanacLabel},
    {"CalendarAlarmLabel", TextId::CalendarAlarmLabel},
    {"CalendarShare", TextId::CalendarShareButton},
    {"YearPrint", TextId::PrintMenu},
    {"YearClose", TextId::CloseButton},
    {"YearImage", TextId::YearPictureLabel},
}};
