// SPDX-License-Identifier: MIT

#pragma once

// The register's messages, from the catalogue of texts, and the shortening that keeps
// a quoted text from widening a message box past the screen.

#include "Texts.h"

#include <cstddef>
#include <string>
#include <string_view>

// A text as a message may quote it (a path, a field): at most longest characters
// (taken as at least 3), a longer one cut in the middle with CutMark so that both
// ends stay readable. Characters are those of Characters.h, never split. The result
// has exactly longest characters when text has more.
inline constexpr int MessageQuoteLength = 40;
inline constexpr int MessagePathLength = 80;
std::string ShortenedForMessage(std::string_view text, std::size_t longest = MessageQuoteLength);

// Each message names the file or folder it is about: file, a path as the user knows
// it (UTF-8), shortened to MessagePathLength. A cause is one of the sentences below.

// Reading failed.
std::string NotReadMessage(std::string_view file, std::string_view cause = {});
inline constexpr std::string_view NotRegularFileCause = Text(TextId::NotRegularFileCause);
inline constexpr std::string_view DanglingLinkCause = Text(TextId::DanglingLinkCause);
inline constexpr std::string_view LineTooLongCause = Text(TextId::LineTooLongCause);

// The file's folder could not be made.
std::string FolderNotCreatedMessage(std::string_view folder);

// The default file could not be written.
std::string NotCreatedMessage(std::string_view file, std::string_view cause);

// A save refused because the file does not read: its entries were never loaded.
// contentKept: something with content stands there (not a link to no file), and the
// message says it stays.
std::string NotOverwrittenMessage(std::string_view file, bool contentKept = true);

// A save failed before the new content was complete, or when it was to replace the
// file. oldKept: a file stood there before and still holds its earlier content; when
// none did, the message claims nothing about earlier content.
std::string NotWrittenMessage(std::string_view file, std::string_view cause, bool oldKept);
std::string NotReplacedMessage(std::string_view file, bool oldKept);

// Causes of a failed write.
inline constexpr std::string_view FileLockedCause = Text(TextId::FileLockedCause);
inline constexpr std::string_view NoTemporaryFileCause = Text(TextId::NoTemporaryFileCause);
inline constexpr std::string_view WriteBrokeOffCause = Text(TextId::WriteBrokeOffCause);
inline constexpr std::string_view NotReplacedCause = Text(TextId::NotReplacedCause);

// The sentence a failed save ends with when the file there kept its earlier content.
inline constexpr std::string_view OldContentKeptSentence = Text(TextId::OldContentKeptSentence);

// The file read holds entries entries, more than a file keeps: the newest are kept,
// and the others leave the file at the next save.
std::string KeptNewestMessage(std::string_view file, int entries);

// The question before an imported file replaces a register that holds entries.
inline constexpr std::string_view ImportQuestion = Text(TextId::ImportQuestion);
