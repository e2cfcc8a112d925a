// The settings file: the ten maze settings texts in section "Set", keys "Edit1" to "Edit10", and
// the display language the user chose, key "Language" of the same section.
#pragma once

#include <QString>
#include <optional>

#include "maze/error.h"
#include "maze/maze_settings.h"

namespace kelvaro {

// The executable's path with its extension replaced by ".ini".
QString DefaultSettingsPath();

// A missing file or key gives that key's default; so does a file that is not read (no regular
// file, too large, unreadable), and then `problem`, when given, says why.
MazeSettingsTexts ReadMazeSettingsFile(const QString& path,
                                       std::optional<Error>* problem = nullptr);

// The language code as the file holds it; empty when none was ever chosen.
QString ReadLanguageSetting(const QString& path);

// Replaces the ten values, and the language when one is given, and keeps everything else in the
// file; the reason on failure.
std::optional<QString> WriteMazeSettingsFile(const QString& path, const MazeSettingsTexts& texts,
                                             const QString& language = {});

}  // namespace kelvaro
