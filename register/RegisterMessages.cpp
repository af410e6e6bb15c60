// SPDX-License-Identifier: MIT

#include "RegisterMessages.h"

#include <algorithm>

namespace {

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Whether a character starts at byte i. A run of continuation bytes belongs to the
// character before it; at the very start it is a character of its own.
bool StartsCharacter(std::string_view text, std::size_t i) { return i == 0 || !IsContinuation(text[i]); }

std::size_t CharacterCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) count += StartsCharacter(text, i) ? 1 : 0;
  return count;  // [0, text.size()]
}

std::string Shown(std::string_view file) { return ShortenedForMessage(file, MessagePathLength); }

std::string AboutFile(std::string_view file, std::string_view after) {
  std::string message = "生年月日の登録ファイル ";
  message += Shown(file);
  message += after;
  return message;
}

}  // namespace

std::string ShortenedForMessage(std::string_view text, std::size_t longest) {
  longest = std::max<std::size_t>(longest, 3);
  if (text.size() <= longest || CharacterCount(text) <= longest) return std::string(text);
  std::size_t headChars = longest / 2;         // [1, longest / 2]
  std::size_t tailChars = longest - headChars - 1;  // [1, longest - 2]
  // The head ends where character headChars + 1 starts; the tail begins at the start
  // of its first character, counted from the end.
  std::size_t headEnd = 0;
  for (; headChars > 0 || !StartsCharacter(text, headEnd); ++headEnd) {
    if (StartsCharacter(text, headEnd)) --headChars;
  }
  std::size_t tailBegin = text.size();
  while (tailChars > 0) {
    --tailBegin;
    if (StartsCharacter(text, tailBegin)) --tailChars;
  }
  std::string shown(text.substr(0, headEnd));
  shown += "…";
  shown += text.substr(tailBegin);
  return shown;
}

std::string NotReadMessage(std::string_view file, std::string_view cause) {
  std::string message = AboutFile(file, " を読み込めませんでした。");
  message += cause;
  return message;
}

std::string FolderNotCreatedMessage(std::string_view folder) {
  std::string message = "生年月日の登録ファイルのフォルダ ";
  message += Shown(folder);
  message += " を作成できませんでした。";
  return message;
}

std::string NotCreatedMessage(std::string_view file, std::string_view cause) {
  std::string message = AboutFile(file, " を作成できませんでした。");
  message += cause;
  return message;
}

std::string NotOverwrittenMessage(std::string_view file) {
  std::string message = AboutFile(file, " を読み込めないため、上書きしませんでした。");
  message += OldContentKeptSentence;
  return message;
}

std::string NotWrittenMessage(std::string_view file, std::string_view cause, bool oldKept) {
  std::string message = AboutFile(file, " に書き込めませんでした。");
  message += cause;
  if (oldKept) message += OldContentKeptSentence;
  return message;
}

std::string NotReplacedMessage(std::string_view file, bool oldKept) {
  std::string message = AboutFile(file, " を新しい内容に置き換えられませんでした。");
  if (oldKept) message += OldContentKeptSentence;
  return message;
}
