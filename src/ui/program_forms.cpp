// Start-up of the program's forms.
#include "ui/program_forms.h"

namespace kelvaro {

std::unique_ptr<ProgramForms> CreateProgramForms(const QString& settingsPath) {
  auto forms = std::make_unique<ProgramForms>();
  forms->MainForm = std::make_unique<TMainForm>();
  TMainForm& main = *forms->MainForm;
  // Comes before the run settings dialog is created, which is handed main.Settings.
  if (!settingsPath.isEmpty()) main.SetSettingsPath(settingsPath);
  forms->AboutBox = new TAboutBox(&main);
  forms->AdachForm = std::make_unique<TAdachForm>();
  forms->Fgoal = new TFgoal(&main);
  forms->FRun = new TFRun(main.Settings, *main.statusBar(), &main);
  // AttachForms takes references, so all four forms must exist by now. A new form has to be
  // created above this call.
  main.AttachForms(*forms->AboutBox, *forms->AdachForm, *forms->Fgoal, *forms->FRun);
  return forms;
}

}  // namespace kelvaro
