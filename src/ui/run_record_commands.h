// The File menu's run record commands: saving the record of a run shown in a mouse view window,
// and opening a saved record into a new mouse view window with its timeline.
#pragma once

#include <QString>

namespace kelvaro {

class MainWindows;
class TMDIChild;

// The window whose record 走行記録を保存 writes: the active window when it has a timeline, else
// the mouse view window of the last run when it has one; none when neither has.
TMDIChild* WindowWithRecord(const MainWindows& main);

void SaveRunRecordExecute(MainWindows& main);
void OpenRunRecordExecute(MainWindows& main);

// Reads, checks that the record replays exactly, and shows it; tells the user why when it cannot.
TMDIChild* OpenRunRecordFile(MainWindows& main, const QString& path);

}  // namespace kelvaro
