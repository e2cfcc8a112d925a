// The settings file: the ten maze settings texts in section "Set", keys "Edit1" to "Edit10".
#pragma once

#include <QString>
#include <optional>

#include "maze/maze_settings.h"

namespace kelvaro {

// The executable's path with its extension replaced by ".ini".
QString DefaultSettingsPath();

// A missing file or key gives that key's default.
MazeSettingsTexts ReadMazeSettingsFile(const QString& path);

// Replaces the ten values and keeps everything else in the file; the reason on failure.
std::optional<QString> WriteMazeSettingsFile(const QString& path, const MazeSettingsTexts& texts);

}  // namespace kelvaro
