// SPDX-License-Identifier: MIT

#include "Program.h"

#include "Form1.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

bool InstallJapaneseTranslations(QApplication& app) {
  auto* translator = new QTranslator(&app);
  if (!translator->load(QStringLiteral("qtbase_ja"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QApplication::installTranslator(translator);
}

int RunProgram(QApplication& app, Platform& platform, const QString& registerPath) {
  std::unique_ptr<TForm1> form;
  try {
    form = std::make_unique<TForm1>(platform, registerPath);
  } catch (...) {
    try {
      platform.ShowError(CurrentExceptionMessage());
    } catch (...) {
      // Not even the error box could be shown; the program still ends as it should.
    }
    return 0;
  }
  form->show();
  app.exec();
  return 0;
}
