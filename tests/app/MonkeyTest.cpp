// SPDX-License-Identifier: MIT

// Tens of thousands of random actions on the real window: field texts of every kind,
// era choices, the three buttons, choices from the register list, registrations and
// now and then a print, every box answered. Seeded, so a failure repeats exactly.
// Afterwards the window must still draw a chart exactly as a fresh one does, and the
// register file must be one the program can read and save again unchanged.

#include "Chart.h"
#include "FormFixture.h"
#include "IconvCp932Codec.h"
#include "RegisterBytes.h"
#include "RegisterFile.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t Seed = 20240515;
// Enough to cycle the register list many times over and reach far-off months; a few
// seconds in a debug build.
constexpr int Actions = 20000;

// Texts a user could type or paste, weighted towards the plausible.
class TextSource {
 public:
  explicit TextSource(std::mt19937& random) : m_random(random) {}

  // Mostly plausible Gregorian or era years, sometimes any year a field holds.
  QString Year() {
    const int kind = Uniform(0, 19);
    if (kind < 13) return QString::number(Uniform(1900, 2100));
    if (kind < 15) return QString::number(Uniform(1, 64));
    if (kind < 16) return QString::number(Uniform(0, 3000));
    return Odd(8 + kind % 2);
  }
  QString Month() { return Plausible(12); }
  QString Day() { return Plausible(31); }

 private:
  QString Plausible(int last) {
    const int kind = Uniform(0, 9);
    if (kind < 7) return QString::number(Uniform(1, last));
    if (kind < 8) return QString::number(Uniform(0, last + 1));
    return Odd(kind);
  }

  // kind 8: a text from the list of awkward ones; 9: random characters.
  QString Odd(int kind) {
    static const QStringList awkward = {
        QString(),                      // empty: the conversion refuses it
        QStringLiteral("0"),
        QStringLiteral("007"),
        QStringLiteral("2147483647"),   // the largest a field converts
        QStringLiteral("2147483648"),   // one beyond
        QStringLiteral("99999999999999999999"),
        QStringLiteral("１９７０"),      // full-width digits
        QStringLiteral("١٢"),           // Arabic-Indic digits
        QStringLiteral("-3"),
        QStringLiteral("+5"),
        QStringLiteral(" 12"),
        QStringLiteral("12a"),
        QStringLiteral("平成"),
        QStringLiteral("😀"),
        QStringLiteral("\t"),
        QString(300, QLatin1Char('9')),
    };
    if (kind == 8) return awkward[Uniform(0, static_cast<int>(awkward.size()) - 1)];
    QString garbage;  // any characters of the Basic Multilingual Plane but surrogates
    for (int n = Uniform(1, 6); n > 0; --n) {
      const int code = Uniform(1, 0xFFFD);
      garbage += QChar(code >= 0xD800 && code <= 0xDFFF ? u'?' : static_cast<char16_t>(code));
    }
    return garbage;
  }

  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

  std::mt19937& m_random;
};

class Monkey : public FormFixture {
 protected:
  Monkey() { platform.printFile = registerDir.filePath(QStringLiteral("monkey.pdf")); }

  QString RegisterPath() const { return registerDir.filePath(QStringLiteral("Norbex/Biodata.txt")); }

  // One random action; returns its name for the failure message.
  const char* Act(std::mt19937& random, TextSource& texts) {
    const int action = Uniform(random, 0, 999);
    if (action < 480) {
      QLineEdit* const fields[] = {Ui(form).Edit1, Ui(form).Edit2, Ui(form).Edit3, Ui(form).Edit4, Ui(form).Edit5};
      const int k = Uniform(random, 0, 4);
      fields[k]->setText(k == 1 || k == 4 ? texts.Month() : k == 2 ? texts.Day() : texts.Year());
      return "field text";
    }
    if (action < 580) {
      RadioGroup* group = action < 530 ? Ui(form).RadioGroup1 : Ui(form).RadioGroup2;
      group->Item(Uniform(random, 0, EraCount - 1))->click();
      return "era";
    }
    if (action < 680) {
      Ui(form).Button1->click();
      return "Button1";
    }
    if (action < 760) {
      Ui(form).Button2->click();
      return "Button2";
    }
    if (action < 880) {
      Ui(form).Button3->click();
      return "Button3";
    }
    if (action < 950) {
      const int count = Ui(form).ComboBox1->count();
      if (count == 0) return "ComboBox1 (empty)";
      const int k = Uniform(random, 0, count - 1);
      Ui(form).ComboBox1->setCurrentIndex(k);
      emit Ui(form).ComboBox1->activated(k);
      return "ComboBox1";
    }
    if (action < 980) {
      Ui(form).R1->trigger();
      return "R1";
    }
    platform.confirmPrint = Uniform(random, 0, 1) == 0;
    Ui(form).Print1->trigger();
    return "Print1";
  }

