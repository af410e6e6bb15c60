// SPDX-License-Identifier: MIT

#pragma once

// The program's entry, apart from main() so that tests can run it.

#include "Platform.h"

#include <QString>

class QApplication;

// Loads Qt's own Japanese translations, so the standard buttons and dialogs speak
// the window's language. Returns false when they cannot be found; the program then
// goes on in English.
bool InstallJapaneseTranslations(QApplication& app);

// Creates the main window on the register file at registerPath, shows it and runs
// the event loop until it closes. An error that escapes start-up is shown in the
// error box and the window is never shown. Returns the exit code: 0.
int RunProgram(QApplication& app, Platform& platform, const QString& registerPath);
