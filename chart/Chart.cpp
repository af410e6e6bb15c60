#include "Chart.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <cstdio>
#include <cstring>
#include <cmath>
#include <string>
#include <string_view>

#include "Biorhythm.h"
#include "Holidays.h"
#include "SolarTerms.h"

static_assert(sizeof(int) >= 4);

namespace {

// Every number a field can hold (0 .. 2^31 - 1) lies inside this bound, and the
// calendar is exact within it, so clamping changes no real chart and keeps any
// other value from overflowing.
constexpr std::int64_t CalendarBound = std::int64_t{1} << 32;

std::int64_t WithinCalendar(std::int64_t value) {
  return std::clamp(value, -CalendarBound, CalendarBound);
}

// Coordinates stay far inside int for these: 760 x 420 units at most, times 100.
constexpr int MinScale = 1;
constexpr int MaxScale = 100;

constexpr int ColumnWidth = 20;
constexpr int ChartHeight = 260;
constexpr int BaselineY = 130;
constexpr int CurveOffset = 10;  // curve point within a column
constexpr int TextOffset = 5;    // texts within a column

// The drawing data of each cycle of BiorhythmCycles, in the same order.
struct CycleLook {
  Color Colour;
  int LegendY;
  int CircleTop;
  int CircleBottom;
};
constexpr std::array<CycleLook, 3> CycleLooks = {{
    {clBlue, 365, 230, 250},
    {clRed, 380, 235, 255},
    {clGreen, 395, 240, 260},
}};
static_assert(CycleLooks.size() == BiorhythmCycles.size());

struct ZoneArrow {
  std::string_view Label;
  int Y;  // the arrow; the label stands 5 above it
};
constexpr std::array<ZoneArrow, 4> ZoneArrows = {{
    {"(+)安定期", 55},
    {"不安定期", 130},
    {"(-)安定期", 205},
    {"要注意日", 245},
}};

constexpr int DayNumberRowY = 265;
constexpr int WeekdayRowY = 280;
constexpr int StemRowY = 300;
constexpr int BranchRowY = 315;
constexpr std::array<std::string_view, 3> TenchusatsuMarks = {"天", "中", "殺"};
constexpr std::array<int, 3> TenchusatsuRowsY = {330, 345, 360};

constexpr std::string_view MonthNoteStart = "今月は、月運天中殺です。";
constexpr std::string_view YearNoteStart = "今年は、年運天中殺です。";
// Where the solar terms are not computed, the notes say how the period is counted.
constexpr std::string_view MonthNoteRule = "（正しくは、上旬節入りから、翌月上旬節入りの前日まで）";
constexpr std::string_view YearNoteRule = "（正しくは、2月立春から、翌年2月節分まで）";

// The band between the chart area's bottom edge and the day numbers: a red bar under
// the days of void months, and a dot on the examined month's 節入り day.
constexpr int BandTop = 260;
constexpr int BandBottom = 264;
constexpr int SetsuDotTop = 259;
constexpr int SetsuDotSize = 6;
// The 節入り, with the same dot, in the free corner right of the day rows and below
// the zone arrows, which every month length leaves free.
constexpr int SetsuLabelDotX = 626;
constexpr int SetsuLabelX = 634;
constexpr int SetsuLabelNameY = 265;
constexpr int SetsuLabelTimeY = 280;
constexpr std::string_view YearLineStart = "今年は、";
constexpr std::string_view YearLineEnd = "です。";

constexpr int SundayIndex = 0;
constexpr int SaturdayIndex = 6;

// Multiplies every screen coordinate by the scale, so one routine draws the screen
// and the page.
class ScaledCanvas {
 public:
  ScaledCanvas(Canvas& canvas, int scale) : m_canvas(canvas), m_scale(scale) {}

  void Pen(Color color) { m_canvas.SetPenColor(color); }
  void Brush(Color color) { m_canvas.SetBrushColor(color); }
  void Font(Color color) { m_canvas.SetFontColor(color); }
  void Rectangle(int x1, int y1, int x2, int y2) {
    m_canvas.Rectangle(x1 * m_scale, y1 * m_scale, x2 * m_scale, y2 * m_scale);
  }
  void Ellipse(int x1, int y1, int x2, int y2) {
    m_canvas.Ellipse(x1 * m_scale, y1 * m_scale, x2 * m_scale, y2 * m_scale);
  }
  void MoveTo(int x, int y) { m_canvas.MoveTo(x * m_scale, y * m_scale); }
  void LineTo(int x, int y) { m_canvas.LineTo(x * m_scale, y * m_scale); }
  void Text(int x, int y, std::string_view text) {
    m_canvas.TextOut(x * m_scale, y * m_scale, text);
  }

