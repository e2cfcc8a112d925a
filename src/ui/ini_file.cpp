// The INI file reader and writer behind the settings file. Lines are kept as bytes; only the
// names the program looks for and the values it reads are decoded.
#include "ui/ini_file.h"

#include <QFile>
#include <QFileInfo>
#include <span>
#include <string>

#include "files/safe_writer.h"
#include "files/small_file.h"
#include "ui/error_text.h"

namespace kelvaro {

namespace {

bool IsSectionHeader(const QByteArray& line) {
  const QByteArray t = line.trimmed();
  return t.startsWith('[') && t.endsWith(']');
}

QByteArray SectionName(const QByteArray& line) {
  const QByteArray t = line.trimmed();
  return t.mid(1, t.size() - 2).trimmed();
}

bool IsComment(const QByteArray& line) {
  const QByteArray t = line.trimmed();
  return t.startsWith(';') || t.startsWith('#');
}

// Names are ASCII; the comparison leaves every other byte as it is.
bool SameName(const QByteArray& a, const QByteArray& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

IniFile::IniFile(const QString& path) : path_(path) {
  const QFileInfo info(path);
  if (!info.exists()) return;
  // A pipe would block the start-up and a device like /dev/zero never ends: neither is read.
  SmallFileOptions options;
  options.limit = kMaxSize;
  options.nameFolders = false;
  const Result<SmallFile> read = ReadSmallFile(QFile::encodeName(path).toStdString(), options);
  if (!read) {
    readProblem_ = read.error();
    readProblem_->path = path.toStdString();
    return;
  }
  const QByteArray text(reinterpret_cast<const char*>(read->bytes.data()),
                        static_cast<qsizetype>(read->bytes.size()));
  // Written back with the line ends it came with.
  if (text.contains("\r\n")) lineEnd_ = "\r\n";
  lines_ = text.split('\n');
  for (QByteArray& line : lines_) {
    if (line.endsWith('\r')) line.chop(1);
  }
  // A final line end leaves an empty piece that is no line of the file.
  if (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
}

IniFile::Span IniFile::FindSection(const QByteArray& section) const {
  for (int i = 0; i < lines_.size(); ++i) {
    if (!IsSectionHeader(lines_[i]) || !SameName(SectionName(lines_[i]), section)) continue;
    int end = i + 1;
    while (end < lines_.size() && !IsSectionHeader(lines_[end])) ++end;
    return {i, end};
  }
  return {};
}

int IniFile::FindKey(const Span& span, const QByteArray& key) const {
  for (int i = span.header + 1; i < span.end; ++i) {
    const QByteArray& line = lines_[i];
    const int eq = line.indexOf('=');
    if (eq < 0 || IsComment(line)) continue;
    if (SameName(line.left(eq).trimmed(), key)) return i;
  }
  return -1;
}

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& fallback) const {
  const Span span = FindSection(section.toUtf8());
  if (span.header < 0) return fallback;
  const int i = FindKey(span, key.toUtf8());
  if (i < 0) return fallback;
  return QString::fromUtf8(lines_[i].mid(lines_[i].indexOf('=') + 1).trimmed());
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  const QByteArray sectionBytes = section.toUtf8(), keyBytes = key.toUtf8();
  const QByteArray valueBytes = value.toUtf8();
  const Span span = FindSection(sectionBytes);
  if (span.header < 0) {
    lines_ << '[' + sectionBytes + ']' << keyBytes + '=' + valueBytes;
    return;
  }
  if (const int i = FindKey(span, keyBytes); i >= 0) {
    // The key keeps its own spelling.
    lines_[i] = lines_[i].left(lines_[i].indexOf('=')).trimmed() + '=' + valueBytes;
    return;
  }
  // New keys go after the section's last line that is not blank.
  int at = span.end;
  while (at > span.header + 1 && lines_[at - 1].trimmed().isEmpty()) --at;
  lines_.insert(at, keyBytes + '=' + valueBytes);
}

std::optional<QString> IniFile::UpdateFile() const {
  // What could not be read would be lost by writing only what was.
  if (readProblem_) return ErrorText(*readProblem_);
  // Renaming a new file over a pipe or device would replace it.
  const QFileInfo info(path_);
  if (info.exists() && !info.isFile()) {
    Error special;
    special.code = ErrorCode::kNotRegularFile;
    special.path = path_.toStdString();
    return ErrorText(special);
  }
  QByteArray text;
  for (const QByteArray& line : lines_) text += line + lineEnd_;
  // The one safe writer, so a failure is worded like any other save's.
  const Result<void> written =
      WriteFileSafely(QFile::encodeName(path_).toStdString(),
                      std::span(reinterpret_cast<const uint8_t*>(text.constData()),
                                static_cast<size_t>(text.size())));
  if (!written) return ErrorText(written.error());
  return std::nullopt;
}

}  // namespace kelvaro
