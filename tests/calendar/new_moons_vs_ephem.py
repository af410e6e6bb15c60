#!/usr/bin/env python3
# SPDX-License-Identifier: MIT

"""Every new moon of 1900..2100 the calendar solves, against PyEphem's (Moshier's
lunar theory, independent of the one in calendar/Moon.cpp), compared in TT: each
side's UT becomes TT with its own ΔT, since forecasts of ΔT part after 2020."""

import subprocess
import sys

import ephem

LIMIT_SECONDS = 90
DUBLIN_EPOCH = 2415020.0  # JD of ephem's day 0


def main(probe):
    lines = subprocess.run([probe], check=True, capture_output=True, text=True).stdout.split()
    moons = [(int(k), float(jde)) for k, jde in zip(lines[0::2], lines[1::2])]
    # 201 years hold some 2486 lunations; the probe must give all, in order.
    if len(moons) < 2480 or any(b[0] != a[0] + 1 for a, b in zip(moons, moons[1:])):
        print(f"the probe gave {len(moons)} lunations, not 1900..2100 in order")
        return 1
    worst = (0.0, None)
    failures = 0
    for k, jde in moons:
        found = ephem.next_new_moon(ephem.Date(jde - DUBLIN_EPOCH - 2))
        tt = float(found) + DUBLIN_EPOCH + ephem.delta_t(found) / 86400
        error = (jde - tt) * 86400
        if abs(error) > abs(worst[0]):
            worst = (error, k)
        if abs(error) > LIMIT_SECONDS:
            failures += 1
            print(f"lunation {k}: JDE {jde:.6f}, ephem {tt:.6f}, {error:+.1f} s")
    first_year = ephem.Date(moons[0][1] - DUBLIN_EPOCH).tuple()[0]
    last_year = ephem.Date(moons[-1][1] - DUBLIN_EPOCH).tuple()[0]
    print(f"{len(moons)} new moons {first_year}..{last_year}; largest difference "
          f"{worst[0]:+.1f} s (lunation {worst[1]})")
    if first_year != 1900 or last_year != 2100:
        print("the lunations do not span 1900..2100")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
