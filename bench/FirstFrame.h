// SPDX-License-Identifier: MIT

#pragma once

// Ends the event loop once the first window has painted its first frame, so that a
// whole process can be timed from its start to a picture on the screen.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

class QuitAfterFirstFrame : public QObject {
 public:
  bool eventFilter(QObject* receiver, QEvent* event) override {
    if (!m_seen && event->type() == QEvent::Paint) {
      const auto* widget = qobject_cast<QWidget*>(receiver);
      if (widget != nullptr && widget->isWindow()) {
        m_seen = true;
        // Queued: the children paint and the frame is flushed in this same pass.
        QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
      }
    }
    return false;
  }

 private:
  bool m_seen = false;
};
