// SPDX-License-Identifier: MIT

#include "FormFixture.h"

#include <QApplication>
#include <QFontInfo>
#include <QIcon>
#include <QKeySequence>
#include <QRadioButton>

#include <array>

namespace {

class Form1Layout : public FormFixture {};

std::string Describe(const QWidget* widget) {
  if (widget == nullptr) return "nothing";
  std::string name = widget->metaObject()->className();
  name += " " + widget->objectName().toStdString();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) name += " " + button->text().toStdString();
  return name;
}

TEST_F(Form1Layout, EveryControlStandsWhereTheLayoutPutsIt) {
  QWidget* client = form.centralWidget();
  ASSERT_NE(client, nullptr);
  for (const ControlPlace& p : WindowControls) {
    const std::string name(p.name);
    auto* control = form.findChild<QWidget*>(QString::fromStdString(name));
    ASSERT_NE(control, nullptr) << name;
    EXPECT_EQ(control->parentWidget(), client) << name;
    EXPECT_EQ(control->geometry(), QRect(p.left, p.top, p.width, p.height)) << name;
    EXPECT_TRUE(control->isVisible()) << name;
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
      EXPECT_EQ(button->text().toStdString(), p.caption) << name;
    } else if (const auto* label = qobject_cast<const QLabel*>(control)) {
      EXPECT_EQ(label->text().toStdString(), p.caption) << name;
    }
  }
  // The client area begins right below the menu bar and holds Image1 whole.
  EXPECT_EQ(client->y(), Ui(form).MainMenu1->geometry().bottom() + 1);
  EXPECT_GE(client->width(), 24 + ChartPictureWidth);
  EXPECT_GE(client->height(), 72 + ChartPictureHeight);
}

TEST_F(Form1Layout, WindowCaptionPlaceSizeFontAndIcon) {
  // The version is in the About box, not in the caption.
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Norbex"));
  EXPECT_EQ(form.pos(), QPoint(16, 24));
  EXPECT_EQ(form.width(), 746);
  EXPECT_LE(form.height(), 548);
  EXPECT_NE(form.minimumSize(), form.maximumSize()) << "resizable";
  const QFont font = form.font();
  EXPECT_EQ(font.pixelSize(), 12);
  EXPECT_EQ(font.families().value(0).toStdString(), FontFamilies[0]);
  EXPECT_TRUE(font.families().contains("IPAPGothic"));
  // Every control inherits it, and it resolves to a Japanese Gothic on this machine.
  EXPECT_EQ(Ui(form).Edit1->font(), font);
  EXPECT_EQ(Ui(form).MainMenu1->font(), font);
  const QString resolved = QFontInfo(font).family();
  EXPECT_TRUE(font.families().contains(resolved)) << resolved.toStdString();
  const QList<QSize> sizes = form.windowIcon().availableSizes();
  EXPECT_TRUE(sizes.contains(QSize(16, 16)));
  EXPECT_TRUE(sizes.contains(QSize(32, 32)));
}

TEST_F(Form1Layout, EraItemsGiveTheirEras) {
  // Newest era first, as Japanese forms list them; each item stands for its era code.
  for (RadioGroup* group : {Ui(form).RadioGroup1, Ui(form).RadioGroup2}) {
    SCOPED_TRACE(group->objectName().toStdString());
    EXPECT_EQ(group->title(), "");
    ASSERT_EQ(group->Count(), EraCount);
    for (int i = 0; i < EraCount; ++i) {
      const EraCode era = EraSelectorItems[static_cast<std::size_t>(i)];
      const std::string name(EraNames[static_cast<std::size_t>(era)]);
      EXPECT_EQ(group->Item(i)->text().toStdString(), name);
      group->Item(i)->click();
      EXPECT_EQ(group->Era(), era) << name;
      group->SetEra(Seireki);
      group->SetEra(era);
      EXPECT_EQ(group->ItemIndex(), i) << name;
    }
    group->SetEra(Seireki);
    EXPECT_EQ(group->ItemIndex(), 0);
  }
  EXPECT_TRUE(Ui(form).ComboBox1->isEditable());
}

// Both groups hold six items in one row inside their frames, every label whole and
// followed by clear space before the next circle, so no label touches the next
// circle, and the frames stay clear of their neighbours.
TEST_F(Form1Layout, EraItemsFitWithRoomBetweenThem) {
  EXPECT_LT(Ui(form).RadioGroup1->geometry().right(), Ui(form).Button1->x());
  EXPECT_LE(Ui(form).RadioGroup2->geometry().right(), form.centralWidget()->width() - 1);
  for (RadioGroup* group : {Ui(form).RadioGroup1, Ui(form).RadioGroup2}) {
    SCOPED_TRACE(group->objectName().toStdString());
    for (int i = 0; i < group->Count(); ++i) {
      const QRadioButton* item = group->Item(i);
      EXPECT_EQ(item->y(), group->Item(0)->y());
      EXPECT_EQ(item->fontInfo().pixelSize(), 12);
      EXPECT_GE(item->width(), group->LabelEnd(i)) << "the label is cut";
      EXPECT_GE(item->x(), 2);
      EXPECT_LE(item->x() + group->LabelEnd(i), group->width() - 3) << "inside the frame";
      if (i > 0) {
        const int spacing = item->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, item);
        const int gap = item->x() - (group->Item(i - 1)->x() + group->LabelEnd(i - 1));
        EXPECT_GE(gap, std::max(5, spacing + 2))
            << "between " << group->Item(i - 1)->text().toStdString() << " and " << item->text().toStdString();
        EXPECT_GE(item->x(), group->Item(i - 1)->geometry().right() + 1) << "no overlap";
      }
    }
  }
}

