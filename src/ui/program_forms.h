// The program's single form instances, created in start-up order: the main window first, since
// the run settings dialog reads its run settings, then the About box, the search engine, the maze
// settings dialog and the run settings dialog.
#pragma once

#include <memory>

#include "engine/adach.h"
#include "ui/about.h"
#include "ui/main_form.h"
#include "ui/ugoal.h"
#include "ui/urun.h"

namespace kelvaro {

struct ProgramForms {
  std::unique_ptr<TMainForm> MainForm;
  TAboutBox* AboutBox = nullptr;  // the dialogs belong to the main window
  std::unique_ptr<TAdachForm> AdachForm;
  TFgoal* Fgoal = nullptr;
  TFRun* FRun = nullptr;

  // The windows go before the engine their pictures take the goals from.
  ~ProgramForms() { MainForm.reset(); }
};

// `settingsPath` empty: the file beside the executable.
std::unique_ptr<ProgramForms> CreateProgramForms(const QString& settingsPath = {});

}  // namespace kelvaro
