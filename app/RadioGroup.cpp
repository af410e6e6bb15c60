#include "RadioGroup.h"

RadioGroup::RadioGroup(const QStringList& items, QWidget* parent) : QGroupBox(parent) {
  m_buttons.setExclusive(true);
  for (const QString& caption : items) {
    auto* button = new QRadioButton(caption, this);
    m_buttons.addButton(button, static_cast<int>(m_items.size()));
    m_items.push_back(button);
  }
  // Tab enters the group at its selected button only, the other buttons are reached
  // with the arrow keys: the keyboard behaviour of the system's radio groups.
  connect(&m_buttons, &QButtonGroup::idToggled, this, [this] { UpdateTabStops(); });
  SetItemIndex(0);
}

void RadioGroup::UpdateTabStops() {
  for (QRadioButton* button : m_items) {
    button->setFocusPolicy(button->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

void RadioGroup::SetGeometry(int left, int top, int width, int height) {
  setGeometry(left, top, width, height);
  if (m_items.empty()) return;
  // Columns share the width inside a 5-pixel border on either side, as the original
  // radio group spreads them; a button is as tall as a text line plus its margin.
  constexpr int Border = 5;
  constexpr int ButtonHeight = 16;
  const int columnWidth = (width - 2 * Border) / Count();
  const int buttonTop = (height - ButtonHeight) / 2;
  for (int i = 0; i < Count(); ++i) {
    Item(i)->setGeometry(Border + 3 + i * columnWidth, buttonTop, columnWidth - 1,
                         ButtonHeight);
  }
}

void RadioGroup::SetItemIndex(int index) {
  if (index < 0 || index >= Count()) return;
  Item(index)->setChecked(true);
}