  static int Uniform(std::mt19937& random, int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  }

  // Boxes are expected; an error other than a failed conversion is not.
  void CheckBoxes(const char* action, int step) {
    for (const QString& error : platform.errors) {
      if (!error.contains(QStringLiteral("に数字を入力してください。")) &&
          !error.contains(QStringLiteral("の数が大きすぎます"))) {
        ADD_FAILURE() << "step " << step << " (" << action << "): unexpected error box: "
                      << error.toStdString();
      }
    }
  }
};

QByteArray FileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The chart a fresh window draws for these dates, as primitives and as pixels.
struct Expected {
  std::string dump;
  QImage picture;
};

Expected FreshChart(const Dates& dates) {
  QTemporaryDir directory;
  FakePlatform platform(QDate(1999, 8, 18));
  TForm1 form(platform, directory.filePath(QStringLiteral("Norbex/Biodata.txt")));
  Drawing recorded;
  {
    const PictureRecording recording(*Ui(form).Image1, recorded);
    EnterDates(form, dates);
    form.RunCommand(&TForm1::Button1Click);
  }
  return {recorded.Dump(), Ui(form).Image1->Picture()};
}

TEST_F(Monkey, SurvivesRandomActionsAndStillDrawsAndKeepsItsRegister) {
  std::mt19937 random(Seed);
  TextSource texts(random);
  int charts = 0;
  int boxes = 0;
  for (int step = 0; step < Actions; ++step) {
    const char* action = Act(random, texts);
    CheckBoxes(action, step);
    ASSERT_LE(Ui(form).ComboBox1->count(), RegisterFileEntries) << "step " << step << " (" << action << ")";
    if (HasFailure()) return;
    if (recorded.Texts().size() >= 28 * 4) ++charts;  // a whole chart: four texts a day at least
    boxes += static_cast<int>(platform.messages.size() + platform.errors.size());
    Forget();  // the recording would otherwise grow by a chart a command
  }
  // The mix must keep reaching the drawing, not only the refusals.
  EXPECT_GT(charts, Actions / 20) << charts << " charts, " << boxes << " boxes";
  EXPECT_GT(boxes, Actions / 20);

  // Responsive: a valid Display draws exactly what a fresh window draws.
  const Dates dates{0, QStringLiteral("1970"), QStringLiteral("10"), QStringLiteral("26"),
                    0, QStringLiteral("2016"), QStringLiteral("8")};
  Enter(dates);
  Ui(form).Button1->click();
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(platform.errors.empty());
  const Expected expected = FreshChart(dates);
  EXPECT_EQ(recorded.Dump(), expected.dump);
  EXPECT_TRUE(Ui(form).Image1->Picture() == expected.picture) << "the pixels differ from a fresh window's";

  // The register file reads, holds the list, and is the window's register as it
  // writes it: nothing was lost on the way, and it reads back unchanged.
  const IconvCp932Codec codec;
  const std::string bytes = FileBytes(RegisterPath()).toStdString();
  const std::optional<BirthRegister> onDisk = ReadRegisterBytes(bytes, codec);
  ASSERT_TRUE(onDisk);
  const int entries = EntriesInUse(*onDisk);
  EXPECT_GE(entries, 1);
  EXPECT_LE(entries, RegisterFileEntries);
  EXPECT_EQ(Ui(form).ComboBox1->count(), entries);
  EXPECT_EQ(RegisterFileBytes(form.Entries(), codec), bytes);
  FileRegisterStore store(RegisterPath());
  ASSERT_EQ(store.Write(RegisterFileBytes(*onDisk, codec), false).cause, RegisterStore::Cause::None);
  const std::optional<BirthRegister> again = ReadRegisterBytes(store.Read().bytes, codec);
  ASSERT_TRUE(again);
  ASSERT_EQ(EntriesInUse(*again), entries);
  for (int k = 0; k < entries; ++k) {
    EXPECT_EQ((*again)[static_cast<std::size_t>(k)], (*onDisk)[static_cast<std::size_t>(k)]) << "entry " << k;
  }
}

}  // namespace
