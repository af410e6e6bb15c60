// SPDX-License-Identifier: MIT

#pragma once

// The printed chart: the page the core draws (the screen chart at PrintScale with the
// title line, DrawPrintedPage) on one page of any printer.
//
// The page is laid out in units of 1/384 inch, four times the screen's 96 pixels per
// inch, with texts 48 units high, four times the screen's 12 pixels. Those units are
// mapped onto the printer by its resolution rather than taken as its dots: taken as
// dots, the text (sized by the printer's resolution) overlapped its rows on a 600-dpi
// printer, and the chart ran off an A4 page on a 300-dpi one. Mapped, the page looks
// like the screen at every resolution.

#include "Canvas.h"
#include "Chart.h"
#include "Drawing.h"
#include "PrintedPage.h"

#include <QFont>
#include <QPageLayout>
#include <QSize>

#include <memory>

class QPrinter;

// The page's texts, in layout units.
inline constexpr int PrintFontPixelSize = ChartFontPixelSize * PrintScale;  // 48

// The page's extent from (0, 0) in layout units: the screen picture's 720 x 420 at
// PrintScale, so that every page on one paper gets the same scale, widened where
// what page draws (its texts in font at PrintFontPixelSize) reaches beyond it.
QSize PrintedPageExtent(const QFont& font, const Drawing& page);

// The page a print starts from: the core's paper and margins, where the chart and the
// year page each fill the paper.
QPageLayout PrintPageLayout();

// One print job of one page on printer: page played at PrintedPageScale, centred in
// the printable area, texts in font, lines PrintedPenWidth units wide.
// Every call also goes to mirror, when given. Throws std::runtime_error with the
// catalogue's message naming the printer or file (PrintNotStartedMessage,
// PrintNotFinishedMessage, PrintFileNotWrittenMessage) when the job cannot be started
// or completed; an error while drawing aborts the job before it escapes.
void PrintChart(QPrinter& printer, const QFont& font, const Drawing& page, Canvas* mirror = nullptr);

// A new printer with the choices made for used: its printer or file, page, copies,
// colour and duplex. Qt's printer keeps a failed write's state for every later job,
// so after a failure only a new one can print again.
std::unique_ptr<QPrinter> RenewedPrinter(const QPrinter& used);
