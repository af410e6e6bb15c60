// SPDX-License-Identifier: MIT

#include "ProgramModel.h"

#include "RegisterBytes.h"
#include "RegisterMessages.h"
#include "RegisterTesting.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace {

// The register's place in memory; a test may change it behind the model's back, as
// another window or tab would, or make it fail.
class MemoryStore final : public RegisterStore {
 public:
  std::optional<std::string> bytes;
  bool readFails = false;
  bool writeFails = false;
  int writes = 0;

  bool unavailable = false;
  bool dangling = false;  // a link to no file stands there
  // Set: every read fails for this cause, every write gives this result.
  std::optional<Cause> readCause;
  std::optional<WriteResult> writeResult;

  std::string Place() const override { return "Biodata.txt"; }
  ReadResult Read() override {
    if (readCause) return {*readCause, {}};
    if (unavailable) return {Cause::Unavailable, {}};
    if (dangling) return {Cause::DanglingLink, {}};
    if (readFails) return {Cause::NotAFile, {}};
    if (!bytes) return {Cause::NotFound, {}};
    return {Cause::None, *bytes};
  }
  WriteResult Write(std::string_view written, bool) override {
    if (writeResult) return *writeResult;
    if (unavailable) return {Cause::Unavailable};
    if (writeFails) return {Cause::NotReplaced, {}, true};
    ++writes;
    bytes = std::string(written);
    return {};
  }
};

constexpr CivilDate Today{2026, 12, 17};
constexpr std::int64_t Now = 1797500000;  // 2026-12-17 in Japan

FieldTexts Typed(std::string y, std::string m, std::string d, std::string ey = "2026",
                 std::string em = "12") {
  FieldTexts f;
  f.BirthYear = std::move(y);
  f.BirthMonth = std::move(m);
  f.BirthDay = std::move(d);
  f.ExaminedYear = std::move(ey);
  f.ExaminedMonth = std::move(em);
  return f;
}

// A listed entry's label with its name.
std::string Named(std::string_view name, std::string_view date) { return Text(TextId::NamedEntryLabel, {name, date}); }

std::vector<std::string> BoxTexts(const Answer& answer) {
  std::vector<std::string> texts;
  for (const Answer::Box& box : answer.Boxes) texts.push_back(box.Text);
  return texts;
}

class ProgramModelTest : public ::testing::Test {
 protected:
  MemoryStore store;
  TestCodec codec;
  ProgramModel model{store, codec};

  // Registers fields under name through the prompt.
  Answer RegisterAs(const FieldTexts& fields, std::optional<std::string> name) {
    const Answer prompt = model.AddBirthDate(fields);
    EXPECT_TRUE(prompt.AskName);
    return model.NameGiven(name);
  }
};

TEST_F(ProgramModelTest, StartMakesTheDefaultRegisterAndOpensOnItsLatestEntry) {
  const Answer answer = model.Start(Today, Now);
  EXPECT_EQ(store.bytes, std::string(DefaultRegisterFileBytes));
  ASSERT_TRUE(answer.Fields);
  EXPECT_EQ(answer.Fields->BirthYear, "1970");
  EXPECT_EQ(answer.Fields->BirthDay, "26");
  EXPECT_EQ(answer.Fields->ExaminedYear, "2026");
  ASSERT_TRUE(answer.List);
  EXPECT_EQ(answer.List->Labels, std::vector<std::string>{"西暦1970/10/26"});
  EXPECT_EQ(answer.Picture, PictureChange::Replaced);
  EXPECT_EQ(answer.DayCount, 31);
  EXPECT_TRUE(answer.Boxes.empty());
  EXPECT_FALSE(model.DayWords(16).empty());
}

TEST_F(ProgramModelTest, StartBeforeTheBirthDateOpensOnTheFirstMonthAfterIt) {
  // A real-time clock reset to 1970-01-01 comes before the default entry's birth,
  // 1970-10-26, whose own month begins before it.
  const Answer answer = model.Start({1970, 1, 1}, 0);
  ASSERT_TRUE(answer.Fields);
  EXPECT_EQ(answer.Fields->ExaminedYear, "1970");
  EXPECT_EQ(answer.Fields->ExaminedMonth, "11");
  EXPECT_TRUE(answer.Boxes.empty());
  EXPECT_EQ(answer.DayCount, 30);
}

TEST_F(ProgramModelTest, StartWithAnUnreadableRegisterSaysSoAndStillDraws) {
  store.bytes = "x";
  store.readFails = true;
  const Answer answer = model.Start(Today, Now);
  EXPECT_EQ(BoxTexts(answer), std::vector<std::string>{NotReadMessage("Biodata.txt", NotRegularFileCause)});
  EXPECT_EQ(answer.DayCount, 31);
  EXPECT_FALSE(model.RegisterRead());
}

// A register whose first entry gives no date (no entry, or an era code no field has)
// opens on the default birth date, lists what it can, draws, and neither says nor
// writes anything.
TEST_F(ProgramModelTest, AStartOnAFirstEntryWithoutADateOpensOnTheDefaultDate) {
  const FieldTexts defaults = DefaultFields(Today.Year, Today.Month);
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> labels;
  };
  for (const Case& c :
       {Case{"no entry", Crlf({"*"}), {}},
        Case{"an empty file", "", {}},
        Case{"era code 9", Crlf({"9", "45", "1", "2", "0", "1980", "1", "1", "*"}), {"?45/1/2", "西暦1980/1/1"}},
        Case{"era code 6", Crlf({"6", "1", "1", "2", "*"}), {"?1/1/2"}},
        // 昭和 in code page 932, the era's name where its code belongs
        Case{"an era's name", Crlf({"\x8f\xba\x98\x61", "45", "1", "2", "*"}), {"?45/1/2"}},
        Case{"binary", std::string("\xff\xfe\x01\x00", 4), {"?//"}},
        // A UTF-8 byte-order mark before the first era code: that code is unknown.
        Case{"a byte-order mark", "\xef\xbb\xbf" + Crlf({"0", "1980", "1", "2", "*"}), {"?1980/1/2"}}}) {
    MemoryStore file;
    file.bytes = c.bytes;
    ProgramModel started(file, codec);
    const Answer answer = started.Start(Today, Now);
    ASSERT_TRUE(answer.Fields) << c.what;
    EXPECT_EQ(answer.Fields->BirthEra, defaults.BirthEra) << c.what;
    EXPECT_EQ(answer.Fields->BirthYear + "/" + answer.Fields->BirthMonth + "/" + answer.Fields->BirthDay,
              defaults.BirthYear + "/" + defaults.BirthMonth + "/" + defaults.BirthDay)
        << c.what;
    ASSERT_TRUE(answer.List) << c.what;
    EXPECT_EQ(answer.List->Labels, c.labels) << c.what;
    EXPECT_TRUE(answer.Boxes.empty()) << c.what;
    EXPECT_EQ(answer.Picture, PictureChange::Replaced) << c.what;
    EXPECT_EQ(file.writes, 0) << c.what;
  }
}

