// Any bytes as the register file, through reading, the list, registering and saving:
// the program must never fail on what it finds, and what it saves must read back as
// the same entries.
//
// Input: the file's bytes. The last byte also picks what is registered: when even,
// one of the listed entries (as choosing it and registering again does), when odd,
// an era index and the texts of the file's first three lines taken as UTF-8, as the
// Register command takes them from the selector and the edit boxes.

#include "Calendar.h"
#include "FuzzCheck.h"
#include "Register.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace {

// In memory where there is a memory file system: every save syncs its file to the
// disk, which would make each input cost milliseconds.
QString TemporaryBase() {
  const QFileInfo shm(QStringLiteral("/dev/shm"));
  const QString base = shm.isDir() && shm.isWritable() ? shm.filePath() : QDir::tempPath();
  return base + QStringLiteral("/norbex-fuzz-XXXXXX");
}

const QString& FilePath() {
  static const QTemporaryDir directory(TemporaryBase());
  static const QString path = directory.filePath(QStringLiteral("Biodata.txt"));
  Check(directory.isValid(), "a temporary directory for the register file");
  return path;
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  Check(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
        "the input written as the register file");
}

// The selector's index, -1 (none selected) included, and what the edit boxes could
// hold: the texts between the first line ends, as UTF-8.
RegisterEntry TypedEntry(const QByteArray& bytes, int eraIndex) {
  const QList<QByteArray> lines = bytes.split('\n');
  RegisterEntry entry;
  entry.EraCode = QString::number(eraIndex);
  QString* fields[] = {&entry.Year, &entry.Month, &entry.Day};
  for (int k = 0; k < 3 && k < lines.size(); ++k) *fields[k] = QString::fromUtf8(lines[k]);
  return entry;
}

// A text the file holds exactly: printable ASCII, no blank at either end.
bool Representable(const QString& text) {
  return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 32 && c.unicode() < 127; });
}

bool Representable(const RegisterEntry& entry) {
  return Representable(entry.Year) && Representable(entry.Month) && Representable(entry.Day);
}

// Slots from..count-1 of a and b are equal.
bool SameEntries(const BirthRegister& a, const BirthRegister& b, int count, int from) {
  return from >= count || std::equal(a.begin() + from, a.begin() + count, b.begin() + from);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString& path = FilePath();
  WriteFile(path, bytes);

  BirthRegister reg = EmptyRegister();
  const RegisterResult read = ReadRegisterFile(path, reg);
  if (!read.ok) {
    Check(!read.message.isEmpty(), "a failed read says why");
    Check(reg == EmptyRegister(), "a failed read leaves the register as it was");
    PushEntry(reg, TypedEntry(bytes, 0));
    Check(!SaveRegisterFile(path, reg).ok, "a file that does not read is never replaced");
    QFile kept(path);
    Check(kept.open(QIODevice::ReadOnly) && kept.readAll() == bytes, "the file that does not read stays as it was");
    return 0;
  }
  const int listed = EntriesInUse(reg);
  Check(listed >= 0 && listed <= RegisterSlotCount, "at most ten entries in memory");
  for (int k = 0; k < listed; ++k) {
    const RegisterEntry& entry = reg[static_cast<std::size_t>(k)];
    const int era = EntryEraIndex(entry);
    Check(era >= -1 && era < EraCount, "an era index of the selector or -1");
    const QString label = EntryLabel(entry);
    Check(label.endsWith(entry.Year + u'/' + entry.Month + u'/' + entry.Day), "the label ends with the date");
  }

  const std::uint8_t pick = size > 0 ? data[size - 1] : 0;
  const bool typed = listed == 0 || pick % 2 == 1;
  const RegisterEntry entry = typed ? TypedEntry(bytes, pick / 2 % (EraCount + 1) - 1)
                                    : reg[static_cast<std::size_t>(pick / 2 % listed)];
  PushEntry(reg, entry);
  Check(reg[0] == entry, "a registered entry comes first");
  Check(EntriesInUse(reg) == std::min(listed + 1, RegisterSlotCount), "registering adds one entry");

  const RegisterResult saved = SaveRegisterFile(path, reg);
  Check(saved.ok, "a save to a writable directory succeeds");
  const int kept = EntriesInUse(reg);
  Check(kept == std::min(listed + 1, RegisterFileEntries), "a save keeps the newest eight entries");

  BirthRegister back = EmptyRegister();
  Check(ReadRegisterFile(path, back).ok, "the saved file reads");
  Check(EntriesInUse(back) == kept, "the saved file holds every entry kept");
  // Entries read from a file come back exactly; typed texts may lose what the file
  // cannot hold (blanks at either end, characters outside code page 932).
  if (!typed || Representable(entry)) Check(back[0] == reg[0], "the registered entry reads back equal");
  Check(SameEntries(back, reg, kept, 1), "the older entries read back equal");

  // Whatever was lost went in the first save: saving what was read loses nothing.
  BirthRegister again = back;
  Check(SaveRegisterFile(path, again).ok, "a second save succeeds");
  BirthRegister backAgain = EmptyRegister();
  Check(ReadRegisterFile(path, backAgain).ok, "the file saved again reads");
  Check(EntriesInUse(backAgain) == kept && SameEntries(backAgain, back, kept, 0),
        "a second save and read change nothing");
  return 0;
}
