// Loading the program's and Qt's translations.
#include "ui/languages.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kelvaro {

namespace {

// The program's English texts are built into it; Qt's come from the system's Qt.
const QString kProgramTranslations = QStringLiteral(":/i18n");

// Japanese gives false without loading anything, since the source texts are already Japanese.
// Callers take false to mean that the source text stands.
bool LoadProgramTranslation(QTranslator& translator, Language language) {
  return language == Language::kEnglish &&
         translator.load(QStringLiteral("kelvaro_en"), kProgramTranslations);
}

}  // namespace

// The match is exact: "JA" or an empty code gives no language, and the caller decides what to use
// instead.
std::optional<Language> LanguageFromCode(const QString& code) {
  if (code == QLatin1String("ja")) return Language::kJapanese;
  if (code == QLatin1String("en")) return Language::kEnglish;
  return std::nullopt;
}

QString LanguageCode(Language language) {
  return language == Language::kEnglish ? QStringLiteral("en") : QStringLiteral("ja");
}

bool InstallTranslations(Language language) {
  // Installing does not pass ownership to the application, so the parent is what keeps the
  // translator alive.
  auto* program = new QTranslator(QCoreApplication::instance());
  if (LoadProgramTranslation(*program, language)) QCoreApplication::installTranslator(program);
  // Qt's texts are English as they stand.
  if (language == Language::kEnglish) return true;
  auto* qt = new QTranslator(QCoreApplication::instance());
  if (!qt->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  QCoreApplication::installTranslator(qt);
  return true;
}

// A local translator is loaded for each call and is not installed, so the running program's texts
// stay as they are. `context` must be the full class name, such as "kelvaro::TMainForm"; a text
// not found comes back as its UTF-8 source.
QString TextIn(Language language, const char* context, const char* source) {
  QTranslator translator;
  if (LoadProgramTranslation(translator, language)) {
    const QString text = translator.translate(context, source);
    if (!text.isEmpty()) return text;
  }
  return QString::fromUtf8(source);
}

}  // namespace kelvaro