TEST_F(ProgramModelTest, AMonthStepGivesTheNewMonthAndItsChartInOneAnswer) {
  model.Start(Today, Now);
  const Answer next = model.NextMonth(Typed("1970", "10", "26"));
  ASSERT_TRUE(next.Fields);
  EXPECT_EQ(next.Fields->ExaminedYear, "2027");
  EXPECT_EQ(next.Fields->ExaminedMonth, "1");
  EXPECT_EQ(next.Picture, PictureChange::Replaced);
  EXPECT_EQ(model.Shown().Month.ExaminedYear, 2027);

  // A bad field writes its note over the chart and changes no control.
  const Answer bad = model.PreviousMonth(Typed("1970", "10", "26", "2027", "x"));
  EXPECT_FALSE(bad.Fields);
  EXPECT_EQ(bad.Picture, PictureChange::Overlaid);
  EXPECT_EQ(bad.Note.TextsAt(200, 180).size(), 1u);
  EXPECT_EQ(bad.DayCount, 31);
  EXPECT_EQ(model.Picture().TextsAt(200, 180).size(), 1u);
}

TEST_F(ProgramModelTest, TheDaysWordsAndTodayFollowTheChartAndItsPerson) {
  model.Start(Today, Now);
  const std::vector<std::string> words = model.DayWordsFrom();
  ASSERT_EQ(words.size(), 31u);
  EXPECT_EQ(words[0].rfind("2026年12月1日（火）\n", 0), 0u) << words[0];
  EXPECT_EQ(words[30].rfind("2026年12月31日（木）\n", 0), 0u) << words[30];
  EXPECT_EQ(model.TodayColumn(), 16);
  // A part of the month: what it holds of the range asked, the month's own words.
  struct Range {
    int first, count;
    std::size_t size;
  };
  for (const Range& range : {Range{16, 3, 3}, Range{29, 5, 2}, Range{30, 1, 1}, Range{31, 1, 0},
                             Range{-1, 5, 0}, Range{0, 0, 0}, Range{2147483647, 31, 0}, Range{0, 2147483647, 31}}) {
    const std::vector<std::string> part = model.DayWordsFrom(range.first, range.count);
    ASSERT_EQ(part.size(), range.size) << range.first << " " << range.count;
    for (std::size_t k = 0; k < part.size(); ++k) EXPECT_EQ(part[k], words[range.first + k]);
  }
  // The summary's curves are the day's words' own.
  const std::string today = model.TodaySummary();
  const std::size_t curves = words[16].find("身体");
  const std::string line = words[16].substr(curves, words[16].find('\n', curves) - curves);
  const std::string curveWords = line.substr(0, line.find("　"));
  EXPECT_EQ(today, "2026年12月17日（木）　先勝\n" + curveWords);

  // Another month of the same person: today is the same day, and not in the list.
  model.Display(Typed("1970", "10", "26", "2027", "3"));
  EXPECT_EQ(model.TodayColumn(), -1);
  EXPECT_EQ(model.DayWordsFrom().size(), 31u);
  EXPECT_EQ(model.TodaySummary(), today);

  // Another person's today.
  model.Display(Typed("2000", "1", "1", "2027", "3"));
  EXPECT_NE(model.TodaySummary(), today);
  EXPECT_EQ(model.TodaySummary().substr(0, today.find("　")), today.substr(0, today.find("　")));

  // Born after today: the chart draws, today has no summary; no chart, no days.
  model.Display(Typed("2030", "1", "1", "2030", "2"));
  EXPECT_EQ(model.DayWordsFrom().size(), 28u);
  EXPECT_EQ(model.TodaySummary(), "");
  model.Display(Typed("2030", "1", "1", "2029", "1"));
  EXPECT_TRUE(model.DayWordsFrom().empty());
  EXPECT_EQ(model.TodayColumn(), -1);
  EXPECT_EQ(model.TodaySummary(), "");
}

TEST_F(ProgramModelTest, ARefusedMonthClearsThePictureAndItsDays) {
  model.Start(Today, Now);
  const Answer answer = model.Display(Typed("1970", "10", "26", "1960", "1"));
  EXPECT_EQ(answer.Picture, PictureChange::Replaced);
  EXPECT_EQ(answer.DayCount, 0);
  EXPECT_EQ(answer.Boxes.size(), 1u);
  EXPECT_TRUE(model.DayWords(0).empty());
}

TEST_F(ProgramModelTest, RegisteringAsksForTheNameThenStoresListsAndPrintsIt) {
  model.Start(Today, Now);
  const FieldTexts fields = Typed("1981", "1", "1");
  const Answer done = RegisterAs(fields, std::string("  髙昭和  "));
  ASSERT_TRUE(done.List);
  EXPECT_EQ(done.List->Labels.front(), Named("髙昭和", "西暦1981/1/1"));
  EXPECT_EQ(done.List->BoxText, "髙昭和");
  EXPECT_EQ(store.writes, 2);  // the default file, then this one
  const Answer printed = model.Print(fields);
  ASSERT_TRUE(printed.Print);
  EXPECT_NE(printed.PrintPage.Dump().find("髙昭和さん"), std::string::npos);
  EXPECT_FALSE(printed.PrintPage.Empty());

  // Registering the date again offers its name; a cancel stores nothing.
  EXPECT_EQ(model.AddBirthDate(fields).NamePrefill, "髙昭和");
  EXPECT_TRUE(model.NameGiven(std::nullopt).Boxes.empty());
  EXPECT_EQ(store.writes, 2);
}

