// A small INI file: "[section]" lines followed by "key=value" lines. Changing a value keeps every
// other line as it stands, so sections and keys the program does not know survive a rewrite.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace kelvaro {

class IniFile {
 public:
  // Reads the file now; a missing or unreadable file reads as empty.
  explicit IniFile(const QString& path);

  // Section and key names match without regard to case; values are trimmed of blanks.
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
  Span FindSection(const QString& section) const;
  int FindKey(const Span& span, const QString& key) const;

  QString path_;
  QStringList lines_;
  QString lineEnd_ = QStringLiteral("\n");
};

}  // namespace kelvaro
