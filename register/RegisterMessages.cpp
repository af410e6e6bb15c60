// SPDX-License-Identifier: MIT

#include "RegisterMessages.h"

#include "Characters.h"
#include "Register.h"

#include <algorithm>

namespace {

// Each message quotes its path cut to MessagePathLength characters, so a deep path cannot widen
// the box.
std::string Shown(std::string_view file) { return ShortenedForMessage(file, MessagePathLength); }

// With nothing kept the sentence is empty, so the message's third part reads as blank.
std::string_view KeptSentence(bool oldKept) { return oldKept ? OldContentKeptSentence : std::string_view(); }

}  // namespace

std::string ShortenedForMessage(std::string_view text, std::size_t longest) {
  // Raising longest to 3 leaves at least one character for the head and for the tail beside the
  // cut mark.
  longest = std::max<std::size_t>(longest, 3);
  // A text of no more bytes than longest has no more characters than that, so counting is skipped.
  if (text.size() <= longest) return std::string(text);
  const std::size_t count = CharacterCount(text);
  if (count <= longest) return std::string(text);
  const std::size_t headChars = longest / 2;            // [1, longest / 2]
  const std::size_t tailChars = longest - headChars - 1;  // [1, longest - 2]
  const std::string_view head = FirstCharacters(text, headChars);
  const std::string_view rest = text.substr(head.size());
  // The tail is what follows the head once the characters that go are skipped; for 100 characters
  // and longest 80: head 40, tail 39, 21 skipped, 80 with the cut mark.
  const std::string_view tail = rest.substr(FirstCharacters(rest, count - headChars - tailChars).size());
  std::string shown(head);
  shown += Text(TextId::CutMark);
  shown += tail;
  return shown;
}

std::string NotReadMessage(std::string_view file, std::string_view cause) {
  return Text(TextId::NotReadMessage, {Shown(file), cause});
}

std::string FolderNotCreatedMessage(std::string_view folder) {
  return Text(TextId::FolderNotCreatedMessage, {Shown(folder)});
}

std::string NotCreatedMessage(std::string_view file, std::string_view cause) {
  return Text(TextId::NotCreatedMessage, {Shown(file), cause});
}

std::string NotOverwrittenMessage(std::string_view file, bool contentKept) {
  // The middle part is left empty, so the kept sentence stands third, where NotWrittenMessage puts
  // it.
  return Text(TextId::NotOverwrittenMessage, {Shown(file), {}, KeptSentence(contentKept)});
}

std::string NotWrittenMessage(std::string_view file, std::string_view cause, bool oldKept) {
  return Text(TextId::NotWrittenMessage, {Shown(file), cause, KeptSentence(oldKept)});
}

std::string NotReplacedMessage(std::string_view file, bool oldKept) {
  return Text(TextId::NotReplacedMessage, {Shown(file), {}, KeptSentence(oldKept)});
}

std::string KeptNewestMessage(std::string_view file, int entries) {
  return Text(TextId::RegisterKeptNewestMessage,
              {Shown(file), std::to_string(entries), std::to_string(RegisterFileEntries)});
}