// A birth date the chart cannot read is never stored, or every later start would open
// on an entry that fails: the fields are checked first, with the chart's own boxes
// and note, and no name is asked.
TEST_F(ProgramModelTest, RegisteringChecksTheFieldsFirstAsTheChartDoes) {
  const std::string input(Text(TextId::InputErrorMessage));
  const std::string digits(Text(TextId::DigitsOnlyNote));
  const std::string method(Text(TextId::InputMethodNote));
  const std::string range = Text(TextId::YearRangeMessage, {"1000", "2999", Text(TextId::BirthDateLabel)});
  const std::string field(Text(TextId::BirthYearFieldLabel));
  struct Case {
    const char* year;
    Answer::Box box;
    std::string note;  // drawn over the chart, if any
  };
  for (const Case& c : {Case{"abc", {BoxKind::Message, input}, digits},
                        Case{"19a0", {BoxKind::Message, input}, digits},
                        Case{"１９７０", {BoxKind::Message, input}, method},
                        Case{"-1", {BoxKind::Message, input}, digits},
                        Case{"19😀0", {BoxKind::Message, input}, method},
                        Case{"", {BoxKind::Error, Text(TextId::NotIntegerMessage, {field})}, ""},
                        Case{"2147483648", {BoxKind::Error, Text(TextId::TooLargeMessage, {field, "2147483647"})}, ""},
                        Case{"3000", {BoxKind::Message, range}, range}}) {
    MemoryStore file;
    ProgramModel started(file, codec);
    started.Start(Today, Now);
    const std::string before = *file.bytes;
    const Answer answer = started.AddBirthDate(Typed(c.year, "10", "26"));
    EXPECT_FALSE(answer.AskName) << c.year;
    EXPECT_EQ(answer.Boxes, std::vector<Answer::Box>{c.box}) << c.year;
    EXPECT_EQ(answer.Note.TextsAt(200, 180), c.note.empty() ? std::vector<std::string>{} : std::vector{c.note})
        << c.year;
    EXPECT_EQ(answer.Picture, c.note.empty() ? PictureChange::None : PictureChange::Overlaid) << c.year;
    EXPECT_FALSE(started.NameGiven(std::string("x")).List) << c.year << ": no name is waited for";
    EXPECT_EQ(*file.bytes, before) << c.year;
    EXPECT_EQ(EntriesInUse(started.Entries()), 1) << c.year;
  }
}

// A name typed with combining marks is kept composed, as another face would type it,
// so that both faces find the same name; so is a new name.
TEST_F(ProgramModelTest, NamesAreKeptComposed) {
  model.Start(Today, Now);
  const FieldTexts fields = Typed("1981", "1", "1");
  const Answer done = RegisterAs(fields, std::string("\xE3\x81\x8B\xE3\x82\x99"));  // か U+3099
  ASSERT_TRUE(done.List);
  EXPECT_EQ(done.List->BoxText, "\xE3\x81\x8C");  // が
  model.Rename(-1);
  const Answer renamed = model.NameGiven(std::string("\xE3\x83\x8F\xE3\x82\x9A"));  // ハ U+309A
  ASSERT_TRUE(renamed.List);
  EXPECT_EQ(renamed.List->BoxText, "\xE3\x83\x91");  // パ
}

TEST_F(ProgramModelTest, TheChosenEntrysNameHoldsOverANewerUnnamedEntryOfTheSameDate) {
  model.Start(Today, Now);
  const FieldTexts fields = Typed("1981", "1", "1");
  RegisterAs(fields, std::string("髙昭"));
  RegisterAs(fields, std::string());
  EXPECT_EQ(model.NameFor(fields), "");
  const Answer chosen = model.Choose(fields, 1);
  ASSERT_TRUE(chosen.List);
  EXPECT_EQ(chosen.List->BoxText, "髙昭");
  EXPECT_EQ(model.AddBirthDate(fields).NamePrefill, "髙昭");
  model.NameGiven(std::nullopt);
  EXPECT_NE(model.Print(fields).PrintPage.Dump().find("髙昭さん"), std::string::npos);
  // Typed fields of another date take that date's name, not the chosen entry's.
  EXPECT_EQ(model.NameFor(Typed("1982", "2", "2")), "");
}

TEST_F(ProgramModelTest, ARegistrationKeepsWhatAnotherWriterStored) {
  model.Start(Today, Now);
  // Another window adds 1982/2/2 with a name after this one read the register.
  store.bytes = Crlf({"0", "1982", "2", "2", "0", "1970", "10", "26", "*", "", "", "", "name1=B"});
  const Answer done = RegisterAs(Typed("1981", "1", "1"), std::string("A"));
  ASSERT_TRUE(done.List);
  EXPECT_EQ(done.List->Labels, (std::vector<std::string>{Named("A", "西暦1981/1/1"), Named("B", "西暦1982/2/2"),
                                                         "西暦1970/10/26"}));
}

// The name is asked over the register as stored now: another writer's entries are
// listed first, and a register gone from its place is made again without a word.
TEST_F(ProgramModelTest, RegisteringListsWhatIsStoredBeforeAskingTheName) {
  model.Start(Today, Now);
  store.bytes = Crlf({"0", "1982", "2", "2", "*", "", "", ""});
  const Answer asked = model.AddBirthDate(Typed("1981", "1", "1"));
  EXPECT_TRUE(asked.AskName);
  ASSERT_TRUE(asked.List);
  EXPECT_EQ(asked.List->Labels, std::vector<std::string>{"西暦1982/2/2"});
  model.NameGiven(std::nullopt);

  store.bytes.reset();
  const Answer again = model.AddBirthDate(Typed("1981", "1", "1"));
  EXPECT_TRUE(again.AskName);
  EXPECT_TRUE(again.Boxes.empty());
  const Answer done = model.NameGiven(std::string());
  EXPECT_TRUE(done.Boxes.empty());
  EXPECT_EQ(InUse(*ReadRegisterBytes(*store.bytes, codec)),
            (std::vector<RegisterEntry>{{"0", "1981", "1", "1"}, {"0", "1982", "2", "2"}}));
}

TEST_F(ProgramModelTest, ARereadListsWhatAnotherWriterStored) {
  model.Start(Today, Now);
  store.bytes = Crlf({"0", "1982", "2", "2", "*", "", "", ""});
  const Answer answer = model.Reread();
  ASSERT_TRUE(answer.List);
  EXPECT_EQ(answer.List->Labels, std::vector<std::string>{"西暦1982/2/2"});
  // Bytes that do not read change nothing.
  store.bytes = "0\r\n" + std::string(RegisterMaxLineBytes + 1, '1');
  EXPECT_FALSE(model.Reread().List);
  EXPECT_EQ(EntriesInUse(model.Entries()), 1);
  // Nor do bytes that list the same labels: the box keeps the entry it shows.
  store.bytes = Crlf({"0", "1982", "2", "2", "*", "", "", ""});
  EXPECT_FALSE(model.Reread().List);
}

