#include "Register.h"

#include "Calendar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <unistd.h>
#include <vector>

namespace {

// Code page 932 through glibc's iconv, whose CP932 is Microsoft's table. The ICU
// converter that QStringConverter finds under that name is IBM-943 instead: it
// swaps the control bytes 0x1A, 0x1C and 0x7F and writes an unknown character as
// the two bytes FC FC. Both directions substitute "?", so that reading, saving and
// reading again gives the same text.
class Cp932 {
 public:
  Cp932()
      : m_encoder(iconv_open("CP932", Utf32)), m_decoder(iconv_open(Utf32, "CP932")) {}
  ~Cp932() {
    if (m_encoder != Invalid) iconv_close(m_encoder);
    if (m_decoder != Invalid) iconv_close(m_decoder);
  }
  Cp932(const Cp932&) = delete;
  Cp932& operator=(const Cp932&) = delete;

  bool IsValid() const { return m_encoder != Invalid && m_decoder != Invalid; }

  // A character code page 932 lacks (or a lone surrogate) becomes "?".
  QByteArray Encode(const QString& text) const {
    const QList<uint> codePoints = text.toUcs4();
    if (codePoints.isEmpty()) return {};
    QByteArray out(codePoints.size() * 2, Qt::Uninitialized);  // at most 2 bytes a character
    char* in = reinterpret_cast<char*>(const_cast<uint*>(codePoints.data()));
    std::size_t inLeft = static_cast<std::size_t>(codePoints.size()) * 4;
    char* next = out.data();
    std::size_t outLeft = static_cast<std::size_t>(out.size());
    iconv(m_encoder, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0 && iconv(m_encoder, &in, &inLeft, &next, &outLeft) == static_cast<std::size_t>(-1)) {
      // EILSEQ: the character at `in` has no code; its two bytes of room take the "?".
      *next++ = '?';
      --outLeft;
      in += 4;
      inLeft -= 4;
    }
    out.truncate(next - out.data());
    return out;
  }

  // A byte that starts no character of code page 932, or a lead byte cut off by the
  // end of the field, becomes "?".
  QString Decode(QByteArrayView bytes) const {
    if (bytes.isEmpty()) return {};
    std::vector<char32_t> out(static_cast<std::size_t>(bytes.size()));  // at most 1 character a byte
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = static_cast<std::size_t>(bytes.size());
    char* next = reinterpret_cast<char*>(out.data());
    std::size_t outLeft = out.size() * 4;
    iconv(m_decoder, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0 && iconv(m_decoder, &in, &inLeft, &next, &outLeft) == static_cast<std::size_t>(-1)) {
      const char32_t question = U'?';
      std::memcpy(next, &question, 4);
      next += 4;
      outLeft -= 4;
      ++in;
      --inLeft;
    }
    const auto count = (next - reinterpret_cast<char*>(out.data())) / 4;
    return QString::fromUcs4(out.data(), count);
  }

 private:
  static constexpr const char* Utf32 =
      std::endian::native == std::endian::little ? "UTF-32LE" : "UTF-32BE";
  static inline const iconv_t Invalid = reinterpret_cast<iconv_t>(-1);
  iconv_t m_encoder;
  iconv_t m_decoder;
};

static_assert(sizeof(uint) == 4 && sizeof(char32_t) == 4);

QString Shown(const QString& path) {
  return ShortenedForMessage(QDir::toNativeSeparators(path), MessagePathLength);
}

QString ReadFailure(const QString& path, const QString& detail = {}) {
  return QStringLiteral("生年月日の登録ファイル %1 を読み込めませんでした。").arg(Shown(path)) + detail;
}

// Every byte <= 32 at either end goes: blanks, the CR of a CR LF line, other controls.
// A trail byte of code page 932 is never below 0x40, so this cannot split a character.
QByteArrayView TrimField(QByteArrayView line) {
  qsizetype begin = 0;
  qsizetype end = line.size();
  while (begin < end && static_cast<unsigned char>(line[begin]) <= 32) ++begin;
  while (end > begin && static_cast<unsigned char>(line[end - 1]) <= 32) --end;
  return line.sliced(begin, end - begin);
}

// Hands out the file's lines one by one, each whole, and reads no further than the
// caller asks, so whatever follows the end mark costs nothing.
class LineReader {
 public:
  enum class Status { Line, End, Error };

  explicit LineReader(QFile& file) : m_file(file) {}