 private:
  Canvas& m_canvas;
  int m_scale;
};

// The chart area with a yellow stripe on every even day.
void DrawChartArea(ScaledCanvas& c, int n) {
  c.Rectangle(0, 0, ColumnWidth * n, ChartHeight);
  c.Brush(clYellow);
  for (int j = 1; j < n; j += 2) {
    c.Rectangle(ColumnWidth * j, 0, ColumnWidth * j + ColumnWidth, ChartHeight);
  }
  c.Brush(clWhite);
}

// The legend: a text and a sample line per cycle, in the cycle's colour.
void DrawLegend(ScaledCanvas& c) {
  for (std::size_t i = 0; i < BiorhythmCycles.size(); ++i) {
    const CycleLook& look = CycleLooks[i];
    c.Font(look.Colour);
    c.Text(670, look.LegendY - 5, BiorhythmCycles[i].Legend);
    c.Pen(look.Colour);
    c.MoveTo(630, look.LegendY);
    c.LineTo(665, look.LegendY);
  }
  c.Pen(clBlack);
  c.Font(clBlack);
}

// The zone labels right of the chart, each with an arrow pointing back at it.
void DrawZoneArrows(ScaledCanvas& c, int n) {
  const int tipX = ColumnWidth * n + 5;
  for (const ZoneArrow& arrow : ZoneArrows) {
    const int y = arrow.Y;
    c.Text(660, y - 5, arrow.Label);
    c.MoveTo(tipX, y);
    c.LineTo(655, y);
    c.MoveTo(tipX + 5, y - 5);
    c.LineTo(tipX, y);
    c.LineTo(tipX + 5, y + 5);
  }
}

// The baseline, the curves' value 0.
void DrawBaseline(ScaledCanvas& c, int n) {
  c.MoveTo(0, BaselineY);
  c.LineTo(ColumnWidth * n, BaselineY);
}

// The curves, their letters (black: the font is not changed here) and the
// critical-day circles. Day 1 only starts a curve and never gets a circle.
void DrawCurves(ScaledCanvas& c, int n, std::int64_t elapsedDays) {
  for (std::size_t i = 0; i < BiorhythmCycles.size(); ++i) {
    const BiorhythmCycle& cycle = BiorhythmCycles[i];
    const CycleLook& look = CycleLooks[i];
    int phase = StartPhase(elapsedDays, cycle.Period);  // [0, Period - 1]
    int v = BiorhythmValue(phase, cycle.Period);        // [-79, 79]
    c.Pen(look.Colour);
    c.Text(2, BaselineY - 5 - v, cycle.Letter);
    c.MoveTo(CurveOffset, BaselineY - v);
    c.Brush(look.Colour);
    for (int j = 1; j < n; ++j) {
      phase = NextPhase(phase, cycle.Period);
      v = BiorhythmValue(phase, cycle.Period);
      const int left = ColumnWidth * j;
      c.LineTo(left + CurveOffset, BaselineY - v);
      switch (CriticalMarkAt(phase, cycle)) {
        case CriticalMark::OnDay:
          c.Ellipse(left, look.CircleTop, left + ColumnWidth, look.CircleBottom);
          break;
        case CriticalMark::HalfDayLater:
          c.Ellipse(left + ColumnWidth / 2, look.CircleTop, left + ColumnWidth * 3 / 2,
                    look.CircleBottom);
          break;
        case CriticalMark::NoMark:
          break;
      }
    }
    c.Brush(clWhite);
  }
  c.Pen(clBlack);
}

// The day rows: number, weekday, stem and branch under each day, and 天中殺 on its void days.
// The indices come from the calendar's floor remainders, so they stay inside the
// tables also for the negative day numbers of the year 0.
void DrawDayRows(ScaledCanvas& c, int n, const std::array<ChartDay, 31>& days) {
  for (int j = 0; j < n; ++j) {
    const ChartDay& day = days[static_cast<std::size_t>(j)];
    const int x = ColumnWidth * j + TextOffset;
    // A holiday is red like a Sunday, also on a Saturday.
    if (day.Weekday == SundayIndex || !day.Holiday.empty()) {
      c.Font(clRed);
    } else if (day.Weekday == SaturdayIndex) {
      c.Font(clBlue);
    }
    std::array<char, 4> digits{};  // day 1 .. 31
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), j + 1);
    c.Text(x, DayNumberRowY, std::string_view(digits.data(), static_cast<std::size_t>(written.ptr - digits.data())));
    c.Text(x, WeekdayRowY, WeekdayNames[static_cast<std::size_t>(day.Weekday)]);
    c.Font(clBlack);
    c.Text(x, StemRowY, StemNames[static_cast<std::size_t>(day.Stem)]);
    c.Text(x, BranchRowY, BranchNames[static_cast<std::size_t>(day.Branch)]);
    if (day.VoidDay) {
      c.Font(clRed);
      for (std::size_t k = 0; k < TenchusatsuMarks.size(); ++k) {
        c.Text(x, TenchusatsuRowsY[k], TenchusatsuMarks[k]);
      }
      c.Font(clBlack);
    }
  }
}

