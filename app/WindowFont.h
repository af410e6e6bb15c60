// SPDX-License-Identifier: MIT

#pragma once

// The window's font as Qt takes it, from the families and size of the layout.

#include "Layout.h"

#include <QFont>
#include <QStringList>

inline QFont WindowFont() {
  QStringList families;
  for (const std::string_view family : FontFamilies) {
    families << QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
  }
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(FontPixelSize);
  return font;
}
