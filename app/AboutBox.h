// SPDX-License-Identifier: MIT

#pragma once

// The About box (バージョン情報) and the Help menu that opens it. The box is modal,
// so the window shows it through Platform::ShowAbout, and a test reads its text
// there instead.

#include <QString>

#include <memory>

class Platform;
class QMenu;
class QMenuBar;
class QMessageBox;
class QWidget;

// The box's text, as rich text: the name and version, what Norbex does in one line,
// how exact the solar terms are and from when the holidays hold, the copyright
// notice of LICENSE and the licence's name.
QString AboutText();

// The full text of LICENSE, as built into the program.
QString LicenceText();

// The box QtPlatform::ShowAbout shows, modal but not yet shown: text beside the
// program's icon, the full licence behind the details button (a paragraph a line),
// and an OK button.
std::unique_ptr<QMessageBox> AboutBoxFor(const QString& text, QWidget* parent);

// Appends the menu ヘルプ(&H) (object name Help1) to bar, after the items already
// there, holding バージョン情報(&A)… (About1), which shows AboutText() through
// platform. An error in showing the box goes to platform's error box and the
// program goes on. platform must outlive bar. Returns the menu, owned by bar.
QMenu* AddHelpMenu(QMenuBar& bar, Platform& platform);
