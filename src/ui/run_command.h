// The Run command: asks for the run settings, opens the mouse view window beside the maze being
// explored and drives the exploration loop with the real windows as its host, then shows the
// result on the maze window and the report box.
#pragma once

namespace kelvaro {

class MainWindows;

// One whole run, from the dialog to the dismissed report; the main window's run controller
// advances it. Nothing happens while another run is in progress.
void ExecuteRun(MainWindows& main);

}  // namespace kelvaro
