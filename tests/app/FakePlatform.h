#pragma once

// Stands in for the clock and every box: a fixed date, and the texts of the boxes
// that would have been shown, in order.

#include "Platform.h"

#include <QDate>
#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

class FakePlatform : public Platform {
 public:
  explicit FakePlatform(QDate today) : m_today(today) {}

  QDate Today() override {
    if (clockFails) throw std::runtime_error("clock unavailable");
    return m_today;
  }
  void ShowMessage(const QString& text) override {
    messages.push_back(text);
    if (onBox) onBox();
  }
  void ShowError(const QString& text) override {
    errors.push_back(text);
    if (onBox) onBox();
  }

  std::vector<QString> messages;
  std::vector<QString> errors;
  // Runs while a box would be open, to look at the window behind it.
  std::function<void()> onBox;
  bool clockFails = false;

 private:
  QDate m_today;
};
