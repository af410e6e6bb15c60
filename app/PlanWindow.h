// SPDX-License-Identifier: MIT

#pragma once

// The window's planning answers: the calendar file saved where the user says, and
// the year in a window of its own that prints on one landscape page.

#include "Drawing.h"
#include "Platform.h"
#include "ProgramModel.h"

#include <QWidget>

// Asks platform where to save file, offering its name, and writes it whole. A file
// that cannot be written is shown in the error box.
void SaveCalendar(Platform& platform, const SavedFile& file);

// The year view (object name YearView) of answer's year: its caption and drawing, a
// window owned by parent and deleted on close; its button YearPrint prints printPage
// (the page at the print scale) through platform's print dialog.
QWidget* ShowYearView(QWidget* parent, Platform& platform, const Answer& answer, Drawing printPage);
