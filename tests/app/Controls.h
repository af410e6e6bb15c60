// SPDX-License-Identifier: MIT

#pragma once

// The main window's controls as a test or a measurement reaches them: by their
// object names, as a user's tools would.

#include "Form1.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QMetaObject>
#include <QObject>
#include <QPushButton>

#include <stdexcept>
#include <string>

// Every drawing played on image from now on, played on canvas too while the
// recording lasts. Both must outlive it.
class PictureRecording {
 public:
  PictureRecording(ChartImage& image, Canvas& canvas)
      : m_connection(QObject::connect(&image, &ChartImage::Played,
                                      [&canvas](const Drawing& drawing) { drawing.Play(canvas); })) {}
  ~PictureRecording() { QObject::disconnect(m_connection); }
  PictureRecording(const PictureRecording&) = delete;
  PictureRecording& operator=(const PictureRecording&) = delete;

 private:
  QMetaObject::Connection m_connection;
};

// The window's controls, found by their object names.
struct Controls {
  ChartImage* Image1;
  QLineEdit* Edit1;
  QLineEdit* Edit2;
  QLineEdit* Edit3;
  QLineEdit* Edit4;
  QLineEdit* Edit5;
  RadioGroup* RadioGroup1;
  RadioGroup* RadioGroup2;
  QPushButton* Button1;
  QPushButton* Button2;
  QPushButton* Button3;
  QComboBox* ComboBox1;
  QMenuBar* MainMenu1;
  QAction* Close1;
  QAction* Print1;
  QAction* R1;
  QAction* Today1;
};

template <typename T>
T* Named(const QObject& parent, const char* name) {
  T* found = parent.findChild<T*>(QString::fromLatin1(name));
  if (found == nullptr) throw std::logic_error(std::string("no control ") + name);
  return found;
}

inline Controls Ui(const TForm1& form) {
  return {Named<ChartImage>(form, "Image1"),       Named<QLineEdit>(form, "Edit1"),
          Named<QLineEdit>(form, "Edit2"),         Named<QLineEdit>(form, "Edit3"),
          Named<QLineEdit>(form, "Edit4"),         Named<QLineEdit>(form, "Edit5"),
          Named<RadioGroup>(form, "RadioGroup1"),  Named<RadioGroup>(form, "RadioGroup2"),
          Named<QPushButton>(form, "Button1"),     Named<QPushButton>(form, "Button2"),
          Named<QPushButton>(form, "Button3"),     Named<QComboBox>(form, "ComboBox1"),
          Named<QMenuBar>(form, "MainMenu1"),      Named<QAction>(form, "Close1"),
          Named<QAction>(form, "Print1"),          Named<QAction>(form, "R1"),
          Named<QAction>(form, "Today1")};
}

// "month/day" of the birth date and "year/month" (Gregorian) of the examined month
// of the last chart or refusal shown.
inline std::string BirthShown(const TForm1& form) {
  const ChartDates& d = form.LastAnswer().Dates;
  return std::to_string(d.BirthMonth) + "/" + std::to_string(d.BirthDay);
}
inline std::string ExaminedShown(const TForm1& form) {
  const ChartMonth& m = form.LastAnswer().Month;
  return std::to_string(m.ExaminedYear) + "/" + std::to_string(m.ExaminedMonth);
}

