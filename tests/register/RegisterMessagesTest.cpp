// SPDX-License-Identifier: MIT

#include "RegisterMessages.h"

#include "Characters.h"
#include "Texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// Builds times copies of unit. With a three-byte character as unit, the result has times
// characters but three times as many bytes, which separates character counting from byte counting
// below.
std::string Repeated(std::string_view unit, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += unit;
  return text;
}

TEST(ShortenedForMessage, CutsInTheMiddleAtWholeCharacters) {
  struct Case {
    std::string text;
    int longest;
    std::string expected;
  };
  // 1 << 20 gives 1048576 digits, so a very long input must still come out as 20 + ellipsis + 19
  // characters, just as 41 characters do.
  const std::string digits(1 << 20, '7');
  for (const Case& c : {
           // Each shortened case keeps the larger half before the ellipsis, which counts as one
           // character: longest 40 gives 20 + 1 + 19 and longest 5 gives 2 + 1 + 2.
           Case{"1985", 40, "1985"},
           Case{"", 40, ""},
           Case{std::string(40, 'a'), 40, std::string(40, 'a')},
           Case{std::string(41, 'a'), 40, std::string(20, 'a') + "…" + std::string(19, 'a')},
           Case{digits, 40, std::string(20, '7') + "…" + std::string(19, '7')},
           // Forty characters of three bytes each are not shortened: bytes are not characters.
           Case{Repeated("あ", 40), 40, Repeated("あ", 40)},
           Case{Repeated("あ", 41), 40, Repeated("あ", 20) + "…" + Repeated("あ", 19)},
           Case{Repeated("😀", 60), 40, Repeated("😀", 20) + "…" + Repeated("😀", 19)},
           Case{"ab" + Repeated("髙", 10) + "yz", 5, "ab…yz"},
           Case{"abcdef", 5, "ab…ef"},
           Case{"abcdef", 0, "a…f"},  // never below three
           Case{"abcdef", 3, "a…f"},
           // Bytes that belong to no character count one each and are kept as they are.
           Case{"\x80\x80x" + std::string(50, 'y') + "\xff", 6, "\x80\x80x…y\xff"},
       }) {
    const std::string shown = ShortenedForMessage(c.text, static_cast<std::size_t>(c.longest));
    // Only the first 60 bytes of the input are streamed, so the million-digit case does not flood
    // the failure output.
    EXPECT_EQ(shown, c.expected) << c.text.substr(0, 60) << " to " << c.longest;
    // Only shortened results are length-checked; an unshortened text keeps its own count, zero for
    // the empty string.
    if (shown != c.text) {
      // std::max mirrors the floor of three, since longest 0 and 3 both give a…f.
      EXPECT_EQ(CharacterCount(shown), static_cast<std::size_t>(std::max(c.longest, 3)));
    }
  }
}

// Each message must equal its template filled in order: path first, then cause, with an empty
// string where no cause is given.
TEST(RegisterMessages, NameTheFileAndTheCause) {
  const std::string file = "/home/someone/.local/share/Norbex/Biodata.txt";
  const std::string_view kept = Text(TextId::OldContentKeptSentence);
  EXPECT_EQ(NotReadMessage(file), Text(TextId::NotReadMessage, {file, ""}));
  EXPECT_EQ(NotReadMessage(file, LineTooLongCause), Text(TextId::NotReadMessage, {file, Text(TextId::LineTooLongCause)}));
  EXPECT_EQ(FolderNotCreatedMessage("/x/Norbex"), Text(TextId::FolderNotCreatedMessage, {"/x/Norbex"}));
  EXPECT_EQ(NotCreatedMessage(file, NoTemporaryFileCause),
            Text(TextId::NotCreatedMessage, {file, Text(TextId::NoTemporaryFileCause)}));
  // The third slot holds the kept-content sentence, filled by default and left empty when false is
  // passed.
  EXPECT_EQ(NotOverwrittenMessage(file), Text(TextId::NotOverwrittenMessage, {file, "", kept}));
  EXPECT_EQ(NotOverwrittenMessage(file, false), Text(TextId::NotOverwrittenMessage, {file, "", ""}));
}

// Where no file stood, a failed save claims no earlier content.
TEST(RegisterMessages, EarlierContentOnlyWhereAFileWasKept) {
  for (const bool oldKept : {true, false}) {
    const std::string_view kept = oldKept ? Text(TextId::OldContentKeptSentence) : "";
    EXPECT_EQ(NotWrittenMessage("/r/Biodata.txt", WriteBrokeOffCause, oldKept),
              Text(TextId::NotWrittenMessage, {"/r/Biodata.txt", Text(TextId::WriteBrokeOffCause), kept}));
    EXPECT_EQ(NotReplacedMessage("/r/Biodata.txt", oldKept), Text(TextId::NotReplacedMessage, {"/r/Biodata.txt", "", kept}));
  }
}

// A long path stays readable at both ends and short enough for a box.
TEST(RegisterMessages, ShortenALongPath) {
  // The path runs past 300 characters, well over MessagePathLength, so the message must carry the
  // shortened form.
  const std::string deep = "/tmp/" + std::string(300, 'd') + "/Norbex/Biodata.txt";
  const std::string message = NotReadMessage(deep);
  EXPECT_NE(message.find(ShortenedForMessage(deep, MessagePathLength)), std::string::npos);
  EXPECT_NE(message.find("/tmp/ddd"), std::string::npos) << message;
  // The trailing space shows that the path's tail comes through whole, right up to where the
  // message text resumes.
  EXPECT_NE(message.find("dd/Norbex/Biodata.txt "), std::string::npos) << message;
  // The bound of 120 characters covers the whole message, template text included.
  EXPECT_LT(CharacterCount(message), 120u) << message;
}

}  // namespace
