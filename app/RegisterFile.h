// SPDX-License-Identifier: MIT

#pragma once

// The register file on the drive: where it lives, its creation, and reading and
// saving it whole through the register's bytes (RegisterBytes.h) in code page 932.
//
// Every operation reports failure through its result and then leaves both the file on
// disk and the register in memory exactly as they were.

#include "ProgramModel.h"
#include "Register.h"

#include <QString>

class QSaveFile;

// The outcome of a file operation. On failure, message is a sentence of the catalogue
// (RegisterMessages.h) for a message box that names the file (a long path shortened in
// the middle) and says what failed.
struct RegisterResult {
  bool ok = true;
  QString message;
};

// $XDG_DATA_HOME/Norbex/Biodata.txt when XDG_DATA_HOME is an absolute path,
// otherwise ~/.local/share/Norbex/Biodata.txt.
QString DefaultRegisterPath();

// Creates the file's directory (with its parents) and the default file when nothing
// of that name exists (a dangling symbolic link counts as existing), then reads it
// into reg. Never writes over anything that exists; never changes the current directory.
RegisterResult EnsureRegisterFile(const QString& path, BirthRegister& reg);

// Writes the default file, replacing any file of that name. The directory must exist.
RegisterResult CreateDefaultRegisterFile(const QString& path);

// Replaces reg with the register the file holds (ReadRegisterBytes). Fails on anything
// but a readable regular file, and on a line longer than RegisterMaxLineBytes; on
// failure reg is unchanged.
RegisterResult ReadRegisterFile(const QString& path, BirthRegister& reg);

// Replaces the file with RegisterFileBytes(reg), through SaveRegisterFileTo on a
// QSaveFile for path; the file then holds KeptOnFile(reg). Refuses to replace anything
// at path that does not read as a register file (not a regular file, unreadable, a
// line too long): its entries were never loaded, and replacing it would lose them.
// On failure the old file, if any, stays byte for byte.
RegisterResult SaveRegisterFile(const QString& path, const BirthRegister& reg);

// The save itself, into file: a QSaveFile named after the register file and not yet
// open. It is opened, written whole and committed, and replaces the old file only
// when complete; on any failure nothing replaces it and no temporary file stays. The
// message names file.fileName() and the step that failed, and says that the earlier
// content is kept only when a file stood there.
RegisterResult SaveRegisterFileTo(QSaveFile& file, const BirthRegister& reg);

// The message of a save refused because the file at path could not be read.
QString NotOverwrittenMessage(const QString& path);

// The register file as the program model's store: Read and Write keep every rule
// above (only a regular file is read, a save replaces the file whole or not at all,
// nothing that does not read is written over), with the same messages.
class FileRegisterStore final : public RegisterStore {
 public:
  explicit FileRegisterStore(QString path) : m_path(std::move(path)) {}
  const QString& Path() const { return m_path; }
  std::string Place() const override;
  ReadResult Read() override;
  WriteResult Write(std::string_view bytes, bool creating) override;

 private:
  QString m_path;
};
