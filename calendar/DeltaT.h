// SPDX-License-Identifier: MIT

#pragma once

// ΔT = TT − UT1 in seconds at the decimal Gregorian year `year` (2000.0 is 1 January
// 2000). Observed values every second year from 1900 to 2026, linearly interpolated
// (within 0.12 s of the daily values); before 1900 the polynomials of Espenak and
// Meeus; after 2026 the 2026 value plus 32 s·((year − 2026)/100)², the long-term
// acceleration of Morrison and Stephenson's parabola, starting level (87 s in 2100).
// NaN for NaN.
double DeltaT(double year);