TEST_F(ProgramModelTest, RenameAndRemoveWithoutAnIndexTakeTheEntryTheBoxShows) {
  model.Start(Today, Now);
  RegisterAs(Typed("1981", "1", "1"), std::string("A"));
  RegisterAs(Typed("1982", "2", "2"), std::string("B"));
  EXPECT_EQ(model.Rename(-1).NamePrefill, "B");  // the latest, shown after a registration
  model.NameGiven(std::nullopt);
  const Answer chosen = model.Choose(Typed("1982", "2", "2"), 1);
  ASSERT_TRUE(chosen.List);
  EXPECT_EQ(chosen.List->BoxText, "A");
  EXPECT_EQ(model.Rename(-1).NamePrefill, "A");
  model.NameGiven(std::nullopt);
  EXPECT_EQ(model.Remove(-1).Question, Text(TextId::RemoveQuestion, {Named("A", "西暦1981/1/1")}));
}

// Another writer's change moves entries under the box: it keeps showing the person
// of the fields and the chart, a rename or removal acts on that person, and on nothing
// once they are gone.
TEST_F(ProgramModelTest, TheBoxKeepsItsPersonWhenAnotherWriterChangesTheRegister) {
  model.Start(Today, Now);
  RegisterAs(Typed("1981", "1", "1"), std::string("Aki"));
  RegisterAs(Typed("1982", "2", "2"), std::string("Bo"));
  model.Choose(Typed("1981", "1", "1"), 1);
  // Another window registers Zoe on top.
  store.bytes = Crlf({"0", "1990", "3", "3", "0", "1982", "2", "2", "0", "1981", "1", "1", "*", "", "", ""}) +
                "name1=Zoe\r\nname2=Bo\r\nname3=Aki\r\n";
  const Answer moved = model.Reread();
  ASSERT_TRUE(moved.List);
  EXPECT_EQ(moved.List->BoxText, "Aki");
  EXPECT_EQ(model.Rename(-1).NamePrefill, "Aki");
  const Answer renamed = model.NameGiven(std::string("Akiko"));
  ASSERT_TRUE(renamed.List);
  EXPECT_EQ(renamed.List->Labels[2], Named("Akiko", "西暦1981/1/1"));
  EXPECT_EQ(renamed.List->BoxText, "Akiko") << "the box stays on the renamed entry";
  EXPECT_NE(store.bytes->find("name1=Zoe"), std::string::npos);

  // Another window removes her: the box shows nobody, and the commands do nothing.
  store.bytes = Crlf({"0", "1990", "3", "3", "*", "", "", ""}) + "name1=Zoe\r\n";
  const Answer gone = model.Reread();
  ASSERT_TRUE(gone.List);
  EXPECT_EQ(gone.List->BoxText, "");
  EXPECT_FALSE(model.Rename(-1).AskName);
  EXPECT_FALSE(model.Remove(-1).AskConfirm);
}

// A note in place of another puts the picture back as it was before the first, so no
// end of the longer one shows; the same note again is only drawn over itself.
TEST_F(ProgramModelTest, ANewNoteTakesTheOldOnesPlace) {
  model.Start(Today, Now);
  const Drawing chart = model.Picture();
  const Answer digits = model.Display(Typed("19a0", "10", "26"));
  EXPECT_EQ(digits.Picture, PictureChange::Overlaid);
  const Answer again = model.Display(Typed("19a0", "10", "26"));
  EXPECT_EQ(again.Picture, PictureChange::Overlaid);
  EXPECT_EQ(model.Picture().TextsAt(200, 180).size(), 1u);
  const Answer month = model.Display(Typed("1970", "13", "26"));
  EXPECT_EQ(month.Picture, PictureChange::Replaced);
  EXPECT_EQ(month.PictureDrawing, chart);
  EXPECT_EQ(month.DayCount, 31);
  EXPECT_EQ(month.Note.TextsAt(200, 180),
            std::vector<std::string>{Text(TextId::MonthRangeMessage, {"1", "12", Text(TextId::BirthDateLabel)})});
  EXPECT_EQ(model.Picture().TextsAt(200, 180), month.Note.TextsAt(200, 180));
  // After a refused month, an input note replaces the refusal's.
  model.Display(Typed("1970", "10", "26", "1960", "1"));
  const Answer after = model.Display(Typed("1970", "10", "x"));
  EXPECT_EQ(after.Picture, PictureChange::Replaced);
  EXPECT_TRUE(model.Picture().TextsAt(250, 180).empty());
}

TEST_F(ProgramModelTest, AnEntryIsRenamedOrRemovedInItsPlaceAfterOneQuestion) {
  model.Start(Today, Now);
  RegisterAs(Typed("1981", "1", "1"), std::string("A"));
  RegisterAs(Typed("1982", "2", "2"), std::string());
  const Answer prompt = model.Rename(1);
  ASSERT_TRUE(prompt.AskName);
  EXPECT_EQ(prompt.NamePrefill, "A");
  Answer renamed = model.NameGiven(std::string("B"));
  ASSERT_TRUE(renamed.List);
  EXPECT_EQ(renamed.List->Labels,
            (std::vector<std::string>{"西暦1982/2/2", Named("B", "西暦1981/1/1"), "西暦1970/10/26"}));

  const Answer question = model.Remove(0);
  ASSERT_TRUE(question.AskConfirm);
  EXPECT_EQ(question.Question, Text(TextId::RemoveQuestion, {"西暦1982/2/2"}));
  EXPECT_TRUE(model.Confirmed(false).Boxes.empty());
  EXPECT_EQ(EntriesInUse(model.Entries()), 3);
  // Removed from the register as stored now, even when another writer moved it.
  store.bytes = Crlf({"0", "1990", "3", "3", "0", "1982", "2", "2", "*"});
  model.Remove(0);  // the entry at the top of the list as read before
  const Answer removed = model.Confirmed(true);
  ASSERT_TRUE(removed.List);
  EXPECT_EQ(removed.List->Labels, std::vector<std::string>{"西暦1990/3/3"});
  EXPECT_EQ(EntriesInUse(*ReadRegisterBytes(*store.bytes, codec)), 1);
}

