// SPDX-License-Identifier: MIT

#pragma once

// What the program model's files share: the birth fields as an entry, and a box added
// to an answer.

#include "ProgramModel.h"

#include <string>
#include <utility>

inline RegisterEntry BirthEntry(const FieldTexts& fields) {
  return EntryOf(fields.BirthEra, fields.BirthYear, fields.BirthMonth, fields.BirthDay);
}

inline void AddBox(Answer& answer, BoxKind kind, std::string text) { answer.Boxes.push_back({kind, std::move(text)}); }
