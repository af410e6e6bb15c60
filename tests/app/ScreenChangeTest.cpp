// SPDX-License-Identifier: MIT

#include "FormFixture.h"
#include "Layout.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QRectF>
#include <QScreen>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

QScreen* ScreenNamed(const QString& name) {
  for (QScreen* screen : QGuiApplication::screens()) {
    if (screen->name() == name) return screen;
  }
  return nullptr;
}

// What Image1 shows, as the window system would get it.
QImage Shown(ChartImage& image) {
  return image.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class ScreenChange : public FormFixture {
 protected:
  // Moves the window onto the screen, as a user drags it there, and lets the window
  // system's events arrive.
  void MoveTo(const QString& name) {
    QScreen* const screen = ScreenNamed(name);
    ASSERT_NE(screen, nullptr) << name.toStdString();
    form.move(screen->geometry().topLeft() + QPoint(16, 24));
    QCoreApplication::processEvents();
    ASSERT_EQ(form.screen(), screen) << name.toStdString();
  }

  // The 1999-08 chart, then the note of a bad field drawn over it.
  static void DrawChartAndNote(TForm1& window) {
    EnterDates(window, {0, "1979", "8", "1", 0, "1999", "8"});
    window.RunCommand(&TForm1::Button1Click);
    Ui(window).Edit5->setText(QStringLiteral("8x"));
    window.RunCommand(&TForm1::Button1Click);
  }

  // The same drawing made directly at the ratio, in a window never shown.
  QImage DrawnDirectlyAt(qreal ratio) {
    FakePlatform twinPlatform(QDate(1999, 8, 18));
    TForm1 twin(twinPlatform, registerDir.filePath(QStringLiteral("Twin/Biodata.txt")));
    Ui(twin).Image1->SetDevicePixelRatio(ratio);
    DrawChartAndNote(twin);
    return Ui(twin).Image1->Picture();
  }
};

struct Stop {
  const char* screen;
  qreal ratio;
  QSize pixels;
};

// The window draws only on commands, so what it shows after a move is the chart and
// the note drawn again from what was kept, as they would have been drawn there.
TEST_F(ScreenChange, TheChartAndTheNoteOverItAreDrawnAgainOnEveryScreen) {
  ASSERT_EQ(form.screen()->name(), QStringLiteral("ratio 1"));
  DrawChartAndNote(form);
  ASSERT_EQ(platform.messages.size(), 1u) << "the note's box";
  const QImage atRatio1 = Ui(form).Image1->Picture();
  const Stop stops[] = {{"ratio 2", 2, {1442, 834}}, {"150 %", 1.5, {1082, 626}},
                        {"ratio 1", 1, {721, 417}}};
  for (const Stop& stop : stops) {
    MoveTo(QString::fromUtf8(stop.screen));
    SCOPED_TRACE(stop.screen);
    EXPECT_EQ(Ui(form).Image1->DevicePixelRatio(), stop.ratio);
    const QImage picture = Ui(form).Image1->Picture();
    EXPECT_EQ(picture.size(), stop.pixels);
    EXPECT_TRUE(picture == DrawnDirectlyAt(stop.ratio));
    EXPECT_TRUE(Shown(*Ui(form).Image1) == picture) << "each picture pixel on one device pixel";
  }
  EXPECT_TRUE(Ui(form).Image1->Picture() == atRatio1) << "back on the first screen, the same bytes";
  EXPECT_EQ(platform.messages.size(), 1u) << "no command ran again";
}

// Qt 6.4 has no event for a new resolution of the same screen (Xft.dpi set anew):
// the screen's signal stands for it, and only the window's own screen counts.
TEST_F(ScreenChange, ANewResolutionOfTheWindowsScreenIsFollowed) {
  Ui(form).Image1->SetDevicePixelRatio(3);
  Q_EMIT ScreenNamed(QStringLiteral("ratio 2"))->logicalDotsPerInchChanged(96);
  EXPECT_EQ(Ui(form).Image1->DevicePixelRatio(), 3) << "another screen's change";
  Q_EMIT form.screen()->logicalDotsPerInchChanged(96);
  EXPECT_EQ(Ui(form).Image1->DevicePixelRatio(), 1);

  MoveTo(QStringLiteral("ratio 2"));
  Ui(form).Image1->SetDevicePixelRatio(3);
  Q_EMIT ScreenNamed(QStringLiteral("ratio 1"))->logicalDotsPerInchChanged(96);
  EXPECT_EQ(Ui(form).Image1->DevicePixelRatio(), 3) << "the screen left behind";
  Q_EMIT ScreenNamed(QStringLiteral("ratio 2"))->logicalDotsPerInchChanged(96);
  EXPECT_EQ(Ui(form).Image1->DevicePixelRatio(), 2);
}

// The day cursor's frame on every screen: whole device pixels, about one picture
// pixel wide (round(ratio)), on the device pixels the column's own edges round to,
// and only on what is shown. Spread over two device pixels at 150 % it would leave
// blended colours beside the frame.
TEST_F(ScreenChange, TheDayCursorsFrameIsSharpOnEveryScreen) {
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  Ui(form).Image1->setFocus(Qt::TabFocusReason);
  QTest::keyClick(Ui(form).Image1, Qt::Key_Right);
  QTest::keyClick(Ui(form).Image1, Qt::Key_Right);
  ASSERT_EQ(Ui(form).Image1->CursorColumn(), 2);
  const Stop stops[] = {{"150 %", 1.5, {1082, 626}}, {"ratio 2", 2, {1442, 834}}, {"ratio 1", 1, {721, 417}}};
  for (const Stop& stop : stops) {
    MoveTo(QString::fromUtf8(stop.screen));
    SCOPED_TRACE(stop.screen);
    ASSERT_TRUE(Ui(form).Image1->hasFocus());
    const QImage picture = Ui(form).Image1->Picture();
    ASSERT_EQ(picture.size(), stop.pixels);
    const auto d = [&](int coordinate) { return static_cast<int>(std::lround(coordinate * stop.ratio)); };
    const int width = static_cast<int>(std::lround(stop.ratio));
    const QRect frame(QPoint(d(40), 0), QPoint(d(60) - 1, d(375) - 1));
    QImage expected = picture.convertToFormat(QImage::Format_RGB32);
    expected.setDevicePixelRatio(1);
    QPainter painter(&expected);
    const QColor highlight = Ui(form).Image1->palette().color(QPalette::Highlight);
    painter.fillRect(frame.left(), frame.top(), frame.width(), width, highlight);
    painter.fillRect(frame.left(), frame.bottom() + 1 - width, frame.width(), width, highlight);
    painter.fillRect(frame.left(), frame.top(), width, frame.height(), highlight);
    painter.fillRect(frame.right() + 1 - width, frame.top(), width, frame.height(), highlight);
    painter.end();
    QImage shown = Shown(*Ui(form).Image1);
    shown.setDevicePixelRatio(1);
    EXPECT_TRUE(shown == expected);
    // The start-up chart of a window never focused, drawn again at the ratio.
    FakePlatform twinPlatform(QDate(1999, 8, 18));
    TForm1 twin(twinPlatform, registerDir.filePath(QStringLiteral("Twin/Biodata.txt")));
    Ui(twin).Image1->SetDevicePixelRatio(stop.ratio);
    EXPECT_TRUE(picture == Ui(twin).Image1->Picture()) << "the picture has no frame";
  }
}

// Qt 6.4's own painting leaves a window's controls blank below a device pixel ratio
// of 1. Every control is drawn there: in the place each takes at the ratio, about as
// many pixels (within a third) differ from the window's background as in the ratio-1
// window shrunk; texts are laid out anew at the smaller size, so the pixels
// themselves differ.
TEST_F(ScreenChange, EveryControlIsDrawnBelowRatio1) {
  EnterDates(form, {0, "1979", "8", "1", 0, "1999", "8"});
  form.RunCommand(&TForm1::Button1Click);
  const int background = qGray(form.palette().color(QPalette::Window).rgb());
  const auto drawnShare = [background](const QImage& image, QRect rect) {
    rect &= image.rect();
    int drawn = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
      for (int x = rect.left(); x <= rect.right(); ++x) drawn += std::abs(qGray(image.pixel(x, y)) - background) > 8;
    }
    return static_cast<double>(drawn) / (rect.width() * rect.height());
  };
  const auto shown = [this] { return form.grab().toImage().convertToFormat(QImage::Format_RGB32); };
  const QImage atRatio1 = shown();
  ASSERT_EQ(form.graphicsEffect(), nullptr) << "at ratio 1 Qt paints the window itself";
  const struct {
    const char* screen;
    qreal ratio;
  } stops[] = {{"ratio 0.5", 0.5}, {"ratio 0.75", 0.75}};
  for (const auto& stop : stops) {
    MoveTo(QString::fromUtf8(stop.screen));
    SCOPED_TRACE(stop.screen);
    ASSERT_EQ(form.devicePixelRatio(), stop.ratio);
    const QImage below = shown();
    const QImage shrunk = atRatio1.scaled(below.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    for (const ControlPlace& place : WindowControls) {
      const std::string name(place.name);
      const QWidget* control = Named<QWidget>(form, name.c_str());
      const QRectF logical(control->mapTo(&form, QPoint(0, 0)), control->size());
      const QRect device = QRectF(logical.topLeft() * stop.ratio, logical.size() * stop.ratio).toRect();
      const double expected = drawnShare(shrunk, device);
      ASSERT_GT(expected, 0.1) << name;
      EXPECT_NEAR(drawnShare(below, device) / expected, 1, 1.0 / 3) << name;
    }
  }
  MoveTo(QStringLiteral("ratio 1"));
  EXPECT_EQ(form.graphicsEffect(), nullptr) << "back at ratio 1, Qt paints the window itself";
}

// A window can open on another screen than the one it was made for.
TEST(ScreenOpening, TheFirstChartIsDrawnAgainOnTheScreenTheWindowOpensOn) {
  QTemporaryDir directory;
  FakePlatform platform(QDate(1999, 8, 18));
  TForm1 form(platform, directory.filePath(QStringLiteral("Biodata.txt")));
  ASSERT_EQ(Ui(form).Image1->DevicePixelRatio(), 1);
  const QImage atRatio1 = Ui(form).Image1->Picture();
  form.move(ScreenNamed(QStringLiteral("ratio 2"))->geometry().topLeft() + QPoint(16, 24));
  form.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(Ui(form).Image1->DevicePixelRatio(), 2);
  EXPECT_EQ(Ui(form).Image1->Picture().size(), QSize(1442, 834));
  EXPECT_TRUE(Ui(form).Image1->Picture() != atRatio1.scaled(1442, 834));
  EXPECT_TRUE(Shown(*Ui(form).Image1) == Ui(form).Image1->Picture());
}

}  // namespace
