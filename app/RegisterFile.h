// SPDX-License-Identifier: MIT

#pragma once

// The register file on the drive: where it lives, and the program model's store over
// it, which reads its bytes and replaces it whole or not at all (the model turns the
// bytes into entries and back).

#include "ProgramModel.h"

#include <QString>

#include <functional>
#include <memory>

class QSaveFile;

// $XDG_DATA_HOME/Norbex/Biodata.txt when XDG_DATA_HOME is an absolute path,
// otherwise ~/.local/share/Norbex/Biodata.txt.
QString DefaultRegisterPath();

// The register file as the program model's store. Read gives the bytes of a regular
// file only (a FIFO would block, a device might never end a line), at most
// RegisterMaxReadBytes of them. Write makes the file's folder (with its parents) when
// creating or when nothing stands there, and replaces the file through a QSaveFile:
// the old file stays byte for byte until the new one is complete, and no temporary
// file stays after a failure. A save killed before its rename leaves its temporary
// file (the file's name, a dot and six letters); making the store removes those older
// than a minute, and no other file.
// Each failure gives its cause, and whether a file stood there and keeps its earlier
// content; the folder that could not be made is named as a message names it. Nothing
// here changes the current directory.
class FileRegisterStore final : public RegisterStore {
 public:
  // Makes the save file a write goes through, for path, not yet open: a QSaveFile
  // unless given (a test's may fail on purpose).
  using SaveFileMaker = std::function<std::unique_ptr<QSaveFile>(const QString& path)>;

  explicit FileRegisterStore(QString path, SaveFileMaker saveFile = {});
  ~FileRegisterStore() override;
  const QString& Path() const { return m_path; }
  std::string Place() const override;
  ReadResult Read() override;
  WriteResult Write(std::string_view bytes, bool creating) override;

 private:
  QString m_path;
  SaveFileMaker m_saveFile;
};
