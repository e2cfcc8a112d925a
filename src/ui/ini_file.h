// A small INI file: "[section]" lines followed by "key=value" lines. Changing a value keeps every
// other line as it stands, byte for byte, so sections, keys and comments the program does not know
// survive a rewrite whatever their encoding (a Shift_JIS comment stays Shift_JIS).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "maze/error.h"

namespace kelvaro {

class IniFile {
 public:
  // A settings file holds a few short lines; past this it is not one, and it is not read.
  static constexpr qint64 kMaxSize = 1 << 20;

  // Reads the file now. A missing file reads as empty; one that is no regular file, is larger
  // than kMaxSize or cannot be read reads as empty too, with ReadProblem() saying why.
  explicit IniFile(const QString& path);

  // Why the file could not be read; none when it was read or is missing. Such a file is never
  // written over either.
  const std::optional<Error>& ReadProblem() const { return readProblem_; }

  // Section and key names match without regard to case; values are trimmed of blanks and read as
  // UTF-8.
  QString ReadString(const QString& section, const QString& key, const QString& fallback) const;
  void WriteString(const QString& section, const QString& key, const QString& value);

  // Replaces the file as a whole, or leaves it untouched and returns why not.
  std::optional<QString> UpdateFile() const;

 private:
  // Index of the section's header line and of the line after its last line, or -1.
  struct Span {
    int header = -1;
    int end = -1;
  };
  Span FindSection(const QByteArray& section) const;
  int FindKey(const Span& span, const QByteArray& key) const;

  QString path_;
  QList<QByteArray> lines_;
  QByteArray lineEnd_ = "\n";
  std::optional<Error> readProblem_;
};

}  // namespace kelvaro
