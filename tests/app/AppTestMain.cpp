// SPDX-License-Identifier: MIT

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdlib>

// The window tests need a Qt application and must run without a display, also when
// test discovery starts the binary outside the test environment.
int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