TEST_F(ProgramModelTest, ARegisterThatCannotBeReadIsNeverWrittenOver) {
  model.Start(Today, Now);
  store.readFails = true;
  const Answer refused = model.AddBirthDate(Typed("1981", "1", "1"));
  EXPECT_FALSE(refused.AskName) << "no name is asked for what cannot be stored";
  EXPECT_EQ(BoxTexts(refused), std::vector<std::string>{NotOverwrittenMessage("Biodata.txt")});
  // Unreadable only by the time the name is given: still nothing is written.
  store.readFails = false;
  ASSERT_TRUE(model.AddBirthDate(Typed("1981", "1", "1")).AskName);
  store.readFails = true;
  const Answer done = model.NameGiven(std::string());
  EXPECT_EQ(BoxTexts(done), std::vector<std::string>{NotOverwrittenMessage("Biodata.txt")});
  EXPECT_EQ(store.writes, 1);
}

TEST_F(ProgramModelTest, ALinkToNoFileIsNotSaidToKeepItsContent) {
  model.Start(Today, Now);
  store.dangling = true;
  const Answer refused = model.AddBirthDate(Typed("1981", "1", "1"));
  EXPECT_EQ(BoxTexts(refused), std::vector<std::string>{NotOverwrittenMessage("Biodata.txt", false)});
  EXPECT_EQ(BoxTexts(refused).front().find(OldContentKeptSentence), std::string::npos);
}

TEST_F(ProgramModelTest, AFailedWriteSaysSoAndListsWhatIsStored) {
  model.Start(Today, Now);
  store.writeFails = true;
  const Answer done = RegisterAs(Typed("1981", "1", "1"), std::string());
  EXPECT_EQ(BoxTexts(done).front(), NotReplacedMessage("Biodata.txt", true));
  ASSERT_TRUE(done.List);
  EXPECT_EQ(done.List->Labels, std::vector<std::string>{"西暦1970/10/26"});
}

// The store gives a cause; the model words it with the place, as the user reads it.
TEST_F(ProgramModelTest, EachCauseOfTheStoreIsWordedWithThePlace) {
  using Cause = RegisterStore::Cause;
  const struct {
    Cause cause;
    std::string message;
  } reads[] = {
      {Cause::NotAFile, NotReadMessage("Biodata.txt", NotRegularFileCause)},
      {Cause::DanglingLink, NotReadMessage("Biodata.txt", DanglingLinkCause)},
      {Cause::Denied, NotReadMessage("Biodata.txt")},
      {Cause::BrokeOff, NotReadMessage("Biodata.txt", LineTooLongCause)},
      {Cause::Unavailable, std::string(Text(TextId::StorageUnavailableMessage))},
  };
  for (const auto& row : reads) {
    MemoryStore failing;
    failing.readCause = row.cause;
    ProgramModel started(failing, codec);
    EXPECT_EQ(BoxTexts(started.Start(Today, Now)), std::vector<std::string>{row.message}) << row.message;
  }
  // A write: the first one creates the register, a later one replaces it.
  const struct {
    RegisterStore::WriteResult result;
    std::string created;
    std::string replaced;
  } writes[] = {
      {{Cause::NoFolder, "/home/x/Norbex"}, FolderNotCreatedMessage("/home/x/Norbex"),
       FolderNotCreatedMessage("/home/x/Norbex")},
      {{Cause::Full}, std::string(Text(TextId::StorageFullMessage)), std::string(Text(TextId::StorageFullMessage))},
      {{Cause::Denied, {}, true}, NotCreatedMessage("Biodata.txt", FileLockedCause),
       NotWrittenMessage("Biodata.txt", FileLockedCause, true)},
      {{Cause::NoTemporary}, NotCreatedMessage("Biodata.txt", NoTemporaryFileCause),
       NotWrittenMessage("Biodata.txt", NoTemporaryFileCause, false)},
      {{Cause::BrokeOff, {}, true}, NotCreatedMessage("Biodata.txt", WriteBrokeOffCause),
       NotWrittenMessage("Biodata.txt", WriteBrokeOffCause, true)},
      {{Cause::NotReplaced}, NotCreatedMessage("Biodata.txt", NotReplacedCause),
       NotReplacedMessage("Biodata.txt", false)},
  };
  for (const auto& row : writes) {
    MemoryStore failing;
    failing.writeResult = row.result;
    ProgramModel started(failing, codec);
    EXPECT_EQ(BoxTexts(started.Start(Today, Now)), std::vector<std::string>{row.created}) << row.created;
    failing.bytes = std::string(DefaultRegisterFileBytes);
    ASSERT_TRUE(started.AddBirthDate(Typed("1981", "1", "1")).AskName);
    EXPECT_EQ(BoxTexts(started.NameGiven(std::string())).front(), row.replaced) << row.replaced;
  }
}

// Another writer removes the person chosen from the list: nothing is named or printed
// under that name any more.
TEST_F(ProgramModelTest, ARereadThatLosesTheChosenEntryDropsIt) {
  model.Start(Today, Now);
  const FieldTexts fields = Typed("1981", "1", "1");
  RegisterAs(fields, std::string("Aki"));
  RegisterAs(fields, std::string());
  model.Choose(fields, 1);
  ASSERT_EQ(model.NameFor(fields), "Aki");
  store.bytes = Crlf({"0", "1981", "1", "1", "*", "", "", ""});
  model.Reread();
  EXPECT_EQ(model.NameFor(fields), "");
  const Answer printed = model.Print(fields);
  ASSERT_TRUE(printed.Print);
  EXPECT_EQ(printed.PrintPage.Dump().find("Aki"), std::string::npos);
}

