// SPDX-License-Identifier: MIT

#include "FormFixture.h"
#include "RadioGroup.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <algorithm>
#include <ostream>
#include <string>

namespace {

// ---- Start-up --------------------------------------------------------------------

struct StartCase {
  QDate today;
  const char* examinedYear;
  const char* month;
  const char* birthYear;
};

void PrintTo(const StartCase& c, std::ostream* out) {
  *out << c.today.toString(Qt::ISODate).toStdString();
}

class StartUp : public ::testing::TestWithParam<StartCase> {};

// The examined month is today's, in today's full year, whatever the century; the
// birth date is the 1st of the same month twenty years earlier; both eras are 西暦. The register here has no entry, so the default birth
// date stands.
TEST_P(StartUp, DefaultDatesComeFromToday) {
  const StartCase& c = GetParam();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("Biodata.txt"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("*\r\n");
  file.close();
  FakePlatform platform(c.today);
  TForm1 form(platform, path);
  EXPECT_EQ(Ui(form).Edit4->text(), c.examinedYear);
  EXPECT_EQ(Ui(form).Edit5->text(), c.month);
  EXPECT_EQ(Ui(form).Edit1->text(), c.birthYear);
  EXPECT_EQ(Ui(form).Edit2->text(), c.month);
  EXPECT_EQ(Ui(form).Edit3->text(), "1");
  EXPECT_EQ(Ui(form).RadioGroup1->Era(), Seireki);
  EXPECT_EQ(Ui(form).RadioGroup2->Era(), Seireki);
  // The first chart is drawn before the window is shown, without a box.
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(platform.errors.empty());
  EXPECT_EQ(Ui(form).Image1->Picture().pixelColor(30, 5), Qt::yellow);
}

INSTANTIATE_TEST_SUITE_P(
    Dates, StartUp,
    ::testing::Values(StartCase{QDate(1999, 8, 18), "1999", "8", "1979"},
                      StartCase{QDate(2005, 1, 31), "2005", "1", "1985"},
                      StartCase{QDate(2000, 12, 31), "2000", "12", "1980"},
                      StartCase{QDate(1990, 3, 3), "1990", "3", "1970"},
                      StartCase{QDate(1991, 3, 3), "1991", "3", "1971"},
                      StartCase{QDate(2090, 6, 1), "2090", "6", "2070"},
                      StartCase{QDate(2091, 6, 1), "2091", "6", "2071"},
                      StartCase{QDate(2100, 12, 31), "2100", "12", "2080"}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

// ---- The frame through the recorded drawing ------------------------------------------

struct FrameCase {
  const char* year;
  const char* month;
  int days;
};

void PrintTo(const FrameCase& c, std::ostream* out) { *out << c.year << "/" << c.month; }

class ChartFrame : public FormFixture, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ChartFrame, ColumnsStripesArrowsAndLegend) {
  const FrameCase& c = GetParam();
  const int n = c.days;
  Enter({0, "1979", "8", "1", 0, c.year, c.month});
  Forget();
  Click(Ui(form).Button1);
  ASSERT_TRUE(platform.messages.empty());
  const std::vector<Primitive> rects = recorded.Rectangles();
  ASSERT_GE(rects.size(), 2u);
  EXPECT_EQ(rects[0].x2, 720) << "the clearing rectangle comes first";
  EXPECT_EQ(rects[1].x2, 20 * n) << "chart area";
  EXPECT_EQ(rects[1].y2, 260);
  const auto stripes = std::count_if(rects.begin(), rects.end(),
                                     [](const Primitive& r) { return r.brush == clYellow; });
  EXPECT_EQ(stripes, n / 2);

  // Arrowheads: their tips touch the chart 5 units right of its edge.
  const std::vector<LineSegment> lines = recorded.Lines();
  for (const int y : {55, 130, 205, 245}) {
    const LineSegment shaft{20 * n + 5, y, 655, y, clBlack};
    const LineSegment head{20 * n + 10, y - 5, 20 * n + 5, y, clBlack};
    EXPECT_NE(std::find(lines.begin(), lines.end(), shaft), lines.end()) << y;
    EXPECT_NE(std::find(lines.begin(), lines.end(), head), lines.end()) << y;
  }

  // The legend in its order and colours, each text on white.
  const std::vector<Primitive> texts = recorded.Texts();
  std::vector<std::string> legend;
  for (const Primitive& t : texts) {
    if (t.x1 == 670 && t.text != "今日") {
      legend.push_back(t.text + " " + ColorHex(t.font) + " " + ColorHex(t.brush));
    }
  }
  EXPECT_EQ(legend, (std::vector<std::string>{"身体(P) 0000FF FFFFFF", "感情(S) FF0000 FFFFFF",
                                              "知性(I) 008000 FFFFFF"}));
  std::vector<std::string> zones;
  for (const Primitive& t : texts) {
    if (t.x1 == 660) zones.push_back(t.text + " " + std::to_string(t.y1));
  }
  EXPECT_EQ(zones, (std::vector<std::string>{"(+)安定期 50", "不安定期 125", "(-)安定期 200",
                                             "要注意日 240"}));

  // What the next command relies on.
  EXPECT_EQ(recorded.PenColor(), clBlack);
  EXPECT_EQ(recorded.BrushColor(), clWhite);
  EXPECT_EQ(recorded.FontColor(), clBlack);
}

INSTANTIATE_TEST_SUITE_P(Months, ChartFrame,
                         ::testing::Values(FrameCase{"1999", "8", 31}, FrameCase{"1999", "2", 28},
                                           FrameCase{"2000", "2", 29}, FrameCase{"1999", "9", 30}),
                         [](const auto& info) { return "Row" + std::to_string(info.index); });

// ---- The real picture ----------------------------------------------------------------

class ChartPicture : public FormFixture {};

TEST_F(ChartPicture, StripesOddDaysAndBaselineOnThePixels) {
  // 1999-08 from the start-up defaults: 31 days.
  EXPECT_EQ(PixelAt(0, 0), Qt::black);
  EXPECT_EQ(PixelAt(10, 5), Qt::white) << "day 1";
  EXPECT_EQ(PixelAt(20, 5), Qt::black) << "outline of the stripe of day 2";
  EXPECT_EQ(PixelAt(30, 5), Qt::yellow) << "day 2";
  EXPECT_EQ(PixelAt(39, 5), Qt::black);
  EXPECT_EQ(PixelAt(50, 5), Qt::white) << "day 3";
  EXPECT_EQ(PixelAt(610, 5), Qt::white) << "day 31";
  EXPECT_EQ(PixelAt(619, 5), Qt::black) << "right edge of the chart area";
  EXPECT_EQ(PixelAt(640, 5), Qt::white) << "cleared beside the chart";
  // The baseline runs the width of the chart; only the curves cross it here and there.
  int black = 0;
  for (int x = 0; x < 620; ++x) black += PixelAt(x, 130) == Qt::black ? 1 : 0;
  EXPECT_GT(black, 560);
  EXPECT_EQ(PixelAt(620, 130), Qt::white);
}

// 令和 chosen by a click in both groups: the chart of 令和 8/12 for a birth date in 令和
// is the one of the same Gregorian dates typed in 西暦, primitive for primitive.
TEST_F(ChartPicture, ReiwaChosenByClicksDrawsTheGregorianMonth) {
  Enter({0, "2019", "5", "1", 0, "2026", "12"});
  Forget();
  Click(Ui(form).Button1);
  const std::string gregorian = recorded.Dump();
  ASSERT_FALSE(gregorian.empty());

  for (RadioGroup* group : {Ui(form).RadioGroup1, Ui(form).RadioGroup2}) {
    QRadioButton* reiwa = group->Item(ItemOfEra(Reiwa));
    ASSERT_EQ(reiwa->text(), "令和");
    QTest::mouseClick(reiwa, Qt::LeftButton, {}, QPoint(4, reiwa->height() / 2));
    EXPECT_EQ(group->Era(), Reiwa);
  }
  for (auto [edit, text] : {std::pair{Ui(form).Edit1, "1"}, {Ui(form).Edit2, "5"}, {Ui(form).Edit3, "1"},
                            {Ui(form).Edit4, "8"}, {Ui(form).Edit5, "12"}}) {
    edit->clear();
    QTest::keyClicks(edit, text);
  }
  Forget();
  Click(Ui(form).Button1);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(recorded.Dump(), gregorian);
  EXPECT_EQ(form.LastAnswer().Month.ExaminedYear, 2026);
}

// The widget shows the picture as it stands, also after a later command.
TEST_F(ChartPicture, TheWidgetShowsThePicture) {
  Click(Ui(form).Button3);
  const QImage shown = Ui(form).Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(shown, Ui(form).Image1->Picture());
}

}  // namespace
