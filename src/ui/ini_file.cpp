// The INI file reader and writer behind the settings file.
#include "ui/ini_file.h"

#include <QFile>
#include <QSaveFile>

namespace kelvaro {

namespace {

bool IsSectionHeader(const QString& line) {
  const QString t = line.trimmed();
  return t.startsWith('[') && t.endsWith(']');
}

QString SectionName(const QString& line) {
  const QString t = line.trimmed();
  return t.mid(1, t.size() - 2).trimmed();
}

bool IsComment(const QString& line) {
  const QString t = line.trimmed();
  return t.startsWith(';') || t.startsWith('#');
}

}  // namespace

IniFile::IniFile(const QString& path) : path_(path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QString text = QString::fromUtf8(file.readAll());
  // Written back with the line ends it came with.
  if (text.contains(QStringLiteral("\r\n"))) lineEnd_ = QStringLiteral("\r\n");
  lines_ = text.split('\n');
  for (QString& line : lines_) {
    if (line.endsWith('\r')) line.chop(1);
  }
  // A final line end leaves an empty piece that is no line of the file.
  if (!lines_.isEmpty() && lines_.last().isEmpty()) lines_.removeLast();
}

IniFile::Span IniFile::FindSection(const QString& section) const {
  for (int i = 0; i < lines_.size(); ++i) {
    if (!IsSectionHeader(lines_[i]) ||
        SectionName(lines_[i]).compare(section, Qt::CaseInsensitive) != 0)
      continue;
    int end = i + 1;
    while (end < lines_.size() && !IsSectionHeader(lines_[end])) ++end;
    return {i, end};
  }
  return {};
}

int IniFile::FindKey(const Span& span, const QString& key) const {
  for (int i = span.header + 1; i < span.end; ++i) {
    const QString& line = lines_[i];
    const int eq = line.indexOf('=');
    if (eq < 0 || IsComment(line)) continue;
    if (line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

QString IniFile::ReadString(const QString& section, const QString& key,
                            const QString& fallback) const {
  const Span span = FindSection(section);
  if (span.header < 0) return fallback;
  const int i = FindKey(span, key);
  if (i < 0) return fallback;
  return lines_[i].mid(lines_[i].indexOf('=') + 1).trimmed();
}

void IniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  const Span span = FindSection(section);
  if (span.header < 0) {
    lines_ << '[' + section + ']' << key + '=' + value;
    return;
  }
  if (const int i = FindKey(span, key); i >= 0) {
    // The key keeps its own spelling.
    lines_[i] = lines_[i].left(lines_[i].indexOf('=')).trimmed() + '=' + value;
    return;
  }
  // New keys go after the section's last line that is not blank.
  int at = span.end;
  while (at > span.header + 1 && lines_[at - 1].trimmed().isEmpty()) --at;
  lines_.insert(at, key + '=' + value);
}

std::optional<QString> IniFile::UpdateFile() const {
  QSaveFile file(path_);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  for (const QString& line : lines_) file.write((line + lineEnd_).toUtf8());
  if (!file.commit()) return file.errorString();
  return std::nullopt;
}

}  // namespace kelvaro