// "12月7日", with "翌年" or "前年" before it when the day lies in the year after or
// before the examined one, and the year itself further away.
std::string MonthAndDay(std::int64_t dayNumber, std::int64_t examinedYear) {
  const CivilDate date = CivilFromDayNumber(dayNumber);
  std::string text;
  if (date.Year == examinedYear + 1) {
    text = "翌年";
  } else if (date.Year == examinedYear - 1) {
    text = "前年";
  } else if (date.Year != examinedYear) {
    text = std::to_string(date.Year) + "年";
  }
  return text + std::to_string(date.Month) + "月" + std::to_string(date.Day) + "日";
}

std::string_view TermName(int term) {
  return SolarTermNames[static_cast<std::size_t>(FloorMod(term, SolarTermCount))];
}

// "（正しくは、12月7日の大雪から、翌年2月3日まで）"; the year's ends are 立春 and 節分.
std::string ExactPeriod(const VoidPeriod& period, std::int64_t examinedYear, bool year) {
  std::string text = "（正しくは、" + MonthAndDay(period.FirstDay, examinedYear) + "の";
  text += TermName(period.FirstTerm);
  text += "から、" + MonthAndDay(period.LastDay, examinedYear);
  text += year ? "の節分まで）" : "まで）";
  return text;
}

// The notes: the red month and year notes when they hold, with the exact periods
// where they are known, or the notes of a month or January that still lies in the
// void period before it; then the black year line.
void DrawNotes(ScaledCanvas& c, const ChartMonth& month) {
  c.Font(clRed);
  if (IsTenchusatsuMonth(month.ExaminedMonth, month.Pair)) {
    std::string note(MonthNoteStart);
    note += month.VoidMonths ? ExactPeriod(*month.VoidMonths, month.ExaminedYear, false)
                             : std::string(MonthNoteRule);
    c.Text(160, 395, note);
  } else if (month.VoidMonthsEnding) {
    // "10月7日までは、月運天中殺です。（10月8日の寒露まで）"
    const VoidPeriod& period = *month.VoidMonthsEnding;
    std::string note = MonthAndDay(period.LastDay, month.ExaminedYear) + "までは、月運天中殺です。（" +
                       MonthAndDay(period.LastDay + 1, month.ExaminedYear) + "の";
    note += TermName(period.NextTerm);
    note += "まで）";
    c.Text(160, 395, note);
  }
  if (IsTenchusatsuYear(month.ExaminedYear, month.Pair)) {
    std::string note(YearNoteStart);
    note += month.VoidYear ? ExactPeriod(*month.VoidYear, month.ExaminedYear, true) : std::string(YearNoteRule);
    c.Text(160, 380, note);
  } else if (month.VoidYearEnding) {
    // "2月3日の節分までは、年運天中殺です。"
    c.Text(160, 380, MonthAndDay(month.VoidYearEnding->LastDay, month.ExaminedYear) + "の節分までは、年運天中殺です。");
  }
  c.Font(clBlack);

  const std::string_view stem =
      StemNames[static_cast<std::size_t>(YearStemIndex(month.ExaminedYear))];
  const std::string_view branch =
      BranchNames[static_cast<std::size_t>(YearBranchIndex(month.ExaminedYear))];
  // Assembled on the stack: DrawChart runs on every command.
  std::array<char, 64> line{};
  std::size_t length = 0;
  for (const std::string_view part : {YearLineStart, stem, branch, YearLineEnd}) {
    const std::size_t take = std::min(part.size(), line.size() - length);
    std::memcpy(line.data() + length, part.data(), take);
    length += take;
  }
  c.Text(10, 380, std::string_view(line.data(), length));
}