// One question waits at a time: a command that asks another takes its place, and an
// answer of the other kind leaves it waiting.
TEST_F(ProgramModelTest, TheLatestQuestionIsTheOneAnswered) {
  model.Start(Today, Now);
  RegisterAs(Typed("1981", "1", "1"), std::string("A"));
  // A registration's name, then a removal's question: only the removal is answered.
  ASSERT_TRUE(model.AddBirthDate(Typed("1982", "2", "2")).AskName);
  ASSERT_TRUE(model.Remove(0).AskConfirm);
  EXPECT_FALSE(model.NameGiven(std::string("B")).List);
  EXPECT_EQ(EntriesInUse(model.Entries()), 2);
  ASSERT_TRUE(model.Confirmed(true).List);
  EXPECT_EQ(InUse(model.Entries()), (std::vector<RegisterEntry>{{"0", "1970", "10", "26"}}));
  // A rename's name, then a registration's: the name goes to the new entry.
  ASSERT_TRUE(model.Rename(0).AskName);
  ASSERT_TRUE(model.AddBirthDate(Typed("1983", "3", "3")).AskName);
  const Answer registered = model.NameGiven(std::string("C"));
  ASSERT_TRUE(registered.List);
  EXPECT_EQ(registered.List->Labels, (std::vector<std::string>{Named("C", "西暦1983/3/3"), "西暦1970/10/26"}));
  // An import's question, then a rename's: the answer to the question does nothing.
  ASSERT_TRUE(model.Import(Typed("1970", "10", "26"), Crlf({"3", "50", "5", "5", "*"}), "x.txt").AskConfirm);
  ASSERT_TRUE(model.Rename(1).AskName);
  EXPECT_FALSE(model.Confirmed(true).List);
  const Answer renamed = model.NameGiven(std::string("D"));
  ASSERT_TRUE(renamed.List);
  EXPECT_EQ(renamed.List->Labels, (std::vector<std::string>{Named("C", "西暦1983/3/3"), Named("D", "西暦1970/10/26")}));
  // Each answer is taken once.
  EXPECT_FALSE(model.NameGiven(std::string("E")).List);
}

TEST_F(ProgramModelTest, AnImportAsksBeforeReplacingEntriesAndCancelKeepsThem) {
  model.Start(Today, Now);
  const std::string before = *store.bytes;
  const std::string file = Crlf({"3", "50", "5", "5", "*", "", "", ""});
  const Answer asked = model.Import(Typed("1970", "10", "26"), file, "x.txt");
  EXPECT_TRUE(asked.AskConfirm);
  EXPECT_EQ(asked.Question, ImportQuestion);
  EXPECT_TRUE(model.Confirmed(false).Boxes.empty());
  EXPECT_EQ(store.bytes, before);

  model.Import(Typed("1970", "10", "26"), file, "x.txt");
  const Answer taken = model.Confirmed(true);
  EXPECT_EQ(store.bytes, file);
  ASSERT_TRUE(taken.Fields);
  EXPECT_EQ(taken.Fields->BirthEra, 3);
  EXPECT_EQ(taken.Fields->BirthYear, "50");
  EXPECT_EQ(model.Export(), file);
}


// Each file either becomes the register or changes nothing, with one message naming
// the first line that cannot be read.
struct ImportCase {
  const char* what;
  std::string bytes;
  std::string cause;  // empty: taken
};

void PrintTo(const ImportCase& c, std::ostream* out) { *out << c.what; }

class ImportTable : public ProgramModelTest, public ::testing::WithParamInterface<ImportCase> {};

TEST_P(ImportTable, TakesAWholeRegisterOrNothing) {
  const ImportCase& c = GetParam();
  model.Start(Today, Now);
  const std::string before = *store.bytes;
  Answer answer = model.Import(Typed("1970", "10", "26"), c.bytes, "x.txt");
  if (answer.AskConfirm) answer = model.Confirmed(true);
  if (c.cause.empty()) {
    EXPECT_TRUE(answer.List) << c.what;
    EXPECT_NE(*store.bytes, before);
    return;
  }
  EXPECT_EQ(BoxTexts(answer), std::vector<std::string>{NotReadMessage("x.txt", c.cause)});
  EXPECT_FALSE(answer.AskConfirm);
  EXPECT_EQ(*store.bytes, before);
  EXPECT_EQ(EntriesInUse(model.Entries()), 1);
}

std::string Line(int n) { return Text(TextId::ImportBadLineCause, {std::to_string(n)}); }

INSTANTIATE_TEST_SUITE_P(
    Files, ImportTable,
    ::testing::Values(
        ImportCase{"one entry", Crlf({"2", "45", "10", "26", "*"}), ""},
        ImportCase{"an era code past the fields' eras", Crlf({"9", "5", "5", "5", "*"}), Line(1)},
        ImportCase{"era code 6 in the second entry", Crlf({"5", "1", "5", "1", "6", "1", "5", "1", "*"}), Line(5)},
        ImportCase{"an era code with a leading zero", Crlf({"05", "1", "5", "1", "*"}), Line(1)},
        ImportCase{"令和 as code 5", Crlf({"5", "1", "5", "1", "*"}), ""},
        ImportCase{"an era year past the era's end", Crlf({"4", "50", "1", "1", "*"}), ""},
        ImportCase{"a year before the chart's years", Crlf({"0", "1970", "1", "1", "0", "999", "1", "1", "*"}), Line(6)},
        ImportCase{"an era year past the chart's years", Crlf({"5", "982", "1", "1", "*"}), Line(2)},
        ImportCase{"an empty file", "", std::string(Text(TextId::ImportEmptyCause))},
        ImportCase{"blank lines only", "\r\n \r\n", std::string(Text(TextId::ImportEmptyCause))},
        ImportCase{"the end mark alone", Crlf({"*"}), std::string(Text(TextId::ImportNoEntryCause))},
        ImportCase{"no end mark", Crlf({"0", "1970", "1", "1"}), std::string(Text(TextId::ImportNoEndMarkCause))},
        ImportCase{"a cut-off group", Crlf({"0", "1970", "1"}), std::string(Text(TextId::ImportNoEndMarkCause))},
        ImportCase{"a byte-order mark", "\xEF\xBB\xBF" + Crlf({"0", "1970", "1", "1", "*"}), Line(1)},
        ImportCase{"UTF-16", std::string("\xFF\xFE" "0\0\r\0\n\0", 8), Line(1)},
        ImportCase{"random bytes", "\x89PNG\r\n\x1a\n\0\0", Line(1)},
        ImportCase{"a letter in the year", Crlf({"0", "19x0", "1", "1", "*"}), Line(2)},
        ImportCase{"month 13", Crlf({"0", "1970", "1", "1", "0", "1970", "13", "1", "*"}), Line(7)},
        ImportCase{"30 February", Crlf({"0", "2000", "2", "30", "*"}), Line(4)},
        ImportCase{"a year beyond 32 bits", Crlf({"0", "99999999999", "1", "1", "*"}), Line(2)}));

