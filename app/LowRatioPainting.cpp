// SPDX-License-Identifier: MIT

#include "LowRatioPainting.h"

#include <QEvent>
#include <QGraphicsEffect>
#include <QMetaObject>
#include <QObject>
#include <QPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QTransform>
#include <QWidget>
#include <QtGlobal>

namespace {

class ScaledPainting : public QGraphicsEffect {
 public:
  explicit ScaledPainting(QWidget& widget) : m_widget(widget) {}

 protected:
  void draw(QPainter* painter) override {
    const qreal ratio = painter->device()->devicePixelRatio();
    if (!(ratio < 1)) {
      drawSource(painter);
      return;
    }
    // The painter stands at the widget's unscaled offset: the ratio applies to that
    // offset as to everything drawn. The children share this painter and its scale.
    painter->save();
    painter->setWorldTransform(painter->worldTransform() * QTransform::fromScale(ratio, ratio));
    m_widget.render(painter, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    painter->restore();
  }

 private:
  QWidget& m_widget;
};

// An effect makes Qt treat the window as not opaque, so it is set only while needed.
class RatioFollower : public QObject {
 public:
  explicit RatioFollower(QWidget& window) : QObject(&window), m_window(window) {
    window.installEventFilter(this);
    Follow();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      // As in Image1: Qt 6.4 tells a new screen by an event, a new resolution of the
      // same screen only by the screen's signal.
      case QEvent::ScreenChangeInternal:
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
      case QEvent::DevicePixelRatioChange:
#endif
        if (watched == &m_window) Follow();
        break;
      default:
        break;
    }
    return false;
  }

 private:
  void Follow() {
    QScreen* const now = m_window.screen();
    if (now != m_screen) {
      disconnect(m_resolution);
      m_screen = now;
      if (now != nullptr) m_resolution = connect(now, &QScreen::logicalDotsPerInchChanged, this, [this] { Follow(); });
    }
    const bool below = m_window.devicePixelRatio() < 1;
    const bool set = m_effect != nullptr && m_window.graphicsEffect() == m_effect;
    if (below && !set) {
      m_effect = new ScaledPainting(m_window);
      m_window.setGraphicsEffect(m_effect);
    } else if (!below && set) {
      m_window.setGraphicsEffect(nullptr);
    }
  }

  QWidget& m_window;
  QPointer<QGraphicsEffect> m_effect;
  QPointer<QScreen> m_screen;
  QMetaObject::Connection m_resolution;
};

}  // namespace

void PaintBelowRatio1(QWidget& window) { new RatioFollower(window); }
