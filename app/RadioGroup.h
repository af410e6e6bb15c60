#pragma once

// An era selector: a frame without a title holding one radio button per item, in
// one row of equal columns. ItemIndex is the selected item, the era code beside it.

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>

#include <vector>

class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  // The items in index order; item 0 is selected. Give the geometry before the items
  // are laid out: the buttons are placed by SetGeometry.
  RadioGroup(const QStringList& items, QWidget* parent);

  // Places the frame and spreads the buttons over it in equal columns.
  void SetGeometry(int left, int top, int width, int height);

  // The selected item's index, or -1 when none is selected. [-1, count - 1]
  int ItemIndex() const { return m_buttons.checkedId(); }
  // Selects item index; an index outside the items leaves the selection as it is.
  // Raises no command.
  void SetItemIndex(int index);

  int Count() const { return static_cast<int>(m_items.size()); }
  QRadioButton* Item(int index) const { return m_items.at(static_cast<std::size_t>(index)); }

 private:
  void UpdateTabStops();

  QButtonGroup m_buttons;
  std::vector<QRadioButton*> m_items;
};
