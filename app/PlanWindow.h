// SPDX-License-Identifier: MIT

#pragma once

// The window's planning commands over the chart shown: the person's events as an
// .ics file, and the year of the examined month in a window of its own that prints
// on one landscape page.

#include "Form.h"
#include "Platform.h"

#include <QWidget>

// Asks platform for the range, the options and the file, prefilled from the examined
// month, 12 months, no almanac days and no alarm, and "<name or birth date>.ics";
// writes the file whole. A file that cannot be written is shown in the error box.
void ExportCalendar(Platform& platform, const ChartAnswer& shown);

// The year view (object name YearView) of the examined month's year for the person
// of shown, a window owned by parent and deleted on close; its button YearPrint
// prints the page through platform's print dialog.
QWidget* ShowYearView(QWidget* parent, Platform& platform, const ChartAnswer& shown);
