// Shell-style word splitting: blanks separate words; single quotes keep everything literally;
// double quotes keep everything but a backslash before $ ` " \ or a newline; a backslash outside
// quotes keeps the next character (and joins lines before a newline).
#include "mouse/program_words.h"

#include <utility>

namespace kelvaro::mouse {

namespace {

Error Problem(ErrorCode code) {
  Error e;
  e.code = code;
  return e;
}

}  // namespace

Result<std::vector<std::string>> ReadProgramWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  // Kept apart from word.empty() so that a quoted empty argument counts: a '' b gives three words,
  // the middle one empty.
  bool inWord = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\t' || c == '\n') {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has an unspecified value, so it is cleared before the next word builds
      // on it.
      word.clear();
      inWord = false;
    } else if (c == '\'') {
      const size_t end = text.find('\'', i + 1);
      if (end == std::string_view::npos) return Problem(ErrorCode::kProgramUnclosedSingleQuote);
      // Appends to the word in progress, since quotes do not end a word: a'b c'd becomes the
      // single word ab cd.
      word.append(text.substr(i + 1, end - i - 1));
      inWord = true;
      i = end;
    } else if (c == '"') {
      inWord = true;
      for (++i;; ++i) {
        if (i >= text.size()) return Problem(ErrorCode::kProgramUnclosedDoubleQuote);
        const char d = text[i];
        if (d == '"') break;
        // Before any other character the backslash itself stays, so "a\b" keeps all three
        // characters. As the last character of the text it is kept too, and the next round reports
        // the unclosed quote.
        if (d == '\\' && i + 1 < text.size()) {
          const char next = text[i + 1];
          if (next == '$' || next == '`' || next == '"' || next == '\\') {
            word += next;
            ++i;
            continue;
          }
          if (next == '\n') {
            ++i;
            continue;
          }
        }
        word += d;
      }
    } else if (c == '\\') {
      if (i + 1 >= text.size()) return Problem(ErrorCode::kProgramTrailingBackslash);
      // A joined line leaves inWord alone, so a backslash and newline standing between blanks make
      // no empty word.
      if (text[i + 1] != '\n') {
        word += text[i + 1];
        inWord = true;
      }
      ++i;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(std::move(word));
  // Reached with empty or all-blank text; a lone '' passes as one empty word, which TryStart
  // refuses as a program name.
  if (words.empty()) return Problem(ErrorCode::kProgramNotGiven);
  return words;
}

std::variant<std::vector<std::string>, std::string> SplitProgramWords(std::string_view text) {
  auto words = ReadProgramWords(text);
  if (!words) {
    switch (words.error().code) {
      case ErrorCode::kProgramUnclosedSingleQuote:
        return std::string("unclosed single quote");
      case ErrorCode::kProgramUnclosedDoubleQuote:
        return std::string("unclosed double quote");
      case ErrorCode::kProgramTrailingBackslash:
        return std::string("a backslash at the end");
      // Here this can only be kProgramNotGiven, the one other code ReadProgramWords returns.
      default:
        return std::string("no program given");
    }
  }
  return std::move(*words);
}

}  // namespace kelvaro::mouse
