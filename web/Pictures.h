// SPDX-License-Identifier: MIT

#pragma once

// The page's pictures: the model's drawings played by the core's Raster into pixels
// in the module's memory, which the page's script puts on its canvases as they are.
// No drawing leaves the module; the script only lends each text's glyphs, drawn by
// the browser at the raster's text size, and gets the pixels back.

#include "ProgramModel.h"
#include "Raster.h"

#include <string_view>

// The picture called name, played anew from the model: "chart" (the picture before
// its note), "note" (the picture with its note), "year" (the last year view's page)
// on a screen at ratio (stepped as every face steps it), "chart" and "note" on a
// picture of width by height device pixels (the chart's size at the ratio when
// either is not above 0); "print" (the printed page of the chart shown) and
// "printYear" (the year's page) at the page's print scale, whatever the ratio.
// None for another name. The raster lasts until the next play of its picture.
Raster* PlayPicture(const ProgramModel& model, std::string_view name, int width, int height, double ratio);

// The raster of the picture name was last played into; "note" and "chart" are one
// picture. None before it was played.
const Raster* PlayedPicture(std::string_view name);
