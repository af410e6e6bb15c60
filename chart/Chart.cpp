#include "Chart.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <string_view>

#include "Biorhythm.h"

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

constexpr std::string_view MonthNote =
    "今月は、月運天中殺です。（正しくは、上旬節入りから、翌月上旬節入りの前日まで）";
constexpr std::string_view YearNote =
    "今年は、年運天中殺です。（正しくは、2月立春から、翌年2月節分まで）";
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
void DrawDayRows(ScaledCanvas& c, int n, std::int64_t monthStartDayNumber,
                 const TenchusatsuPair& pair) {
  int weekday = WeekdayIndex(monthStartDayNumber);   // [0, 6]
  int stem = DayStemIndex(monthStartDayNumber);      // [0, 9]
  int branch = DayBranchIndex(monthStartDayNumber);  // [0, 11]
  for (int j = 0; j < n; ++j) {
    const int x = ColumnWidth * j + TextOffset;
    if (weekday == SundayIndex) c.Font(clRed);
    if (weekday == SaturdayIndex) c.Font(clBlue);
    std::array<char, 4> digits{};  // day 1 .. 31
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), j + 1);
    c.Text(x, DayNumberRowY, std::string_view(digits.data(), written.ptr));
    c.Text(x, WeekdayRowY, WeekdayNames[static_cast<std::size_t>(weekday)]);
    c.Font(clBlack);
    c.Text(x, StemRowY, StemNames[static_cast<std::size_t>(stem)]);
    c.Text(x, BranchRowY, BranchNames[static_cast<std::size_t>(branch)]);
    if (IsTenchusatsuDay(branch, pair)) {
      c.Font(clRed);
      for (std::size_t k = 0; k < TenchusatsuMarks.size(); ++k) {
        c.Text(x, TenchusatsuRowsY[k], TenchusatsuMarks[k]);
      }
      c.Font(clBlack);
    }
    weekday = weekday + 1 == WeekdayCount ? 0 : weekday + 1;
    stem = stem + 1 == StemCount ? 0 : stem + 1;
    branch = branch + 1 == BranchCount ? 0 : branch + 1;
  }
}

// The notes: the red month and year notes when they hold, then the black year line.
void DrawNotes(ScaledCanvas& c, const ChartMonth& month) {
  c.Font(clRed);
  if (IsTenchusatsuMonth(month.ExaminedMonth, month.Pair)) c.Text(160, 395, MonthNote);
  if (IsTenchusatsuYear(month.ExaminedYear, month.Pair)) c.Text(160, 380, YearNote);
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
  return month;
}

void ClearChart(Canvas& canvas) { canvas.Rectangle(0, 0, ClearedWidth, ClearedHeight); }

void DrawRefusalNote(Canvas& canvas) {
  // Black on white is what every drawing leaves, so these change nothing in use.
  canvas.SetFontColor(clBlack);
  canvas.SetBrushColor(clWhite);
  canvas.TextOut(250, 180, "正しい年月を入力してください。");
}

void DrawInputNote(Canvas& canvas) {
  canvas.TextOut(200, 180, "日本語変換文字ではなくて、直接入力で数字を入力してください。");
}

void DrawMonthChart(Canvas& canvas, const ChartMonth& month, int scale) {
  ScaledCanvas c(canvas, std::clamp(scale, MinScale, MaxScale));
  const int n = std::clamp(month.DaysInMonth, 28, 31);
  DrawChartArea(c, n);
  DrawLegend(c);
  DrawZoneArrows(c, n);
  DrawBaseline(c, n);
  DrawCurves(c, n, month.ElapsedDays);
  DrawDayRows(c, n, month.MonthStartDayNumber, month.Pair);
  DrawNotes(c, month);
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
