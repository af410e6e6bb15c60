// SPDX-License-Identifier: MIT

#pragma once

// An era selector: a frame without a title holding one radio button per era, in one
// row. Its items are listed newest era first, as Japanese forms list them, so an
// item's index is not its era code: EraSelectorItems maps one to the other, and every
// reading or selecting of an era goes through Era() and SetEra().

#include "Calendar.h"
#include "Layout.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>

#include <array>
#include <vector>

class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  // One button per era, captions from the calendar's era names; 西暦 is selected. Give
  // the geometry before the items are laid out: the buttons are placed by SetGeometry.
  explicit RadioGroup(QWidget* parent);

  // Places the frame and spreads the buttons over it, each label followed by the same
  // free space before the next button.
  void SetGeometry(int left, int top, int width, int height);

  // The selected era, -1 when no item is selected.
  EraCode Era() const;
  // Selects the item of era; a code no item shows leaves the selection as it is.
  // Raises no command.
  void SetEra(EraCode era);

  // The selected item's index, or -1 when none is selected. [-1, count - 1]
  int ItemIndex() const { return m_buttons.checkedId(); }
  // Selects item index; an index outside the items leaves the selection as it is.
  void SetItemIndex(int index);

  int Count() const { return static_cast<int>(m_items.size()); }
  QRadioButton* Item(int index) const { return m_items.at(static_cast<std::size_t>(index)); }
  // Where item index's label ends, from the item's left edge: its circle, the space
  // after it and the text.
  int LabelEnd(int index) const;

 private:
  void UpdateTabStops();

  QButtonGroup m_buttons;
  std::vector<QRadioButton*> m_items;
};
