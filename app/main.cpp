#include "Platform.h"
#include "Program.h"
#include "Register.h"

#include <QApplication>

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  InstallJapaneseTranslations(app);
  QtPlatform platform;
  return RunProgram(app, platform, DefaultRegisterPath());
}