TEST_F(ProgramModelTest, AnImportOfMoreThanEightKeepsTheNewestEightAndSaysSo) {
  model.Start(Today, Now);
  std::string file;
  for (int i = 1; i <= 10; ++i) file += Crlf({"0", "1970", "1", std::to_string(i)});
  file += Crlf({"*"});
  model.Import(Typed("1970", "10", "26"), file, "ten.txt");
  const Answer answer = model.Confirmed(true);
  ASSERT_TRUE(answer.List);
  EXPECT_EQ(answer.List->Labels.size(), 8u);
  EXPECT_EQ(answer.List->Labels.front(), "西暦1970/1/1");
  EXPECT_EQ(BoxTexts(answer), std::vector<std::string>{Text(TextId::ImportKeptNewestMessage, {"ten.txt", "10", "8"})});
  EXPECT_EQ(EntriesInUse(*ReadRegisterBytes(*store.bytes, codec)), 8);
}

// n entries 西暦1970/1/1 .. 1970/1/n, most recent first, each named P1 .. Pn, in a
// register file.
std::string NamedEntries(int n) {
  std::string file;
  std::string names;
  for (int i = 1; i <= n; ++i) {
    file += Crlf({"0", "1970", "1", std::to_string(i)});
    names += Crlf({"name" + std::to_string(i) + "=P" + std::to_string(i)});
  }
  return file + Crlf({"*", "", "", ""}) + names;
}

// The labels of the first n of NamedEntries.
std::vector<std::string> NamedLabels(int n) {
  std::vector<std::string> labels;
  for (int i = 1; i <= n; ++i) labels.push_back(Named("P" + std::to_string(i), "西暦1970/1/" + std::to_string(i)));
  return labels;
}

TEST_F(ProgramModelTest, AnImportOfMoreThanEightKeepsTheNamesOfTheNewestEight) {
  model.Start(Today, Now);
  model.Import(Typed("1970", "10", "26"), NamedEntries(10), "ten.txt");
  const Answer answer = model.Confirmed(true);
  ASSERT_TRUE(answer.List);
  EXPECT_EQ(answer.List->Labels, NamedLabels(8));
  EXPECT_EQ(BoxTexts(answer), std::vector<std::string>{Text(TextId::ImportKeptNewestMessage, {"ten.txt", "10", "8"})});
  EXPECT_EQ(InUse(*ReadRegisterBytes(*store.bytes, codec)), InUse(model.Entries()));
}

// A register file of more entries than a file keeps, however many, is listed as the
// next save keeps it: the newest eight with their names, and one box says so before
// anything is written. The next registration keeps the names of the seven that stay.
TEST_F(ProgramModelTest, AStartOnMoreThanEightEntriesListsTheNewestEightWithNamesAndSaysSo) {
  for (const int n : {8, 9, 10, 20}) {
    MemoryStore file;
    file.bytes = NamedEntries(n);
    ProgramModel started(file, codec);
    const Answer answer = started.Start(Today, Now);
    ASSERT_TRUE(answer.List) << n;
    EXPECT_EQ(answer.List->Labels, NamedLabels(std::min(n, RegisterFileEntries))) << n;
    EXPECT_EQ(BoxTexts(answer), n > RegisterFileEntries ? std::vector<std::string>{KeptNewestMessage("Biodata.txt", n)}
                                                        : std::vector<std::string>{})
        << n;
    EXPECT_EQ(file.writes, 0) << n;

    ASSERT_TRUE(started.AddBirthDate(Typed("1981", "1", "1")).AskName) << n;
    const Answer done = started.NameGiven(std::string("A"));
    ASSERT_TRUE(done.List) << n;
    std::vector<std::string> expected = NamedLabels(7);
    expected.insert(expected.begin(), Named("A", "西暦1981/1/1"));
    EXPECT_EQ(done.List->Labels, expected) << n;
    EXPECT_TRUE(done.Boxes.empty()) << n;
    ASSERT_TRUE(file.bytes) << n;
    EXPECT_EQ(InUse(*ReadRegisterBytes(*file.bytes, codec)), InUse(started.Entries())) << n;
  }
}

TEST_F(ProgramModelTest, AStoreThatKeepsNothingSaysSoOnceAndEachRegistrationLastsInMemory) {
  store.unavailable = true;
  const Answer start = model.Start(Today, Now);
  EXPECT_EQ(BoxTexts(start), std::vector<std::string>{std::string(Text(TextId::StorageUnavailableMessage))});
  ASSERT_TRUE(start.List);
  EXPECT_EQ(start.List->Labels.size(), 1u);
  const Answer done = RegisterAs(Typed("1981", "1", "1"), std::string());
  EXPECT_EQ(BoxTexts(done), std::vector<std::string>{std::string(Text(TextId::NotStoredMessage))});
  ASSERT_TRUE(done.List);
  EXPECT_EQ(done.List->Labels.size(), 2u);
  EXPECT_EQ(store.writes, 0);
}

TEST_F(ProgramModelTest, PrintWithAFieldThatIsNoNumberKeepsTheChart) {
  model.Start(Today, Now);
  for (const char* year : {"", "4294967295"}) {
    const Answer answer = model.Print(Typed("1970", "10", "26", year));
    EXPECT_EQ(answer.Boxes.size(), 1u);
    EXPECT_EQ(answer.Picture, PictureChange::None) << year;
    EXPECT_FALSE(answer.Print);
    EXPECT_FALSE(model.DayWords(0).empty());
  }
}

