// The desktop program: creates the forms, opens the maze files named on the command line and runs
// the event loop until the main window closes.
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>

#include "ui/image_list.h"
#include "ui/program_forms.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Kelvaro"));
  QApplication::setWindowIcon(kelvaro::ProgramIcon());
  // The main window decides when the program ends: a run in progress reports first.
  QApplication::setQuitOnLastWindowClosed(false);

  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Kelvaro, a micromouse maze simulator."));
  parser.addHelpOption();
  const QCommandLineOption settings(
      QStringLiteral("settings"),
      QStringLiteral("Keep the maze settings in FILE instead of beside the program."),
      QStringLiteral("FILE"));
  parser.addOption(settings);
  parser.addPositionalArgument(QStringLiteral("files"), QStringLiteral("Maze files to open."),
                               QStringLiteral("[files...]"));
  parser.process(app);

  const auto forms = kelvaro::CreateProgramForms(parser.value(settings));
  // Shown first: showing reads the settings, and the goals they set label the opened mazes.
  forms->MainForm->show();
  for (const QString& file : parser.positionalArguments()) {
    if (!QFileInfo::exists(file)) {
      std::fprintf(stderr, "kelvaro: %s: no such file\n", qPrintable(file));
      continue;
    }
    forms->MainForm->OpenMazeFile(file);
  }
  return app.exec();
}
