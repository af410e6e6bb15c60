// SPDX-License-Identifier: MIT

// bare_window: the toolkit's floor for norbex_probe window. The same QApplication,
// Qt's Japanese translations and a window of the same widgets, up to its first frame.

#include "BareWindow.h"
#include "FirstFrame.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTranslator translator;
  if (translator.load(QStringLiteral("qtbase_ja"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&translator);
  }
  QuitAfterFirstFrame quit;
  app.installEventFilter(&quit);
  const auto window = MakeBareWindow();
  window->show();
  app.exec();
  return 0;
}
