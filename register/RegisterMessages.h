// SPDX-License-Identifier: MIT

#pragma once

// The register's messages, in Japanese (UTF-8), and the shortening that keeps a quoted
// text from widening a message box past the screen.

#include <cstddef>
#include <string>
#include <string_view>

// A text as a message may quote it (a path, a field): at most longest characters
// (taken as at least 3), a longer one cut in the middle with "…" so that both ends
// stay readable. A character is one code point of UTF-8, never split; a byte that
// belongs to no UTF-8 character counts as one. The result has exactly longest
// characters when text has more.
inline constexpr int MessageQuoteLength = 40;
inline constexpr int MessagePathLength = 80;
std::string ShortenedForMessage(std::string_view text, std::size_t longest = MessageQuoteLength);

// Each message names the file or folder it is about: file, a path as the user knows
// it (UTF-8), shortened to MessagePathLength. A cause is one of the sentences below.

// Reading failed.
std::string NotReadMessage(std::string_view file, std::string_view cause = {});
inline constexpr std::string_view NotRegularFileCause = "通常のファイルではありません。";
inline constexpr std::string_view DanglingLinkCause = "リンク先のファイルがありません。";
inline constexpr std::string_view LineTooLongCause =
    "長すぎる行があるか、読み込みの途中でエラーが発生しました。";

// The file's folder could not be made.
std::string FolderNotCreatedMessage(std::string_view folder);

// The default file could not be written.
std::string NotCreatedMessage(std::string_view file, std::string_view cause);

// A save refused because the file does not read: its entries were never loaded.
std::string NotOverwrittenMessage(std::string_view file);

// A save failed before the new content was complete, or when it was to replace the
// file. oldKept: a file stood there before and still holds its earlier content; when
// none did, the message claims nothing about earlier content.
std::string NotWrittenMessage(std::string_view file, std::string_view cause, bool oldKept);
std::string NotReplacedMessage(std::string_view file, bool oldKept);

// Causes of a failed write.
inline constexpr std::string_view FileLockedCause = "ファイルが書き込み禁止になっています。";
inline constexpr std::string_view NoTemporaryFileCause = "同じフォルダに一時ファイルを作成できません。";
inline constexpr std::string_view WriteBrokeOffCause = "書き込みの途中でエラーが発生しました。";
inline constexpr std::string_view NotReplacedCause = "書き込んだ内容でファイルを置き換えられません。";

// The sentence a failed save ends with when the file there kept its earlier content.
inline constexpr std::string_view OldContentKeptSentence = "以前の内容はそのまま残っています。";

// The question before an imported file replaces a register that holds entries.
inline constexpr std::string_view ImportQuestion = "登録を読み込んだファイルの内容で置き換えますか";
