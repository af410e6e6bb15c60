// SPDX-License-Identifier: MIT

#include "RadioGroup.h"

#include <QProxyStyle>
#include <QStyle>

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Six eras in a narrow frame: a circle as tall as the text and close to its own
// label, so the space between a label and the next circle is clearly wider than the
// space between a circle and its label.
class EraItemStyle : public QProxyStyle {
 public:
  static constexpr int IndicatorSize = 12;
  static constexpr int LabelSpacing = 3;

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    switch (metric) {
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight:
        return IndicatorSize;
      case PM_RadioButtonLabelSpacing:
        return LabelSpacing;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};

}  // namespace

RadioGroup::RadioGroup(QWidget* parent) : QGroupBox(parent) {
  m_buttons.setExclusive(true);
  for (const EraCode era : EraSelectorItems) {
    const std::string_view name = EraNames[static_cast<std::size_t>(era)];
    auto* button = new QRadioButton(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), this);
    m_buttons.addButton(button, static_cast<int>(m_items.size()));
    m_items.push_back(button);
  }
  // Made after the buttons, so that it is deleted after them.
  auto* style = new EraItemStyle;
  style->setParent(this);
  for (QRadioButton* button : m_items) button->setStyle(style);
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

int RadioGroup::LabelEnd(int index) const {
  const QRadioButton* button = Item(index);
  return button->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, button) +
         button->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, button) +
         button->fontMetrics().horizontalAdvance(button->text());
}

void RadioGroup::SetGeometry(int left, int top, int width, int height) {
  setGeometry(left, top, width, height);
  if (m_items.empty()) return;
  // What the circles and labels leave inside the border is shared out as equal gaps,
  // one after each label, so no label runs up to the next circle.
  constexpr int Border = 5;
  constexpr int ButtonHeight = 16;
  // Measured once each: laying out a label is most of what placing it costs.
  std::array<int, EraCount> labelEnds{};
  int needed = 0;
  for (int i = 0; i < Count(); ++i) {
    labelEnds[static_cast<std::size_t>(i)] = LabelEnd(i);
    needed += labelEnds[static_cast<std::size_t>(i)];
  }
  const int gap = std::max(0, (width - 2 * Border - needed) / Count());
  const int buttonTop = (height - ButtonHeight) / 2;
  int x = Border + gap / 2;
  for (int i = 0; i < Count(); ++i) {
    const int labelEnd = labelEnds[static_cast<std::size_t>(i)];
    const int next = x + labelEnd + gap;
    // As wide as the style asks (its focus frame) where the next item leaves room.
    const int buttonWidth = std::min(Item(i)->sizeHint().width(), (i + 1 < Count() ? next : width - Border) - x);
    Item(i)->setGeometry(x, buttonTop, std::max(buttonWidth, labelEnd), ButtonHeight);
    x = next;
  }
}

EraCode RadioGroup::Era() const {
  const int item = ItemIndex();
  return item >= 0 && item < Count() ? EraSelectorItems[static_cast<std::size_t>(item)] : -1;
}

void RadioGroup::SetEra(EraCode era) { SetItemIndex(ItemOfEra(era)); }

void RadioGroup::SetItemIndex(int index) {
  if (index < 0 || index >= Count()) return;
  Item(index)->setChecked(true);
}
