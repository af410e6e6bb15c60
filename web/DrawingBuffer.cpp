// SPDX-License-Identifier: MIT

#include "DrawingBuffer.h"

void DrawingBuffer::TextOut(int x, int y, std::string_view text) {
  // The texts of one drawing stay far below 2^31 bytes: a chart has a few hundred
  // short ones.
  const auto offset = static_cast<std::int32_t>(m_texts.size());
  m_texts.append(text);
  // A NUL after each text lets the page decode all texts of a drawing at once.
  m_texts.push_back('\0');
  Add(TextOutOp, x, y, offset, static_cast<std::int32_t>(text.size()));
}