  // line: the bytes before LF (a last line may lack its LF). Error on a read error
  // or on a line of more than RegisterMaxLineBytes bytes, its line end included.
  Status Next(QByteArrayView& line) {
    for (;;) {
      const qsizetype lf = m_buffer.indexOf('\n', m_scanned);
      if (lf >= 0) {
        if (lf + 1 - m_start > RegisterMaxLineBytes) return Status::Error;
        line = QByteArrayView(m_buffer).sliced(m_start, lf - m_start);
        m_start = m_scanned = lf + 1;
        return Status::Line;
      }
      m_scanned = m_buffer.size();
      if (m_scanned - m_start > RegisterMaxLineBytes) return Status::Error;
      if (m_atEnd) {
        if (m_start == m_buffer.size()) return Status::End;
        line = QByteArrayView(m_buffer).sliced(m_start);
        m_start = m_buffer.size();
        return Status::Line;
      }
      m_buffer.remove(0, m_start);  // the caller is done with every earlier line
      m_scanned -= m_start;
      m_start = 0;
      char block[BlockBytes];
      const qint64 got = m_file.read(block, BlockBytes);
      if (got < 0) return Status::Error;
      if (got == 0) m_atEnd = true;
      m_buffer.append(block, static_cast<qsizetype>(got));
    }
  }

 private:
  static constexpr qint64 BlockBytes = 4096;
  QFile& m_file;
  QByteArray m_buffer;
  qsizetype m_start = 0;    // first byte of the next line
  qsizetype m_scanned = 0;  // bytes from m_start on already known to hold no LF
  bool m_atEnd = false;
};

enum class WriteFailure { None, FileLocked, CreateTemp, Write, Replace };

// QSaveFile writes into a temporary file beside the target and renames it over the
// target only in commit(); any early return lets its destructor delete the temporary
// file. The direct-write fallback stays off: it would overwrite in place.
WriteFailure WriteAtomically(QSaveFile& file, const QByteArray& bytes) {
  // Unbuffered, so that a failing write is seen here and not lost in commit()'s flush.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    // QSaveFile refuses a target it may not replace before it makes any temporary file;
    // say so rather than blame the folder.
    const QFileInfo target(file.fileName());
    const bool locked = target.exists() &&
                        ::access(QFile::encodeName(target.filePath()).constData(), W_OK) != 0;
    return locked ? WriteFailure::FileLocked : WriteFailure::CreateTemp;
  }
  if (file.write(bytes) != bytes.size()) return WriteFailure::Write;
  if (!file.commit()) {
    return file.error() == QFileDevice::RenameError ? WriteFailure::Replace : WriteFailure::Write;
  }
  return WriteFailure::None;
}

QString WriteFailureDetail(WriteFailure failure) {
  switch (failure) {
    case WriteFailure::FileLocked:
      return QStringLiteral("ファイルが書き込み禁止になっています。");
    case WriteFailure::CreateTemp:
      return QStringLiteral("同じフォルダに一時ファイルを作成できません。");
    case WriteFailure::Write:
      return QStringLiteral("書き込みの途中でエラーが発生しました。");
    case WriteFailure::Replace:
      return QStringLiteral("書き込んだ内容でファイルを置き換えられません。");
    case WriteFailure::None:
      break;
  }
  return {};
}

bool ExistsAtPath(const QFileInfo& info) { return info.exists() || info.isSymLink(); }

const QByteArray DefaultFileBytes = QByteArrayLiteral("0\r\n1970\r\n10\r\n26\r\n*\r\n");

}  // namespace

QString ShortenedForMessage(const QString& text, qsizetype longest) {
  longest = std::max<qsizetype>(longest, 3);
  if (text.size() <= longest) return text;
  qsizetype head = longest / 2;
  qsizetype tail = text.size() - (longest - head - 1);
  // Never split a surrogate pair.
  if (text[head - 1].isHighSurrogate()) --head;
  if (text[tail].isLowSurrogate()) ++tail;
  return text.first(head) + QStringLiteral("…") + text.sliced(tail);
}

BirthRegister EmptyRegister() {
  BirthRegister reg;
  reg[0].EraCode = QStringLiteral("*");
  return reg;
}

QString DefaultRegisterPath() {
  const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
  const QString base = QDir::isAbsolutePath(dataHome)
                           ? dataHome
                           : QDir::homePath() + QStringLiteral("/.local/share");
  return QDir::cleanPath(base + QStringLiteral("/Norbex/Biodata.txt"));
}

RegisterResult EnsureRegisterFile(const QString& path, BirthRegister& reg) {
  const QFileInfo info(path);
  if (!ExistsAtPath(info)) {
    const QString directory = info.absolutePath();
    if (!QDir().mkpath(directory)) {
      return {false, QStringLiteral("生年月日の登録ファイルのフォルダ %1 を作成できませんでした。")
                         .arg(Shown(directory))};
    }
    RegisterResult created = CreateDefaultRegisterFile(path);
    if (!created.ok) return created;
  }
  return ReadRegisterFile(path, reg);
}

RegisterResult CreateDefaultRegisterFile(const QString& path) {
  QSaveFile file(path);
  const WriteFailure failure = WriteAtomically(file, DefaultFileBytes);
  if (failure == WriteFailure::None) return {};
  return {false, QStringLiteral("生年月日の登録ファイル %1 を作成できませんでした。").arg(Shown(path)) +
                     WriteFailureDetail(failure)};
}

