// SPDX-License-Identifier: MIT

#pragma once

// The month chart: its figures, their drawing and a day's words.

#include "ChartDrawing.h"
#include "ChartMonth.h"
#include "DayWords.h"
