// SPDX-License-Identifier: MIT

#include "BareWindow.h"

#include "Layout.h"
#include "WindowFont.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

#include <array>

namespace {

// An image control that keeps its own white picture, like Image1 before any chart.
class PictureWidget : public QWidget {
 public:
  // Keeps its own 721 x 417 picture filled white. The opaque-paint flag tells Qt that this widget
  // covers its exposed area itself, so Qt does not clear the background first.
  explicit PictureWidget(QWidget* parent)
      : QWidget(parent), m_picture(721, 417, QImage::Format_RGB32) {
    m_picture.fill(Qt::white);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  // Copies only the exposed rectangle, from the same spot in the picture to the same spot on the
  // widget, so a partial expose redraws just those pixels.
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), m_picture, event->rect());
  }

 private:
  QImage m_picture;
};

// The length is passed with the data, so the view does not need to end in a null character.
QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

void AddRadioGroup(QWidget* parent, const ControlPlace& place) {
  auto* group = new QGroupBox(parent);
  group->setGeometry(place.left, place.top, place.width, place.height);
  auto* buttons = new QButtonGroup(group);
  // Each era gets an equal column after 10 pixels of margin. For example, a width of 310 with five
  // eras gives columns of 60 pixels. Each button is 59 pixels wide, which leaves a one-pixel gap.
  const int column = (place.width - 10) / EraCount;
  for (int i = 0; i < EraCount; ++i) {
    // The button's id in the group is its position i, not the era code whose name it shows.
    const EraCode era = EraSelectorItems[static_cast<std::size_t>(i)];
    auto* button = new QRadioButton(Text(EraNames[static_cast<std::size_t>(era)]), group);
    buttons->addButton(button, i);
    button->setGeometry(8 + i * column, 8, column - 1, 16);
  }
  // The first button starts checked, so the group always has a selection before any click.
  buttons->button(0)->setChecked(true);
}

// A plain widget of each control's kind, at its place, with its caption.
void AddControl(QWidget* parent, const ControlPlace& place) {
  QWidget* control = nullptr;
  switch (place.kind) {
    case ControlKind::Image:
      control = new PictureWidget(parent);
      break;
    case ControlKind::Edit:
      control = new QLineEdit(parent);
      break;
    case ControlKind::Label:
      control = new QLabel(Text(place.caption), parent);
      break;
    case ControlKind::Button: {
      auto* button = new QPushButton(Text(place.caption), parent);
      // Auto-default is turned off, so focus does not make this button one that Enter would press.
      button->setAutoDefault(false);
      control = button;
      break;
    }
    case ControlKind::RadioGroup:
      // The radio group places its own box, so it returns here and skips the geometry step below.
      AddRadioGroup(parent, place);
      return;
    case ControlKind::ComboBox: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(true);
      control = combo;
      break;
    }
  }
  control->setGeometry(place.left, place.top, place.width, place.height);
}

}  // namespace

// Builds the whole window from the layout tables. The font is set on the window, so each child
// made afterwards takes it. Every widget has the client as its parent, and the client has the
// window, so the returned pointer owns them all.
std::unique_ptr<QMainWindow> MakeBareWindow() {
  auto window = std::make_unique<QMainWindow>();
  window->setWindowTitle(Text(WindowCaption));
  window->setFont(WindowFont());
  QIcon icon;
  icon.addFile(QStringLiteral(":/icons/norbex32.png"), QSize(32, 32));
  icon.addFile(QStringLiteral(":/icons/norbex16.png"), QSize(16, 16));
  window->setWindowIcon(icon);
  auto* client = new QWidget(window.get());
  window->setCentralWidget(client);
  for (const ControlPlace& place : WindowControls) AddControl(client, place);
  QMenuBar* menu = window->menuBar();
  // Each menu command is an action directly on the bar, and only the Help menu opens a drop-down.
  for (const MenuItem& item : MenuCommands) menu->addAction(Text(item.caption));
  menu->addMenu(Text(HelpMenuCaption))->addAction(Text(AboutItemCaption));
  window->move(WindowLeft, WindowTop);
  // The height adds the menu bar's hinted height to the controls' height, so a 25-pixel bar adds
  // 25 pixels to the window.
  window->resize(ClientWidth, ControlsHeight + menu->sizeHint().height());
  return window;
}
