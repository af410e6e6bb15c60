// SPDX-License-Identifier: MIT

#pragma once

// The year's page (DrawYearPage) as a PDF: one landscape A4 page through Qt's PDF
// writer, the same page a printer gets.

#include "Calendar.h"

#include <cstdint>
#include <optional>
#include <string>

// The PDF's bytes, or nothing when Qt could not write it. Without a running
// application it starts one on the offscreen platform for the drawing and ends it
// again, so the command line needs no display.
std::optional<std::string> YearPdf(std::int64_t year, const CivilDate& birth, const std::string& name);
