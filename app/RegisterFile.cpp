// SPDX-License-Identifier: MIT

#include "RegisterFile.h"

#include "RegisterBytes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The path as the message names it.
std::string Shown(const QString& path) { return QDir::toNativeSeparators(path).toStdString(); }

// At most limit bytes of file into bytes; false on a read error.
bool ReadAtMost(QFile& file, std::size_t limit, std::string& bytes) {
  constexpr std::size_t BlockBytes = std::size_t{1} << 16;
  bytes.clear();
  while (bytes.size() < limit) {
    const std::size_t want = std::min(BlockBytes, limit - bytes.size());
    const std::size_t had = bytes.size();
    bytes.resize(had + want);
    const qint64 got = file.read(bytes.data() + had, static_cast<qint64>(want));
    if (got < 0) return false;
    bytes.resize(had + static_cast<std::size_t>(got));
    if (got == 0) break;
  }
  return true;
}

using Cause = RegisterStore::Cause;

// QSaveFile writes into a temporary file beside the target and renames it over the
// target only in commit(); any early return lets its destructor delete the temporary
// file. The direct-write fallback stays off: it would overwrite in place.
Cause WriteAtomically(QSaveFile& file, std::string_view bytes) {
  // Unbuffered, so that a failing write is seen here and not lost in commit()'s flush.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    // QSaveFile refuses a target it may not replace before it makes any temporary file;
    // say so rather than blame the folder.
    const QFileInfo target(file.fileName());
    const bool locked = target.exists() &&
                        ::access(QFile::encodeName(target.filePath()).constData(), W_OK) != 0;
    return locked ? Cause::Denied : Cause::NoTemporary;
  }
  const auto size = static_cast<qint64>(bytes.size());
  if (file.write(bytes.data(), size) != size) return Cause::BrokeOff;
  if (!file.commit()) return file.error() == QFileDevice::RenameError ? Cause::NotReplaced : Cause::BrokeOff;
  return Cause::None;
}

bool ExistsAtPath(const QFileInfo& info) { return info.exists() || info.isSymLink(); }

}  // namespace

QString DefaultRegisterPath() {
  const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
  const QString base = QDir::isAbsolutePath(dataHome)
                           ? dataHome
                           : QDir::homePath() + QStringLiteral("/.local/share");
  return QDir::cleanPath(base + QStringLiteral("/Norbex/Biodata.txt"));
}

namespace {

// The file's bytes, or why they cannot be read.
RegisterStore::ReadResult ReadFileBytes(const QString& path) {
  const QFileInfo info(path);
  if (!ExistsAtPath(info)) return {Cause::NotFound, {}};
  // Only a regular file: a FIFO would block and a device might never end a line.
  if (!info.isFile()) return {info.exists() ? Cause::NotAFile : Cause::DanglingLink, {}};
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {Cause::Denied, {}};
  std::string bytes;
  if (!ReadAtMost(file, RegisterMaxReadBytes, bytes)) return {Cause::BrokeOff, {}};
  return {Cause::None, std::move(bytes)};
}

}  // namespace

namespace {

// bytes in place of file's content, whole or not at all; why not.
RegisterStore::WriteResult SaveBytesTo(QSaveFile& file, std::string_view bytes) {
  // Only a file that stood there keeps an earlier content: a dangling link has none.
  const bool oldKept = QFileInfo::exists(file.fileName());
  const Cause failure = WriteAtomically(file, bytes);
  if (failure == Cause::None) return {};
  return {failure, {}, oldKept};
}

}  // namespace

namespace {

// A save killed before its rename leaves its temporary file: QSaveFile names it after
// the target with QTemporaryFile's pattern, a dot and six letters (A-Z, a-z).
bool IsSaveTemporary(const QString& name, const QString& target) {
  constexpr int PatternLetters = 6;
  if (name.size() != target.size() + 1 + PatternLetters || !name.startsWith(target + u'.')) return false;
  const QStringView letters = QStringView(name).right(PatternLetters);
  return std::all_of(letters.begin(), letters.end(), [](QChar c) {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
  });
}

// Removes the save's temporary files beside path that are older than a minute: no save
// takes that long, so no other window's save is still writing one.
void RemoveStaleTemporaryFiles(const QString& path) {
  constexpr qint64 StaleSeconds = 60;
  const QFileInfo target(path);
  const QDateTime now = QDateTime::currentDateTimeUtc();
  // Regular files only: no link, folder or device is ever a save's temporary file.
  const QFileInfoList files = target.absoluteDir().entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
  for (const QFileInfo& file : files) {
    if (!IsSaveTemporary(file.fileName(), target.fileName())) continue;
    if (file.lastModified().secsTo(now) <= StaleSeconds) continue;
    QFile::remove(file.absoluteFilePath());
  }
}

}  // namespace

FileRegisterStore::FileRegisterStore(QString path, SaveFileMaker saveFile)
    : m_path(std::move(path)), m_saveFile(std::move(saveFile)) {
  RemoveStaleTemporaryFiles(m_path);
}

FileRegisterStore::~FileRegisterStore() = default;

std::string FileRegisterStore::Place() const { return Shown(m_path); }

RegisterStore::ReadResult FileRegisterStore::Read() { return ReadFileBytes(m_path); }

RegisterStore::WriteResult FileRegisterStore::Write(std::string_view bytes, bool creating) {
  // A folder deleted while the program runs is made again, or the entry would be lost;
  // anything else standing in its place is left for the save to report.
  const QString directory = QFileInfo(m_path).absolutePath();
  if (creating || !ExistsAtPath(QFileInfo(directory))) {
    if (!QDir().mkpath(directory)) return {Cause::NoFolder, Shown(directory)};
  }
  const std::unique_ptr<QSaveFile> file = m_saveFile ? m_saveFile(m_path) : std::make_unique<QSaveFile>(m_path);
  if (creating) return {WriteAtomically(*file, bytes)};
  return SaveBytesTo(*file, bytes);
}