TEST_F(Form1Layout, MenuItemsSitDirectlyOnTheBar) {
  // The six commands first; the Help menu (AboutBoxTest) follows them.
  const QList<QAction*> items = Ui(form).MainMenu1->actions();
  ASSERT_EQ(items.size(), 7);
  EXPECT_EQ(items[0], Ui(form).Close1);
  EXPECT_EQ(items[1], Ui(form).Print1);
  EXPECT_EQ(items[2], Ui(form).R1);
  EXPECT_EQ(items[3], Ui(form).Today1);
  EXPECT_EQ(Ui(form).Today1->text().toStdString(), Text(TextId::ThisMonthMenu));
  EXPECT_EQ(Ui(form).Today1->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
  EXPECT_EQ(Ui(form).Close1->objectName(), "Close1");
  EXPECT_EQ(Ui(form).Print1->objectName(), "Print1");
  EXPECT_EQ(Ui(form).R1->objectName(), "R1");
  EXPECT_EQ(Ui(form).Close1->text().toStdString(), Text(TextId::CloseMenu));
  EXPECT_EQ(Ui(form).Print1->text().toStdString(), Text(TextId::PrintMenu));
  EXPECT_EQ(Ui(form).R1->text().toStdString(), Text(TextId::RegisterMenu));
  EXPECT_EQ(items[4]->objectName(), "ExportCalendar1");
  EXPECT_EQ(items[5]->objectName(), "YearView1");
  for (QAction* item : items.first(6)) EXPECT_EQ(item->menu(), nullptr) << "no drop-down";
  // All on one row of the window's width.
  const QRect last = Ui(form).MainMenu1->actionGeometry(items[6]);
  EXPECT_LE(last.right(), Ui(form).MainMenu1->width());
  EXPECT_EQ(last.top(), Ui(form).MainMenu1->actionGeometry(items[0]).top());
}

// Tab goes Edit1, Edit2, Edit3, RadioGroup1, Button1, Edit4, Edit5, RadioGroup2,
// Button2, Button3, ComboBox1, Image1 and round again; a radio group is entered at
// its selected item.
TEST_F(Form1Layout, TabOrderFollowsTheTable) {
  Ui(form).RadioGroup2->SetItemIndex(2);
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  Ui(form).Edit1->setFocus();
  const std::array<QWidget*, 12> order = {
      Ui(form).Edit2,   Ui(form).Edit3,     Ui(form).RadioGroup1->Item(0), Ui(form).Button1,
      Ui(form).Edit4,   Ui(form).Edit5,     Ui(form).RadioGroup2->Item(2), Ui(form).Button2,
      Ui(form).Button3, Ui(form).ComboBox1, Ui(form).Image1,               Ui(form).Edit1};
  for (QWidget* expected : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* focus = QApplication::focusWidget();
    if (focus != nullptr && focus->focusProxy() == nullptr && focus->parentWidget() == Ui(form).ComboBox1) {
      focus = Ui(form).ComboBox1;  // the combo box's own text line
    }
    ASSERT_EQ(focus, expected) << "after Tab, focus is on " << Describe(focus) << ", expected "
                               << Describe(expected);
  }
}

// Alt with the underlined letter gives the command, as a click would. A button
// shows itself pressed for a moment before its click, so the test waits for it.
TEST_F(Form1Layout, AccessKeysGiveTheCommands) {
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  Enter({0, "1979", "8", "1", 0, "1999", "8"});
  Ui(form).Edit1->setFocus();
  QTest::keyClick(&form, Qt::Key_N, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Examined() == "0 1999/9"; })) << Examined();
  QTest::keyClick(&form, Qt::Key_L, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Examined() == "0 1999/8"; })) << Examined();
  Ui(form).Edit1->setText("x");
  QTest::keyClick(&form, Qt::Key_S, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return platform.messages.size() == 1; }))
      << "Display validates the fields";
  QTest::keyClick(&form, Qt::Key_C, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form.isVisible(); }));
}

TEST_F(Form1Layout, CloseEndsTheWindow) {
  Ui(form).Close1->trigger();
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(platform.errors.empty());
}

}  // namespace
