// The desktop program: reads its command line, installs the display language, creates the forms,
// opens the maze files and run records named on the command line and runs the event loop until
// the main window closes.
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <optional>

#include "ui/image_list.h"
#include "ui/languages.h"
#include "ui/maze_settings_file.h"
#include "ui/program_forms.h"
#include "ui/run_record_commands.h"

namespace {

struct CommandLine {
  QCommandLineParser parser;
  QCommandLineOption help = QCommandLineOption({"h", "help"}, "Show this help and exit.");
  QCommandLineOption version = QCommandLineOption({"v", "version"}, "Show the version and exit.");
  QCommandLineOption settings = QCommandLineOption(
      "settings", "Keep the maze settings in FILE instead of beside the program.", "FILE");
  QCommandLineOption lang = QCommandLineOption(
      "lang", "Show the program in LANG this time: ja (Japanese) or en (English).", "LANG");

  CommandLine() {
    parser.setApplicationDescription("Kelvaro, a micromouse maze simulator.");
    parser.addOptions({help, version, settings, lang});
    parser.addPositionalArgument("files", "Maze files, or run records (.jsonl), to open.",
                                 "[files...]");
  }
};

QStringList Arguments(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// Help, version and mistakes on the command line are answered without a display, before the
// windowing system is touched.
std::optional<int> AnswerWithoutWindows(CommandLine& line, int argc, char* argv[]) {
  const bool parsed = line.parser.parse(Arguments(argc, argv));
  QString error = parsed ? QString() : line.parser.errorText();
  if (parsed && line.parser.isSet(line.lang) &&
      !kelvaro::LanguageFromCode(line.parser.value(line.lang)))
    error =
        QStringLiteral("Unknown language '%1': use ja or en.").arg(line.parser.value(line.lang));
  if (!error.isEmpty()) {
    std::fprintf(stderr, "kelvaro: %s\nTry 'kelvaro --help'.\n", qPrintable(error));
    return 2;
  }
  if (line.parser.isSet(line.help)) {
    // The help text names the program as it was called, which needs an application object.
    QCoreApplication core(argc, argv);
    std::fputs(qPrintable(line.parser.helpText()), stdout);
    return 0;
  }
  if (line.parser.isSet(line.version)) {
    std::printf("Kelvaro %s\n", qPrintable(QCoreApplication::applicationVersion()));
    return 0;
  }
  return std::nullopt;
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication::setApplicationName(QStringLiteral("Kelvaro"));
  QCoreApplication::setApplicationVersion(QStringLiteral(KELVARO_VERSION));
  CommandLine line;
  if (const auto exitCode = AnswerWithoutWindows(line, argc, argv)) return *exitCode;

  QApplication app(argc, argv);
  QApplication::setWindowIcon(kelvaro::ProgramIcon());
  // The main window decides when the program ends: a run in progress reports first.
  QApplication::setQuitOnLastWindowClosed(false);

  const QString settingsPath = line.parser.isSet(line.settings) ? line.parser.value(line.settings)
                                                                : kelvaro::DefaultSettingsPath();
  const auto language = kelvaro::LanguageFromCode(line.parser.isSet(line.lang)
                                                      ? line.parser.value(line.lang)
                                                      : kelvaro::ReadLanguageSetting(settingsPath))
                            .value_or(kelvaro::Language::kJapanese);
  kelvaro::InstallTranslations(language);

  const auto forms = kelvaro::CreateProgramForms(settingsPath);
  forms->MainForm->SetDisplayLanguage(language);
  // Shown first: showing reads the settings, and the goals they set label the opened mazes.
  forms->MainForm->show();
  for (const QString& file : line.parser.positionalArguments()) {
    if (!QFileInfo::exists(file)) {
      std::fprintf(stderr, "kelvaro: %s: no such file\n", qPrintable(file));
      continue;
    }
    if (file.endsWith(QStringLiteral(".jsonl"), Qt::CaseInsensitive))
      kelvaro::OpenRunRecordFile(*forms->MainForm, file);
    else
      forms->MainForm->OpenMazeFile(file);
  }
  return app.exec();
}
