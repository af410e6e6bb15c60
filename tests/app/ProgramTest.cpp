// SPDX-License-Identifier: MIT

#include "Program.h"

#include "FakePlatform.h"
#include "Form1.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An error that escapes start-up is shown, and the program ends at once with 0 and
// without a window.
TEST(RunProgram, AFailedStartUpShowsTheErrorAndShowsNoWindow) {
  FakePlatform platform(QDate(1999, 8, 18));
  platform.clockFails = true;
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  QTemporaryDir dir;
  EXPECT_EQ(RunProgram(*app, platform, dir.filePath(QStringLiteral("Biodata.txt"))), 0);
  EXPECT_EQ(platform.errors, std::vector<QString>{"clock unavailable"});
  for (QWidget* window : QApplication::topLevelWidgets()) {
    EXPECT_EQ(qobject_cast<TForm1*>(window), nullptr);
  }
}

// Showing the box itself can fail too; the error must not escape main().
TEST(RunProgram, AnErrorBoxThatFailsAtStartUpStillEndsTheProgramNormally) {
  FakePlatform platform(QDate(1999, 8, 18));
  platform.clockFails = true;
  platform.errorBoxFails = true;
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  QTemporaryDir dir;
  EXPECT_EQ(RunProgram(*app, platform, dir.filePath(QStringLiteral("Biodata.txt"))), 0);
  EXPECT_EQ(platform.errors, std::vector<QString>{"clock unavailable"});
}

TEST(InstallJapaneseTranslations, TheStandardButtonsSpeakJapanese) {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  ASSERT_NE(app, nullptr);
  ASSERT_TRUE(InstallJapaneseTranslations(*app));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "キャンセル");
}

}  // namespace
