// The mouse program history in the settings file: section "MouseProgram", keys "Command1" to
// "Command10" and "Folder1" to "Folder10", the most recent first.
#include "ui/mouse_program_settings.h"

#include <QFile>

#include "mouse/program_words.h"
#include "ui/ini_file.h"

namespace kelvaro {

namespace {

const QString kSection = QStringLiteral("MouseProgram");
const QString kCommandKey = QStringLiteral("Command%1");
const QString kFolderKey = QStringLiteral("Folder%1");

QStringList ReadList(const IniFile& ini, const QString& key) {
  QStringList list;
  for (int i = 1; i <= kMouseHistorySize; ++i) {
    const QString value = ini.ReadString(kSection, key.arg(i), {});
    if (!value.isEmpty() && !list.contains(value)) list << value;
  }
  return list;
}

// Every key is written, so an entry that fell off the end does not linger in the file.
void WriteList(IniFile& ini, const QString& key, const QStringList& list) {
  for (int i = 1; i <= kMouseHistorySize; ++i)
    ini.WriteString(kSection, key.arg(i), i <= list.size() ? list[i - 1] : QString());
}

}  // namespace

void MouseProgramHistory::Remember(QStringList& list, const QString& value) {
  if (value.trimmed().isEmpty()) return;
  list.removeAll(value);
  list.prepend(value);
  while (list.size() > kMouseHistorySize) list.removeLast();
}

Result<std::vector<std::string>> SplitCommandLine(const QString& commandLine) {
  return mouse::ReadProgramWords(QFile::encodeName(commandLine).toStdString());
}

MouseProgramHistory ReadMouseProgramHistory(const QString& path) {
  const IniFile ini(path);
  QStringList commandLines = ReadList(ini, kCommandKey);
  commandLines.removeIf([](const QString& line) { return !SplitCommandLine(line); });
  return {commandLines, ReadList(ini, kFolderKey)};
}

std::optional<QString> WriteMouseProgramHistory(const QString& path,
                                                const MouseProgramHistory& history) {
  IniFile ini(path);
  WriteList(ini, kCommandKey, history.commandLines);
  WriteList(ini, kFolderKey, history.folders);
  return ini.UpdateFile();
}

}  // namespace kelvaro
