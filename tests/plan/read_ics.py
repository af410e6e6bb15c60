#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The exported files as Debian's python3-icalendar reads them: the same events as
the core computed, titled with the name, their alarms on the kinds that warn, lines of at most 75 octets, and the same UIDs for
the same events in a second, overlapping export.

Usage: read_ics.py PLAN_ICS FOLDER"""

import datetime
import os
import subprocess
import sys
import unittest

import icalendar

PLAN_ICS, FOLDER = sys.argv[1], sys.argv[2]
del sys.argv[1:3]


def expected(name):
    with open(os.path.join(FOLDER, name + ".tsv"), encoding="utf-8") as f:
        return [line.rstrip("\n").split("\t") for line in f]


def raw(name):
    with open(os.path.join(FOLDER, name + ".ics"), "rb") as f:
        return f.read()


def day(text):
    return datetime.date(int(text[:4]), int(text[4:6]), int(text[6:]))


class Export(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        os.makedirs(FOLDER, exist_ok=True)
        subprocess.run([PLAN_ICS, FOLDER], check=True)

    def test_holds_the_events_and_alarms(self):
        jst = datetime.timezone(datetime.timedelta(hours=9))
        for name, alarm_time in (("year", datetime.time(8, 30)), ("later", datetime.time(7))):
            calendar = icalendar.Calendar.from_ical(raw(name))
            self.assertEqual(str(calendar["VERSION"]), "2.0")
            self.assertTrue(str(calendar["PRODID"]).startswith("-//Norbex//"))
            self.assertEqual(str(calendar["X-WR-CALNAME"]), "寿限無寿限無五劫の擦り切れさんのバイオリズムと天中殺")
            events = calendar.walk("VEVENT")
            want = expected(name)
            self.assertEqual(len(events), len(want))
            self.assertGreater(len(events), 50)
            kinds = set()
            for event, (uid, first, end, summary, description) in zip(events, want):
                self.assertEqual(str(event["UID"]), uid)
                self.assertEqual(event.decoded("DTSTART"), day(first))
                self.assertEqual(event.decoded("DTEND"), day(end))
                self.assertIsInstance(event.decoded("DTSTART"), datetime.date)
                self.assertNotIsInstance(event.decoded("DTSTART"), datetime.datetime)
                self.assertEqual(str(event["SUMMARY"]), summary)
                self.assertEqual(str(event.get("DESCRIPTION", "")), description)
                self.assertEqual(event.decoded("DTSTAMP"),
                                 datetime.datetime(2026, 12, 16, 15, 9, tzinfo=datetime.timezone.utc))
                self.assertTrue(summary.startswith("寿限無寿限無五劫の擦り切れ "), summary)
                kind = uid.split("-", 1)[1].rsplit("-", 1)[0]
                kinds.add(kind)
                alarms = event.walk("VALARM")
                if kind not in ("critical", "tenchusatsu", "tenchusatsu-month", "tenchusatsu-year"):
                    self.assertEqual(alarms, [], uid)
                    continue
                self.assertEqual(len(alarms), 1)
                self.assertEqual(str(alarms[0]["ACTION"]), "DISPLAY")
                self.assertEqual(str(alarms[0]["DESCRIPTION"]), summary)
                # An absolute moment: the time on the event's first day in Japan.
                self.assertEqual(alarms[0].decoded("TRIGGER"),
                                 datetime.datetime.combine(day(first), alarm_time, jst))
            self.assertEqual(kinds, {"critical", "tenchusatsu", "tenchusatsu-month", "tenchusatsu-year",
                                     "tenshanichi", "ichiryumanbaibi", "taian"})

    def test_lines_are_crlf_and_at_most_75_octets(self):
        for name in ("year", "later"):
            data = raw(name)
            data.decode("utf-8")
            self.assertTrue(data.endswith(b"\r\n"))
            lines = data.split(b"\r\n")[:-1]
            self.assertFalse(any(b"\n" in line or b"\r" in line for line in lines))
            self.assertLessEqual(max(len(line) for line in lines), 75)
            folded = [line for line in lines if line.startswith(b" ")]
            self.assertTrue(folded, "no line was long enough to fold")
            for line in lines:
                line.decode("utf-8")  # each piece whole: no character cut by a fold

    def test_a_second_export_names_the_same_events_alike(self):
        year = {(row[0]): row for row in expected("year")}
        later = expected("later")
        shared = [row for row in later if row[0] in year]
        self.assertGreater(len(shared), 20)
        for uid, first, end, summary, _ in shared:
            self.assertEqual(year[uid][3], summary)
            if day(first) > datetime.date(2028, 9, 1):
                self.assertEqual(year[uid][1:3], [first, end], uid)
        # Every event of the overlap is there under its UID, including those cut at
        # 1 July, which keep the UID of their whole period.
        for uid, first, end, summary, _ in later:
            if day(first) <= datetime.date(2028, 12, 31) and day(first) > datetime.date(2028, 9, 1):
                self.assertIn(uid, year)
        cut = {row[0].split("-", 1)[1].rsplit("-", 1)[0] for row in later
               if row[1] == "20280901" and row[0] in year}
        self.assertTrue({"tenchusatsu-month", "tenchusatsu-year"} <= cut, cut)


if __name__ == "__main__":
    unittest.main()