TEST_F(ProgramModelTest, TheCalendarExportAsksFromTheChartsMonthAndWritesTheShownPersonsFile) {
  model.Start(Today, Now);
  RegisterAs(Typed("1970", "10", "26"), "Hanako");
  const Answer ask = model.ExportCalendar(Typed("1970", "10", "26", "2027", "3"));
  EXPECT_EQ(ask.Picture, PictureChange::Replaced);
  ASSERT_TRUE(ask.AskCalendar);
  EXPECT_EQ(*ask.AskCalendar, (CalendarChoice{"2027-03", "12", false, std::nullopt,
                                              "critical,tenchusatsu,tenchusatsu-month,tenchusatsu-year", "08:00"}));

  // The face's zone places the reminders: here nine hours east of UTC.
  std::vector<CivilDate> asked;
  const LocalTimeToUtc japan = [&asked](const CivilDate& day, int minutes) {
    asked.push_back(day);
    return (DayNumber(day.Year, day.Month, day.Day) - DayNumber(1970, 1, 1)) * 86400 + (minutes - 9 * 60) * 60;
  };
  const Answer file = model.CalendarChosen({"2027-03", "1", true, "7:05", "taian"}, japan);
  EXPECT_TRUE(file.Boxes.empty());
  ASSERT_TRUE(file.File);
  EXPECT_EQ(file.File->Name, "Hanako.ics");
  EXPECT_EQ(file.File->Type, "text/calendar");
  const std::string& ics = file.File->Bytes;
  EXPECT_NE(ics.find("X-WR-CALNAME:" + Text(TextId::CalendarName, {"Hanako"}) + "\r\n"), std::string::npos);
  // Stamped with the moment the face last gave.
  EXPECT_NE(ics.find("DTSTAMP:20261217T093320Z\r\n"), std::string::npos);
  EXPECT_NE(ics.find("DTSTART;VALUE=DATE:202703"), std::string::npos);
  EXPECT_EQ(ics.find("DTSTART;VALUE=DATE:202704"), std::string::npos);
  // Each event says whose day it is; the reminders go on the 大安 days only, at 7:05
  // of the day in the face's zone.
  EXPECT_EQ(ics.find("SUMMARY:大安"), std::string::npos);
  EXPECT_EQ(ics.find("SUMMARY:天中殺"), std::string::npos);
  const auto count = [&ics](std::string_view what) {
    std::size_t n = 0;
    for (auto at = ics.find(what); at != std::string::npos; at = ics.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_GT(count("SUMMARY:Hanako 大安\r\n"), 2u);
  EXPECT_EQ(count("BEGIN:VALARM"), count("SUMMARY:Hanako 大安\r\n"));
  EXPECT_EQ(count("T220500Z\r\n"), count("SUMMARY:Hanako 大安\r\n"));
  EXPECT_EQ(asked.size(), count("BEGIN:VALARM"));
  model.SetToday(Today, Now + 60);
  const Answer later = model.CalendarChosen({"2027-03", "1", true, "7:05", "taian"}, japan);
  ASSERT_TRUE(later.File);
  EXPECT_NE(later.File->Bytes.find("DTSTAMP:20261217T093420Z\r\n"), std::string::npos);
}

TEST_F(ProgramModelTest, TheCalendarExportNamesTheFirstFieldItCannotRead) {
  model.Start(Today, Now);
  // A month beyond the chart's years gets the chart's box, and no dialog.
  const Answer far = model.ExportCalendar(Typed("1970", "10", "26", "3050", "6"));
  EXPECT_FALSE(far.AskCalendar);
  EXPECT_EQ(far.Boxes, (std::vector<Answer::Box>{
                           {BoxKind::Message, Text(TextId::YearRangeMessage, {"1000", "2999", Text(TextId::ExaminedMonthLabel)})}}));
  ASSERT_TRUE(model.ExportCalendar(Typed("1970", "10", "26")).AskCalendar);
  const std::string alarm = Text(TextId::CalendarAlarmError, {Text(TextId::CalendarAlarmLabel)});
  const auto months = [](const char* last) {
    return Text(TextId::CalendarMonthsError, {Text(TextId::CalendarMonthsLabel), "", "1", last});
  };
  const struct {
    CalendarChoice choice;
    std::string message;
  } rows[] = {
      {{"2026-13", "121", false, "25:00"},
       Text(TextId::CalendarFromError, {Text(TextId::CalendarFromLabel), "", "1000", "2999"})},
      {{"2026-12", "0", false, std::nullopt}, months("120")},
      // A reminder asked for without its time is not dropped.
      {{"2026-12", "12", false, ""}, alarm},
      {{"2026-12", "12", false, "8時"}, alarm},
      // The months stop at the chart's last month.
      {{"2999-06", "12", false, std::nullopt}, months("7")},
      {{"2026-12", "12", false, "8:00", "critical,daian"},
       Text(TextId::CalendarAlarmKindsError,
            {Text(TextId::CalendarAlarmKindsLabel), "",
             "critical, tenchusatsu, tenchusatsu-month, tenchusatsu-year, tensha, ichiryu, taian"})},
  };
  for (const auto& row : rows) {
    const Answer answer = model.CalendarChosen(row.choice, {});
    SCOPED_TRACE(row.message);
    EXPECT_FALSE(answer.File) << row.message;
    ASSERT_EQ(answer.Boxes.size(), 1u) << row.message;
    EXPECT_EQ(answer.Boxes[0].Kind, BoxKind::Error);
    EXPECT_EQ(answer.Boxes[0].Text, row.message);
  }
}

TEST_F(ProgramModelTest, PlanningNeedsAChartTheFieldsGiveNow) {
  model.Start(Today, Now);
  ASSERT_TRUE(model.YearView(Typed("1970", "10", "26")).ShowYear);
  // A field out of range leaves the last chart under its message; neither dialog
  // opens.
  const Answer wrong = model.ExportCalendar(Typed("1970", "13", "26"));
  EXPECT_FALSE(wrong.AskCalendar);
  EXPECT_EQ(wrong.Boxes.size(), 1u);
  EXPECT_FALSE(model.YearView(Typed("1970", "13", "26")).ShowYear);
  // A refused month clears the chart: the export then has no person.
  EXPECT_FALSE(model.ExportCalendar(Typed("1970", "10", "26", "1960", "1")).AskCalendar);
  EXPECT_FALSE(model.YearView(Typed("1970", "10", "26", "1960", "1")).ShowYear);
  EXPECT_FALSE(model.CalendarChosen({"2026-12", "12", false, ""}, {}).File);
}

TEST_F(ProgramModelTest, TheYearViewShowsTheExaminedYearOnScreenAndOnPaper) {
  model.Start(Today, Now);
  RegisterAs(Typed("1970", "10", "26"), "Hanako");
  const Answer answer = model.YearView(Typed("1970", "10", "26", "2027", "5"));
  ASSERT_TRUE(answer.ShowYear);
  EXPECT_EQ(answer.YearCaption, Text(TextId::YearViewCaption, {"2027"}));
  // The person's title at the top left, and May in its row, on screen and on paper.
  const std::vector<std::string> title{Text(TextId::YearTitleLine, {"Hanako", "西暦1970", "10", "26", "2027"})};
  EXPECT_EQ(answer.YearDrawing.TextsAt(10, 15), title);
  EXPECT_EQ(answer.YearDrawing.TextsAt(3, YearCellTop + 4 * YearCellHeight + 4), std::vector<std::string>{"5月"});
  const Drawing printed = model.YearPage(PrintScale);
  EXPECT_EQ(printed.TextsAt(10 * PrintScale, 15 * PrintScale), title);
  EXPECT_EQ(printed.TextsAt(3 * PrintScale, (YearCellTop + 4 * YearCellHeight + 4) * PrintScale),
            std::vector<std::string>{"5月"});
}

}  // namespace