RegisterResult ReadRegisterFile(const QString& path, BirthRegister& reg) {
  const QFileInfo info(path);
  // Only a regular file: a FIFO would block and a device might never end a line.
  if (!info.isFile()) {
    QString detail;
    if (info.isSymLink() && !info.exists()) {
      detail = QStringLiteral("リンク先のファイルがありません。");
    } else if (info.exists()) {
      detail = QStringLiteral("通常のファイルではありません。");
    }
    return {false, ReadFailure(path, detail)};
  }
  const Cp932 codec;
  QFile file(path);
  if (!codec.IsValid() || !file.open(QIODevice::ReadOnly)) return {false, ReadFailure(path)};

  BirthRegister next = reg;
  LineReader reader(file);
  QByteArrayView line;
  const RegisterResult tooLongOrBroken{
      false, ReadFailure(path, QStringLiteral("長すぎる行があるか、読み込みの途中でエラーが発生しました。"))};
  for (RegisterEntry& slot : next) {
    LineReader::Status status = reader.Next(line);
    if (status == LineReader::Status::Error) return tooLongOrBroken;
    if (status == LineReader::Status::End) {
      slot.EraCode = QStringLiteral("*");
      break;
    }
    slot.EraCode = codec.Decode(TrimField(line));
    if (slot.EraCode == QLatin1String("*")) break;
    for (QString* field : {&slot.Year, &slot.Month, &slot.Day}) {
      status = reader.Next(line);
      if (status == LineReader::Status::Error) return tooLongOrBroken;
      *field = status == LineReader::Status::Line ? codec.Decode(TrimField(line)) : QString();
    }
  }
  reg = next;
  return {};
}

QString NotOverwrittenMessage(const QString& path) {
  return QStringLiteral("生年月日の登録ファイル %1 を読み込めないため、上書きしませんでした。")
             .arg(Shown(path)) +
         QStringLiteral("以前の内容はそのまま残っています。");
}

RegisterResult SaveRegisterFile(const QString& path, BirthRegister& reg) {
  // A file that does not read was never loaded: replacing it would lose its entries.
  if (ExistsAtPath(QFileInfo(path))) {
    BirthRegister onFile = EmptyRegister();
    if (!ReadRegisterFile(path, onFile).ok) return {false, NotOverwrittenMessage(path)};
  }
  QSaveFile file(path);
  return SaveRegisterFileTo(file, reg);
}

RegisterResult SaveRegisterFileTo(QSaveFile& file, BirthRegister& reg) {
  const QString path = file.fileName();
  const QString unchanged = QStringLiteral("以前の内容はそのまま残っています。");
  const Cp932 codec;
  const QString writeFailed = QStringLiteral("生年月日の登録ファイル %1 に書き込めませんでした。").arg(Shown(path));
  if (!codec.IsValid()) return {false, writeFailed + unchanged};

  BirthRegister next = reg;
  QByteArray bytes;
  for (int k = 0; k < RegisterSlotCount; ++k) {  // ends at k = 8 at the latest
    for (const QString* field : {&next[k].EraCode, &next[k].Year, &next[k].Month, &next[k].Day}) {
      // An LF would split the field into two lines and shift every later one.
      bytes += codec.Encode(field->contains(u'\n') ? QString(*field).replace(u'\n', u' ') : *field);
      bytes += "\r\n";
    }
    if (k == RegisterFileEntries - 1) next[RegisterFileEntries].EraCode = QStringLiteral("*");
    if (next[k].EraCode == QLatin1String("*")) break;
  }

  const WriteFailure failure = WriteAtomically(file, bytes);
  if (failure == WriteFailure::Replace) {
    return {false, QStringLiteral("生年月日の登録ファイル %1 を新しい内容に置き換えられませんでした。")
                           .arg(Shown(path)) +
                       unchanged};
  }
  if (failure != WriteFailure::None) return {false, writeFailed + WriteFailureDetail(failure) + unchanged};
  reg = next;
  return {};
}

int EntriesInUse(const BirthRegister& reg) {
  const auto end = std::find_if(reg.begin(), reg.end(), [](const RegisterEntry& entry) {
    return entry.EraCode == QLatin1String("*");
  });
  return static_cast<int>(end - reg.begin());  // [0, 10]
}

int EntryEraIndex(const RegisterEntry& entry) {
  if (entry.EraCode.size() != 1) return -1;
  const char16_t c = entry.EraCode.front().unicode();
  return c >= u'0' && c < u'0' + EraCount ? c - u'0' : -1;  // [-1, 5]
}

QString EntryLabel(const RegisterEntry& entry) {
  const int era = EntryEraIndex(entry);
  const QString eraName =
      era >= 0 ? QString::fromUtf8(EraNames[static_cast<std::size_t>(era)].data(),
                                   static_cast<qsizetype>(EraNames[static_cast<std::size_t>(era)].size()))
               : entry.EraCode;
  return eraName + entry.Year + u'/' + entry.Month + u'/' + entry.Day;
}

void PushEntry(BirthRegister& reg, const RegisterEntry& entry) {
  std::move_backward(reg.begin(), reg.end() - 1, reg.end());
  reg[0] = entry;
}