// "11:52": the moment to the nearest minute, as almanacs give it; a moment in the last
// half minute of a day stays on its day.
std::string HoursAndMinutes(double second) {
  const int minutes = std::clamp(static_cast<int>(std::lround(second / 60)), 0, 24 * 60 - 1);
  std::array<char, 8> text{};
  std::snprintf(text.data(), text.size(), "%d:%02d", minutes / 60, minutes % 60);
  return text.data();
}

// The marks of the sexagenary months: a red bar in the band under each run of days in
// a void month, and a dot on the 節入り day with its name and time beside the chart.
void DrawSexagenaryMarks(ScaledCanvas& c, const ChartMonth& month, int n) {
  c.Pen(clRed);
  c.Brush(clRed);
  for (int j = 0; j < n;) {
    if (!month.Days[static_cast<std::size_t>(j)].VoidMonth) {
      ++j;
      continue;
    }
    const int first = j;
    while (j < n && month.Days[static_cast<std::size_t>(j)].VoidMonth) ++j;
    c.Rectangle(ColumnWidth * first, BandTop, ColumnWidth * j, BandBottom);
  }
  c.Pen(clBlack);
  c.Brush(clWhite);
  for (int j = 0; j < n; ++j) {
    const ChartDay& day = month.Days[static_cast<std::size_t>(j)];
    if (day.SetsuTerm < 0) continue;
    const int dotX = ColumnWidth * j + (ColumnWidth - SetsuDotSize) / 2;
    c.Brush(clBlack);
    c.Ellipse(dotX, SetsuDotTop, dotX + SetsuDotSize, SetsuDotTop + SetsuDotSize);
    c.Ellipse(SetsuLabelDotX, SetsuLabelNameY + 3, SetsuLabelDotX + SetsuDotSize,
              SetsuLabelNameY + 3 + SetsuDotSize);
    c.Brush(clWhite);
    c.Text(SetsuLabelX, SetsuLabelNameY, std::string(TermName(day.SetsuTerm)) + "の節入り");
    c.Text(SetsuLabelX, SetsuLabelTimeY,
           std::to_string(day.Date.Month) + "月" + std::to_string(day.Date.Day) + "日 " +
               HoursAndMinutes(day.SetsuSecond));
    break;  // a month holds one 節
  }
}

// Each column's day: its date, pillars, holiday, 節入り and void marks.
void FillDays(ChartMonth& month) {
  const int n = std::clamp(month.DaysInMonth, 28, 31);
  std::array<std::string_view, 31> holidays{};
  HolidayNames(month.MonthStartDayNumber, std::span(holidays).first(static_cast<std::size_t>(n)));
  // The 節入り day of the calendar month at hand, looked up once a calendar month.
  std::optional<std::int64_t> setsuDay;
  CivilDate setsuMonth{0, 0, 0};
  for (int j = 0; j < n; ++j) {
    ChartDay& day = month.Days[static_cast<std::size_t>(j)];
    day.DayNumber = month.MonthStartDayNumber + j;
    day.Date = CivilFromDayNumber(day.DayNumber);
    day.Weekday = WeekdayIndex(day.DayNumber);
    day.Stem = DayStemIndex(day.DayNumber);
    day.Branch = DayBranchIndex(day.DayNumber);
    day.Holiday = holidays[static_cast<std::size_t>(j)];
    day.VoidDay = IsTenchusatsuDay(day.Branch, month.Pair);
    if (day.Date.Year != setsuMonth.Year || day.Date.Month != setsuMonth.Month || j == 0) {
      setsuMonth = day.Date;
      setsuDay = SetsuDayOfMonth(day.Date.Year, day.Date.Month);
    }
    if (!setsuDay) continue;
    day.HasPillars = true;
    day.Month = MonthPillarOfDay(day.DayNumber, day.Date, *setsuDay);
    day.VoidMonth = IsTenchusatsuDay(day.Month.Branch, month.Pair);
    day.VoidYear = IsTenchusatsuYear(day.Month.Year, month.Pair);
    if (day.DayNumber == *setsuDay) {
      day.SetsuTerm = SetsuTermOfMonth(day.Date.Month);
      if (const auto moment = SolarTermMoment(day.Date.Year, day.SetsuTerm)) day.SetsuSecond = moment->Second;
    }
  }
}

