// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Five offscreen screens side by side, windows opening on the first: device pixel
// ratio 1, ratio 2 as the platform reports it, 150 % from a logical resolution of
// 144 dpi, as an X server's Xft.dpi gives it, and ratios 0.5 and 0.75 as the platform
// reports them. The platform reads them when the application starts, so they are set
// whatever the caller set.
int main(int argc, char** argv) {
  const QTemporaryDir directory;
  const QString config = directory.filePath(QStringLiteral("screens.json"));
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  file.write(R"({"screens": [
    {"name": "ratio 1", "x": 0, "y": 0, "width": 1600, "height": 1200, "dpr": 1},
    {"name": "ratio 2", "x": 1600, "y": 0, "width": 1600, "height": 1200, "dpr": 2},
    {"name": "150 %", "x": 3200, "y": 0, "width": 2400, "height": 1800, "logicalDpi": 144},
    {"name": "ratio 0.5", "x": 5600, "y": 0, "width": 800, "height": 600, "dpr": 0.5},
    {"name": "ratio 0.75", "x": 6400, "y": 0, "width": 1200, "height": 900, "dpr": 0.75}
  ]})");
  file.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
  qunsetenv("QT_SCALE_FACTOR");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
