#include "BareWindow.h"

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
  explicit PictureWidget(QWidget* parent)
      : QWidget(parent), m_picture(721, 417, QImage::Format_RGB32) {
    m_picture.fill(Qt::white);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    painter.drawImage(event->rect().topLeft(), m_picture, event->rect());
  }

 private:
  QImage m_picture;
};

void AddEdit(QWidget* parent, int left, int top, int width) {
  (new QLineEdit(parent))->setGeometry(left, top, width, 20);
}

void AddLabel(QWidget* parent, const QString& caption, int left, int width) {
  (new QLabel(caption, parent))->setGeometry(left, 40, width, 12);
}

void AddButton(QWidget* parent, const QString& caption, int left, int top, int width,
               int height) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(left, top, width, height);
  button->setAutoDefault(false);
}

void AddRadioGroup(QWidget* parent, int left, int width) {
  auto* group = new QGroupBox(parent);
  group->setGeometry(left, 0, width, 33);
  auto* buttons = new QButtonGroup(group);
  const QStringList items = {QStringLiteral("西暦"), QStringLiteral("令和"),
                             QStringLiteral("平成"), QStringLiteral("昭和"),
                             QStringLiteral("大正"), QStringLiteral("明治")};
  const int column = (width - 10) / static_cast<int>(items.size());
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], group);
    buttons->addButton(button, i);
    button->setGeometry(8 + i * column, 8, column - 1, 16);
  }
  buttons->button(0)->setChecked(true);
}

}  // namespace

QFont BareWindowFont() {
  QFont font;
  font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"),
                    QStringLiteral("IPAGothic"), QStringLiteral("Noto Sans CJK JP")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(12);
  return font;
}

std::unique_ptr<QMainWindow> MakeBareWindow() {
  auto window = std::make_unique<QMainWindow>();
  window->setWindowTitle(QStringLiteral("Norbex"));
  window->setFont(BareWindowFont());
  QIcon icon;
  icon.addFile(QStringLiteral(":/icons/norbex32.png"), QSize(32, 32));
  icon.addFile(QStringLiteral(":/icons/norbex16.png"), QSize(16, 16));
  window->setWindowIcon(icon);
  auto* client = new QWidget(window.get());
  window->setCentralWidget(client);

  (new PictureWidget(client))->setGeometry(24, 72, 721, 417);
  AddEdit(client, 80, 40, 41);
  AddEdit(client, 144, 40, 25);
  AddEdit(client, 192, 40, 25);
  QMenuBar* menu = window->menuBar();
  AddRadioGroup(client, 24, 280);
  AddButton(client, QStringLiteral("表示(&S)"), 312, 0, 57, 33);
  AddEdit(client, 496, 40, 41);
  AddEdit(client, 560, 40, 25);
  AddRadioGroup(client, 440, 289);
  AddButton(client, QStringLiteral("前月(&L)"), 616, 40, 49, 25);
  AddButton(client, QStringLiteral("次月(&N)"), 680, 40, 49, 25);
  const std::array<std::pair<const char16_t*, int>, 7> labels = {{
      {u"生年月日", 24}, {u"年", 128}, {u"月", 176}, {u"日", 232},
      {u"調べる日", 440}, {u"年", 544}, {u"月", 592}}};
  for (const auto& [caption, left] : labels) {
    AddLabel(client, QString::fromUtf16(caption), left, caption[1] == u'\0' ? 12 : 48);
  }
  menu->addAction(QStringLiteral("閉じる(&C)"));
  auto* combo = new QComboBox(client);
  combo->setEditable(true);
  combo->setGeometry(280, 40, 129, 20);
  menu->addAction(QStringLiteral("印刷(&P)"));
  menu->addAction(QStringLiteral("生年月日の登録(&R)"));
  menu->addMenu(QStringLiteral("ヘルプ(&H)"))->addAction(QStringLiteral("バージョン情報(&A)…"));

  window->move(16, 24);
  window->resize(746, 489 + menu->sizeHint().height());
  return window;
}
