// SPDX-License-Identifier: MIT

#pragma once

// The toolkit's floor for the main window: a QMainWindow holding widgets of the
// same kinds and number as TForm1's, made from the same layout and font, with the
// same captions, icon and geometry
// and a white 721 x 417 picture, and none of Norbex's own work (no register file, no
// input check, no chart). What TForm1 costs above this is what Norbex adds. The
// icon's files come from the resource ":/icons", which the program linking this
// must hold.

#include <QMainWindow>

#include <memory>

std::unique_ptr<QMainWindow> MakeBareWindow();
