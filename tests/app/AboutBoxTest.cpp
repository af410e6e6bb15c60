// SPDX-License-Identifier: MIT

#include "AboutBox.h"
#include "Platform.h"

#include "FormFixture.h"
#include "Version.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <stdexcept>

namespace {

// Finds the Help menu and its About item on the form by object name; either is null when absent,
// which each test asserts before use.
class AboutBox : public FormFixture {
 protected:
  QMenu* Help1() const { return form.findChild<QMenu*>(QStringLiteral("Help1")); }
  QAction* About1() const { return form.findChild<QAction*>(QStringLiteral("About1")); }
};

// The Help menu comes last on the bar, after the four commands.
TEST_F(AboutBox, TheHelpMenuIsLastOnTheBarWithItsOneItem) {
  ASSERT_NE(Help1(), nullptr);
  ASSERT_NE(About1(), nullptr);
  // The Help menu's action must be the bar's seventh.
  EXPECT_EQ(Ui(form).MainMenu1->actions().value(6), Help1()->menuAction());
  EXPECT_EQ(Help1()->title(), "ヘルプ(&H)");
  EXPECT_EQ(Help1()->actions(), QList<QAction*>{About1()});
  EXPECT_EQ(About1()->text(), "バージョン情報(&A)…");
}

TEST_F(AboutBox, ShowsTheVersionTheLicenceAndTheCalendarsAccuracy) {
  ASSERT_NE(About1(), nullptr);
  // Triggering goes through the fixture's platform, which records the text it was asked to show.
  About1()->trigger();
  ASSERT_EQ(platform.abouts.size(), 1u);
  const QString text = platform.abouts[0];
  EXPECT_EQ(text, AboutText());
  for (const QString& part :
       {QStringLiteral("Norbex ") + QLatin1String(NorbexVersion), QStringLiteral("MIT ライセンス"),
        QStringLiteral("Copyright (c) 2026 The Norbex developers"), QStringLiteral("1900〜2100年"),
        QStringLiteral("2.6秒以内"), QStringLiteral("1948年7月20日")}) {
    EXPECT_TRUE(text.contains(part)) << part.toStdString() << " in " << text.toStdString();
  }
  // Showing the box raises no message and no error.
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(platform.errors.empty());
}

// An exception must not leave the menu's slot: it is shown in the error box.
TEST_F(AboutBox, ABoxThatCannotBeShownIsReportedAndTheWindowGoesOn) {
  ASSERT_NE(About1(), nullptr);
  // onBox throws while the box is shown; the slot must catch it and pass its text to the error
  // box.
  platform.onBox = [] { throw std::runtime_error("no About box"); };
  About1()->trigger();
  // The request is recorded before onBox throws, so it still counts once.
  EXPECT_EQ(platform.abouts.size(), 1u);
  EXPECT_EQ(platform.errors, std::vector<QString>{"no About box"});
  EXPECT_TRUE(form.isVisible());
}

// The box QtPlatform shows: the text beside the icon and the whole of LICENSE
// behind the details button, each paragraph on one line, not yet shown.
TEST(AboutBoxFor, HoldsTheTextTheIconAndTheLicence) {
  // The box is built without a parent and not shown; the unique_ptr owns it.
  const std::unique_ptr<QMessageBox> box = AboutBoxFor(AboutText(), nullptr);
  EXPECT_EQ(box->text(), AboutText());
  EXPECT_EQ(box->textFormat(), Qt::RichText);
  EXPECT_FALSE(box->iconPixmap().isNull());
  EXPECT_TRUE(box->windowTitle().contains(QStringLiteral("Norbex")));
  EXPECT_FALSE(box->isVisible());
  EXPECT_NE(box->button(QMessageBox::Ok), nullptr);

  // LICENSE is read from the source folder that NORBEX_SOURCE_DIR names.
  QFile licence(QStringLiteral(NORBEX_SOURCE_DIR "/LICENSE"));
  ASSERT_TRUE(licence.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(licence.readAll());
  EXPECT_TRUE(text.startsWith(QStringLiteral("MIT License\n")));
  EXPECT_EQ(LicenceText(), text);
  const QStringList paragraphs = box->detailedText().split(QStringLiteral("\n\n"));
  // Trimming drops the file's last line end, so no empty paragraph is compared.
  const QStringList expected = text.trimmed().split(QStringLiteral("\n\n"));
  ASSERT_EQ(paragraphs.size(), expected.size()) << box->detailedText().toStdString();
  for (qsizetype i = 0; i < paragraphs.size(); ++i) {
    // Line breaks inside a paragraph of the file become spaces in the details.
    EXPECT_EQ(paragraphs[i], QString(expected[i]).replace(u'\n', u' '));
  }
}

}  // namespace
