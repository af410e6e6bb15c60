// SPDX-License-Identifier: MIT

#pragma once

// The About box's text and the Help menu that opens the box. The box is modal, so
// the window shows it through Platform::ShowAbout, and a test reads its text there
// instead.

#include <QString>

class Platform;
class QMenu;
class QMenuBar;

// The box's text, as rich text: the name and version, what Norbex does in one line,
// how exact the solar terms are and from when the holidays hold, the copyright
// notice of LICENSE and the licence's name: AboutBoxTexts() of About.h.
QString AboutText();

// Appends the menu HelpMenu (object name Help1) to bar, after the items already
// there, holding AboutMenuItem (About1), which shows AboutText() through
// platform. An error in showing the box goes to platform's error box and the
// program goes on. platform must outlive bar. Returns the menu, owned by bar.
QMenu* AddHelpMenu(QMenuBar& bar, Platform& platform);
