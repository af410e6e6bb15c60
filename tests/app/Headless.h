// SPDX-License-Identifier: MIT

#pragma once

// The environment of a program run with no display of any kind, in a UTF-8 locale:
// a command that needs none must end before Qt looks for one.

#include <QProcessEnvironment>
#include <QString>

inline QProcessEnvironment Headless() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    environment.remove(QString::fromLatin1(name));
  }
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
  return environment;
}
