// Reading and writing the maze settings in the settings file.
#include "ui/maze_settings_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "ui/ini_file.h"

namespace kelvaro {

namespace {

// Maps the maze settings texts and the language to keys of one section, opening an IniFile anew in
// each call so that no state is kept between calls. Reading falls back to the default key by key,
// and writing ends in UpdateFile, whose result goes to the caller.
const QString kSection = QStringLiteral("Set");
const QString kLanguageKey = QStringLiteral("Language");

// Indexes count from 0 and keys from 1: index 0 is "Edit1", index 9 "Edit10".
QString Key(size_t i) { return QStringLiteral("Edit%1").arg(i + 1); }

}  // namespace

QString DefaultSettingsPath() {
  const QFileInfo exe(QCoreApplication::applicationFilePath());
  // Only the last suffix is dropped, so "a.b.exe" gives "a.b.ini".
  return exe.dir().filePath(exe.completeBaseName() + QStringLiteral(".ini"));
}

MazeSettingsTexts ReadMazeSettingsFile(const QString& path, std::optional<Error>* problem) {
  const IniFile ini(path);
  if (problem) *problem = ini.ReadProblem();
  MazeSettingsTexts texts;
  for (size_t i = 0; i < texts.size(); ++i) {
    texts[i] = ini.ReadString(kSection, Key(i), QString::fromStdString(kDefaultMazeSettings[i]))
                   .toStdString();
  }
  return texts;
}

QString ReadLanguageSetting(const QString& path) {
  return IniFile(path).ReadString(kSection, kLanguageKey, {});
}

std::optional<QString> WriteMazeSettingsFile(const QString& path, const MazeSettingsTexts& texts,
                                             const QString& language) {
  IniFile ini(path);
  for (size_t i = 0; i < texts.size(); ++i)
    ini.WriteString(kSection, Key(i), QString::fromStdString(texts[i]));
  // An empty language leaves the key untouched.
  if (!language.isEmpty()) ini.WriteString(kSection, kLanguageKey, language);
  return ini.UpdateFile();
}

}  // namespace kelvaro
