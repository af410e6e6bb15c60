// SPDX-License-Identifier: MIT

#pragma once

// The core's message shortening for Qt's texts.

#include "RegisterMessages.h"

#include <QString>

#include <algorithm>

// ShortenedForMessage (RegisterMessages.h) of text: at most longest characters
// (code points), a longer text cut in the middle with "…".
inline QString ShortenedForMessage(const QString& text, qsizetype longest = MessageQuoteLength) {
  return QString::fromStdString(
      ShortenedForMessage(text.toStdString(), static_cast<std::size_t>(std::max<qsizetype>(longest, 0))));
}
