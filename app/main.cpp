// SPDX-License-Identifier: MIT

#include "CommandLine.h"
#include "Platform.h"
#include "Program.h"
#include "RegisterFile.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  // Before any QApplication: the commands print and end without a display.
  if (const auto command = CommandLineOutput(ArgumentsAfterProgramName(argc, argv))) {
    return PrintCommandOutput(*command);
  }
  QApplication app(argc, argv);
  InstallJapaneseTranslations(app);
  QtPlatform platform;
  return RunProgram(app, platform, DefaultRegisterPath());
}
