// SPDX-License-Identifier: MIT

#include "Calendar.h"

#include "Biorhythm.h"
#include "Sexagenary.h"

#include <climits>

static_assert(INT_MAX >= 2147483647, "int must hold every field value");

// The extremes a digit-only field can reach must stay exact in 64 bits.
static_assert(DayNumber(2147483647LL + 1988, 2147483647LL, 2147483647LL) > 0);
static_assert(DayNumber(0, 0, 0) < 0);