// The period from the 節入り of calendar month `month` of `year` to the day before the
// 節入り `months` calendar months later; nothing where the solar terms are not known.
std::optional<VoidPeriod> PeriodOfSetsu(std::int64_t year, std::int64_t month, int months) {
  const auto first = SetsuDayOfMonth(year, month);
  const auto next = SetsuDayOfMonth(year, month + months);
  if (!first || !next) return std::nullopt;
  return VoidPeriod{*first, SetsuTermOfMonth(month), *next - 1, SetsuTermOfMonth(month + months)};
}

// The exact periods behind the notes of a month typed as 1 to 12.
void FillVoidPeriods(ChartMonth& month) {
  const std::int64_t y = month.ExaminedYear;
  const std::int64_t m = month.ExaminedMonth;
  if (m < 1 || m > 12) return;
  const TenchusatsuPair& pair = month.Pair;
  // The first void month's calendar month, and the month after the second.
  const std::int64_t after = pair.Month2 % 12 + 1;  // [1, 12]
  if (IsTenchusatsuMonth(m, pair)) {
    const std::int64_t first = m == pair.Month1 ? m : m - 1;  // [0, 12]: 0 is December before
    month.VoidMonths = PeriodOfSetsu(y, first, 2);
  } else if (m == after) {
    month.VoidMonthsEnding = PeriodOfSetsu(y, m - 2, 2);
  }
  constexpr std::int64_t Risshun = 2;  // February's 節
  if (IsTenchusatsuYear(y, pair)) {
    month.VoidYear = PeriodOfSetsu(y, Risshun, 12);
  } else if ((m == 1 || m == 2) && IsTenchusatsuYear(y - 1, pair)) {
    month.VoidYearEnding = PeriodOfSetsu(y - 1, Risshun, 12);
  }
}

// "丙午年 庚子月 辛未日", or the day's own pillar where the others are not known.
std::string Pillars(const ChartDay& day) {
  std::string text;
  if (day.HasPillars) {
    text += StemNames[static_cast<std::size_t>(YearStemIndex(day.Month.Year))];
    text += BranchNames[static_cast<std::size_t>(YearBranchIndex(day.Month.Year))];
    text += "年 ";
    text += StemNames[static_cast<std::size_t>(day.Month.Stem)];
    text += BranchNames[static_cast<std::size_t>(day.Month.Branch)];
    text += "月 ";
  }
  text += StemNames[static_cast<std::size_t>(day.Stem)];
  text += BranchNames[static_cast<std::size_t>(day.Branch)];
  text += "日";
  return text;
}

// A curve value with a true minus sign, as typeset text has it: "−71".
std::string SignedValue(int value) {
  return value < 0 ? "−" + std::to_string(-value) : std::to_string(value);
}

}  // namespace

ChartMonth ComputeChartMonth(const ChartDates& dates) {
  ChartMonth month;
  const std::int64_t birthYear =
      GregorianYear(dates.BirthEra, WithinCalendar(dates.BirthYear));  // |.| <= 2^32 + 1988
  month.BirthDayNumber = DayNumber(birthYear, WithinCalendar(dates.BirthMonth),
                                   WithinCalendar(dates.BirthDay));  // |.| < 2^45
  month.ExaminedYear = GregorianYear(dates.ExaminedEra, WithinCalendar(dates.ExaminedYear));
  month.ExaminedMonth = WithinCalendar(dates.ExaminedMonth);
  month.DaysInMonth = DaysInMonth(month.ExaminedYear, month.ExaminedMonth);  // [28, 31]
  month.MonthStartDayNumber = DayNumber(month.ExaminedYear, month.ExaminedMonth, 1);
  month.ElapsedDays = month.MonthStartDayNumber - month.BirthDayNumber;  // |.| < 2^46
  month.Pair =
      FindTenchusatsuPair(DayStemIndex(month.BirthDayNumber), DayBranchIndex(month.BirthDayNumber));
  FillDays(month);
  FillVoidPeriods(month);
  return month;
}

