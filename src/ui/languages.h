// The desktop program's display languages: Japanese, the language its texts are written in, and
// English from its own translation. Qt's texts (file dialogs, standard buttons) follow.
#pragma once

#include <QString>
#include <optional>

namespace kelvaro {

enum class Language { kJapanese, kEnglish };

// "ja" or "en", as kept in the settings file and given to --lang.
std::optional<Language> LanguageFromCode(const QString& code);
QString LanguageCode(Language language);

// Installs the translations for `language` into the running application for the rest of its
// life. False when Qt's own translation for it could not be found; the program's texts are
// shown all the same.
bool InstallTranslations(Language language);

// One of the program's texts as `language` shows it, whatever language is installed.
QString TextIn(Language language, const char* context, const char* source);

}  // namespace kelvaro
