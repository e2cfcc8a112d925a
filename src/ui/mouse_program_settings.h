// What the mouse program command asks for (command line, working folder, speed, limits) and the
// last command lines and folders used, kept in the settings file in a section of their own.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "maze/error.h"

namespace kelvaro {

struct MouseProgramChoice {
  QString commandLine;
  QString folder;  // empty: the program's own folder is Kelvaro's
  int speed = 8;   // 1..10, paced as the Run command
  int64_t maxMoves = 20000;
  int timeLimitSeconds = 30;  // time the program itself takes, pacing and pauses not counted
};

inline constexpr int kMouseHistorySize = 10;

struct MouseProgramHistory {
  QStringList commandLines;  // most recent first, each once
  QStringList folders;

  // Puts `value` first, removes its older place and keeps the newest kMouseHistorySize.
  static void Remember(QStringList& list, const QString& value);
};

// The words the program is started with, or why the line cannot be read.
Result<std::vector<std::string>> SplitCommandLine(const QString& commandLine);

// A missing file or section gives empty lists; a command line that cannot be read is left out.
MouseProgramHistory ReadMouseProgramHistory(const QString& path);

// Replaces the section and keeps every other line of the file; the reason on failure.
std::optional<QString> WriteMouseProgramHistory(const QString& path,
                                                const MouseProgramHistory& history);

}  // namespace kelvaro