void ClearChart(Canvas& canvas) { canvas.Rectangle(0, 0, ClearedWidth, ClearedHeight); }

void DrawRefusalNote(Canvas& canvas) {
  // Black on white is what every drawing leaves, so these change nothing in use.
  canvas.SetFontColor(clBlack);
  canvas.SetBrushColor(clWhite);
  canvas.TextOut(250, 180, "正しい年月を入力してください。");
}

void DrawInputNote(Canvas& canvas, std::string_view note) { canvas.TextOut(200, 180, note); }

void DrawMonthChart(Canvas& canvas, const ChartMonth& month, int scale) {
  ScaledCanvas c(canvas, std::clamp(scale, MinScale, MaxScale));
  const int n = std::clamp(month.DaysInMonth, 28, 31);
  DrawChartArea(c, n);
  DrawLegend(c);
  DrawZoneArrows(c, n);
  DrawBaseline(c, n);
  DrawCurves(c, n, month.ElapsedDays);
  DrawDayRows(c, n, month.Days);
  DrawNotes(c, month);
  DrawSexagenaryMarks(c, month, n);
}

std::int64_t AgeInYears(const ChartMonth& month) {
  const CivilDate birth = CivilFromDayNumber(month.BirthDayNumber);
  const CivilDate first = CivilFromDayNumber(month.MonthStartDayNumber);
  const bool beforeBirthday =
      first.Month < birth.Month || (first.Month == birth.Month && first.Day < birth.Day);
  return first.Year - birth.Year - (beforeBirthday ? 1 : 0);
}

std::string TitleLine(std::string_view birthYearText, std::string_view birthMonthText,
                      std::string_view birthDayText, std::int64_t age,
                      std::string_view examinedYearText, std::string_view examinedMonthText) {
  std::string line;
  line.reserve(160);
  line += "○○さん（";
  line += birthYearText;
  line += "年";
  line += birthMonthText;
  line += "月";
  line += birthDayText;
  line += "日生まれ、";
  line += std::to_string(age);
  line += "才）の";
  line += examinedYearText;
  line += "年";
  line += examinedMonthText;
  line += "月のリズムです。";
  return line;
}

std::string DescribeDay(const ChartMonth& month, int column) {
  if (IsRefused(month) || column < 0 || column >= std::clamp(month.DaysInMonth, 28, 31)) return {};
  const ChartDay& day = month.Days[static_cast<std::size_t>(column)];
  constexpr std::string_view Gap = "　";
  std::string text = std::to_string(day.Date.Year) + "年" + std::to_string(day.Date.Month) + "月" +
                     std::to_string(day.Date.Day) + "日（";
  text += WeekdayNames[static_cast<std::size_t>(day.Weekday)];
  text += "）";
  text += Gap;
  text += Pillars(day);
  if (!day.Holiday.empty()) {
    text += Gap;
    text += day.Holiday;
  }
  if (day.SetsuTerm >= 0) {
    text += Gap;
    text += TermName(day.SetsuTerm);
    text += " " + HoursAndMinutes(day.SetsuSecond);
  }
  std::string voids;
  for (const auto& [holds, name] : {std::pair{day.VoidDay, "天中殺"}, std::pair{day.VoidMonth, "月運天中殺"},
                                    std::pair{day.VoidYear, "年運天中殺"}}) {
    if (!holds) continue;
    if (!voids.empty()) voids += " ";
    voids += name;
  }
  if (!voids.empty()) {
    text += Gap;
    text += voids;
  }
  text += Gap;
  for (std::size_t i = 0; i < BiorhythmCycles.size(); ++i) {
    if (i > 0) text += " ";
    // The legend's name without its letter: "身体(P)" is 身体.
    const std::string_view legend = BiorhythmCycles[i].Legend;
    text += legend.substr(0, legend.find('('));
    // The value the curve is drawn through on this day.
    const int period = BiorhythmCycles[i].Period;
    text += " " + SignedValue(BiorhythmValue(StartPhase(month.ElapsedDays + column, period), period));
  }
  return text;
}
