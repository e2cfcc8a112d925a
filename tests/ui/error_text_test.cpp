// The desktop program's Japanese texts for the core's errors: the maze settings dialog's own texts
// word for word, and file errors that name the file, the line and what is wrong.
#include "ui/error_text.h"

#include <QTranslator>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <functional>

#include "ui/languages.h"

using namespace kelvaro;

// QtTest finds the checks through the meta-object and runs each private slot as one test, in the
// order declared here. A helper that is not a test must therefore stay out of this section.
class ErrorTextTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs with no translator installed by this class, so it also pins Japanese as the language
  // ErrorText gives by default.
  void wordsEachError();
  void wordsProgramProfileAndRecordErrorsInEitherLanguage();
};

namespace {

// Builds the error for one table row. The code and path come as arguments because nearly every row
// differs in them; the callback sets only the facts that this kind of error needs, and the rest
// keep the defaults of Error. The row for field 8 relies on this: it sets no value and expects
// empty quotes in the text.
Error Make(ErrorCode code, const std::string& path, const std::function<void(Error&)>& facts) {
  Error e;
  e.code = code;
  e.path = path;
  // The callback runs before Make returns and is not kept, so the helpers further down can capture
  // their own parameters by reference. It also runs after code and path are set, so it would win
  // if it assigned them.
  facts(e);
  return e;
}

}  // namespace

// Checks how the facts are placed in the Japanese sentences. For the settings errors the field
// number picks the dialog's label: 9 gives the maze width, 10 the height and 6 the third goal, and
// 6 must give the same label in the range error as in the error for a goal outside the maze.
void ErrorTextTest::wordsEachError() {
  struct Case {
    Error error;
    // Compared character by character, so the full-width brackets, the wave between two limits and
    // the spaces around numbers are part of what is checked.
    QString expected;
  };
  // Rows without a path expect the bare sentence, as the settings dialog has no file to name. Rows
  // with one expect it in front, followed by a colon, or, when saving fails, as the object of the
  // sentence. In the first range row, value 40 with min 1 and max 32 must come out as 40 outside 1
  // to 32. The last row also carries EACCES, whose worded reason goes in brackets at the end.
  const Case cases[] = {
      {Make(ErrorCode::kNotInteger, "", [](Error& e) { e.field = 3, e.value = "x"; }),
       QStringLiteral("'x' は整数ではありません")},
      {Make(ErrorCode::kNotInteger, "", [](Error& e) { e.field = 8; }),
       QStringLiteral("'' は整数ではありません")},
      {Make(ErrorCode::kOutOfRange, "",
            [](Error& e) { e.field = 9, e.value = "40", e.min = 1, e.max = 32; }),
       QStringLiteral("迷路サイズ（幅） の値 40 は範囲 1〜32 の外です")},
      {Make(ErrorCode::kOutOfRange, "",
            [](Error& e) { e.field = 10, e.value = "0", e.min = 1, e.max = 32; }),
       QStringLiteral("迷路サイズ（高さ） の値 0 は範囲 1〜32 の外です")},
      {Make(ErrorCode::kOutOfRange, "",
            [](Error& e) { e.field = 6, e.value = "-1", e.min = 0, e.max = 31; }),
       QStringLiteral("ゴール位置３ の値 -1 は範囲 0〜31 の外です")},
      {Make(ErrorCode::kNoSuchFile, "/m/a.maz", [](Error&) {}),
       QStringLiteral("/m/a.maz: ファイルがありません")},
      {Make(ErrorCode::kArtExpectedPost, "/m/a.txt",
            [](Error& e) { e.line = 3, e.column = 5, e.value = "x"; }),
       QStringLiteral("/m/a.txt: 3 行目 5 桁目: 柱 'o' か '+' があるべき所に 'x' があります")},
      {Make(ErrorCode::kTextNoComma, "/m/a.maz", [](Error& e) { e.item = 5, e.line = 3; }),
       QStringLiteral("/m/a.maz: 5 番目の数（3 行目）の後にコンマがありません")},
      {Make(ErrorCode::kGoalOutsideMaze, "",
            [](Error& e) { e.field = 6, e.x = 0, e.y = 9, e.width = 16, e.height = 9; }),
       QStringLiteral("ゴール位置３ (0,9) は迷路サイズ 16×9 の外です")},
      {Make(ErrorCode::kArtRagged, "/m/a.txt",
            [](Error& e) { e.line = 6, e.size = 12, e.item = 3, e.expected = 13; }),
       QStringLiteral("/m/a.txt: 6 行目が 12 文字で、3 行目の 13 文字と揃っていません")},
      {Make(ErrorCode::kSaveDanglingLink, "/m/l.maz", [](Error& e) { e.value = "gone.maz"; }),
       QStringLiteral("/m/l.maz に保存できません: 存在しない gone.maz へのリンクです")},
      {Make(ErrorCode::kSaveCannotCreate, "/ro/a.maz", [](Error& e) { e.systemError = EACCES; }),
       QStringLiteral("/ro/a.maz に保存できません: 同じフォルダにファイルを作れません"
                      "（アクセスが許可されていません）")},
  };
  // QCOMPARE returns from the slot when it fails, so the first wrong row ends the check and the
  // rows after it are not compared.
  for (const Case& c : cases) QCOMPARE(ErrorText(c.error), c.expected);
}

// A mouse program that cannot start, a profile file that cannot be used and a damaged run record:
// each fault in Japanese and, under --lang en, in English, with the common system reasons worded
// and the rare ones in the system's own words.
void ErrorTextTest::wordsProgramProfileAndRecordErrorsInEitherLanguage() {
  // Both wordings belong to one Error. The same object is worded again after the language changes,
  // so the text has to be made when ErrorText is called and cannot be stored in the error.
  struct Case {
    Error error;
    QString japanese;
    QString english;
  };
  // Starts an error about the program ./mouse.py. A systemError of 0 goes with a fault that has no
  // system reason, such as a #! line that names no interpreter; value carries the interpreter's
  // path when that is what cannot be used.
  const auto program = [](ErrorCode code, int systemError, const std::string& value = "") {
    return Make(code, "./mouse.py",
                [&](Error& e) { e.systemError = systemError, e.value = value; });
  };
  const auto profile = [](ErrorCode code, int line, const std::string& key,
                          const std::string& value = "", int column = 0) {
    return Make(code, "/p/m.toml",
                [&](Error& e) { e.line = line, e.key = key, e.value = value, e.column = column; });
  };
  const auto record = [](ErrorCode code, int line, const std::string& key = "",
                         const std::string& value = "") {
    return Make(code, "/r/run.jsonl",
                [&](Error& e) { e.line = line, e.key = key, e.value = value; });
  };
  // Size is the limit here, not the length found: the text says the line is longer than 16777216
  // bytes. The error for a record that is too large uses size in the same way.
  Error tooLong = record(ErrorCode::kRecordLineTooLong, 3);
  tooLong.size = 16777216;
  Error tooLarge = record(ErrorCode::kRecordTooLarge, 3);
  tooLarge.size = 5000;
  // Here size is what was found and expected is what the program reads: record version 2 against
  // version 1.
  Error version = record(ErrorCode::kRecordVersion, 1, "version");
  version.size = 2;
  version.expected = 1;
  // For this code size and expected are the lowest and highest value allowed, so 0 and 31 are
  // worded as the range 0 to 31. The value holds the JSON text as written, with its quotes, and so
  // the message shows "a" in quotes without adding any.
  Error integer = record(ErrorCode::kRecordNotInteger, 5, "x", "\"a\"");
  integer.size = 0;
  integer.expected = 31;
  // Value is what the record says and wanted is what the replay gave. Swapping them would still
  // read well but blame the wrong side, which is why the two replies differ.
  Error replayed = record(ErrorCode::kRecordNotReplayed, 4, "reply", "\"ack\"");
  replayed.wanted = "\"crash\"";
  // Size is the highest count allowed, 8, and not the count found; the message does not tell how
  // many were listed.
  Error tooManyLit = record(ErrorCode::kRecordTooMany, 5, "lit");
  tooManyLit.size = 8;
  // Unlike the row for lit, size is the count found, 3, and expected the count required, 2.
  Error encoders = record(ErrorCode::kRecordListLength, 4, "enc");
  encoders.size = 3;
  encoders.expected = 2;
  // Value is the hash worked out from the tick lines and wanted the one on the end line. The two
  // differ in their last digit only, so a text that printed one of them twice would fail.
  Error changed = record(ErrorCode::kRecordHashDiffers, 9, "trace_hash", "00ab");
  changed.wanted = "00ac";
  const auto command = [](ErrorCode code, const std::string& value) {
    return Make(code, "", [&](Error& e) { e.line = 2, e.value = value; });
  };
  // The value stays empty because the message gives only the limit, in size, and does not quote
  // the overlong line.
  Error tooLongLine = command(ErrorCode::kCommandTooLong, "");
  tooLongLine.size = 65536;
  // Profile ranges use min and max, where the record's integer range uses size and expected. The
  // value 5 lies below 10, so both limits and the value appear in the text.
  Error range = profile(ErrorCode::kProfileOutOfRange, 4, "cell_mm", "5");
  range.min = 10;
  range.max = 1000;
  // Varies nothing but the system error, so these rows differ only in the bracketed reason. ENFILE
  // expects the same words as EMFILE does in the pipe row: too many open files.
  const auto cannotRun = [&](int systemError) {
    return program(ErrorCode::kProgramCannotRun, systemError);
  };
  // The facts may change places between the languages: the range error gives 5 before 10 and 1000
  // in Japanese, but after them in English, so each value must keep its own place in a
  // translation. Text that comes from elsewhere, such as the TOML parser's remark, passes through
  // unchanged in both. The ETXTBSY row builds its expected text from strerror at run time, because
  // that wording depends on the system. A new row needs both texts, since each pass goes through
  // the whole table.
  const Case cases[] = {
      {Make(ErrorCode::kProgramNotGiven, "", [](Error&) {}),
       QStringLiteral("プログラムが指定されていません"), QStringLiteral("no program is given")},
      {Make(ErrorCode::kProgramUnclosedSingleQuote, "", [](Error&) {}),
       QStringLiteral("一重引用符 ' が閉じていません"),
       QStringLiteral("a single quote ' is not closed")},
      {Make(ErrorCode::kProgramUnclosedDoubleQuote, "", [](Error&) {}),
       QStringLiteral("二重引用符 \" が閉じていません"),
       QStringLiteral("a double quote \" is not closed")},
      {Make(ErrorCode::kProgramTrailingBackslash, "", [](Error&) {}),
       QStringLiteral("最後がバックスラッシュ \\ で終わっています"),
       QStringLiteral("it ends in a backslash \\")},
      {Make(ErrorCode::kProgramFolderUnusable, "/no/dir", [](Error& e) { e.systemError = ENOENT; }),
       QStringLiteral("作業フォルダ「/no/dir」を使えません（見つかりません）"),
       QStringLiteral("the working folder \"/no/dir\" cannot be used (not found)")},
      {Make(ErrorCode::kProgramFolderNotFolder, "/etc/passwd", [](Error&) {}),
       QStringLiteral("作業フォルダ「/etc/passwd」はフォルダではありません"),
       QStringLiteral("the working folder \"/etc/passwd\" is not a folder")},
      {Make(ErrorCode::kProgramNoPipe, "", [](Error& e) { e.systemError = EMFILE; }),
       QStringLiteral("プログラムとつなぐパイプを作れません（開いているファイルが多すぎます）"),
       QStringLiteral("no pipe to the program can be made (too many open files)")},
      {cannotRun(ENOENT),
       QStringLiteral("プログラム「./mouse.py」を起動できません（見つかりません）"),
       QStringLiteral("the program \"./mouse.py\" cannot be started (not found)")},
      {cannotRun(EACCES),
       QStringLiteral("プログラム「./mouse.py」を起動できません（アクセスが許可されていません）"),
       QStringLiteral("the program \"./mouse.py\" cannot be started (permission denied)")},
      {cannotRun(ENOEXEC),
       QStringLiteral("プログラム「./mouse.py」を起動できません（実行できる形式ではありません）"),
       QStringLiteral("the program \"./mouse.py\" cannot be started (not an executable format)")},
      {cannotRun(ENOTDIR),
       QStringLiteral(
           "プログラム「./mouse.py」を起動できません（途中にフォルダでないものがあります）"),
       QStringLiteral("the program \"./mouse.py\" cannot be started (a part of the path is not a "
                      "folder)")},
      {cannotRun(EISDIR),
       QStringLiteral("プログラム「./mouse.py」を起動できません（フォルダです）"),
       QStringLiteral("the program \"./mouse.py\" cannot be started (it is a folder)")},
      {cannotRun(ELOOP),
       QStringLiteral(
           "プログラム「./mouse.py」を起動できません（シンボリックリンクの段数が多すぎます）"),
       QStringLiteral("the program \"./mouse.py\" cannot be started (too many levels of symbolic "
                      "links)")},
      {cannotRun(E2BIG),
       QStringLiteral("プログラム「./mouse.py」を起動できません（引数が長すぎます）"),
       QStringLiteral("the program \"./mouse.py\" cannot be started (the argument list is too "
                      "long)")},
      {cannotRun(ENFILE),
       QStringLiteral("プログラム「./mouse.py」を起動できません（開いているファイルが多すぎます）"),
       QStringLiteral("the program \"./mouse.py\" cannot be started (too many open files)")},
      {cannotRun(ENOMEM),
       QStringLiteral("プログラム「./mouse.py」を起動できません（メモリが足りません）"),
       QStringLiteral("the program \"./mouse.py\" cannot be started (out of memory)")},
      // A rare reason stays in the system's words.
      {cannotRun(ETXTBSY),
       QStringLiteral("プログラム「./mouse.py」を起動できません（%1）")
           .arg(QString::fromLocal8Bit(std::strerror(ETXTBSY))),
       QStringLiteral("the program \"./mouse.py\" cannot be started (%1)")
           .arg(QString::fromLocal8Bit(std::strerror(ETXTBSY)))},
      {program(ErrorCode::kProgramUnknownFormat, ENOEXEC),
       QStringLiteral("プログラム「./mouse.py」を起動できません: 実行ファイルでも、#! "
                      "行のあるスクリプトでもありません"),
       QStringLiteral("the program \"./mouse.py\" cannot be started: it is neither a program nor "
                      "a script with a #! line")},
      {program(ErrorCode::kProgramNoInterpreter, 0),
       QStringLiteral("プログラム「./mouse.py」を起動できません: #! 行にインタプリタがありません"),
       QStringLiteral("the program \"./mouse.py\" cannot be started: its #! line names no "
                      "interpreter")},
      {program(ErrorCode::kProgramBadInterpreter, ENOENT, "/opt/py"),
       QStringLiteral("プログラム「./mouse.py」を起動できません: #! 行のインタプリタ /opt/py "
                      "を使えません（見つかりません）"),
       QStringLiteral("the program \"./mouse.py\" cannot be started: the interpreter /opt/py on "
                      "its #! line cannot be used (not found)")},
      // Profile files: the file, the line when known, the key and the value found.
      {profile(ErrorCode::kProfileSyntax, 2, "", "expected ']'", 7),
       QStringLiteral("/p/m.toml: 2 行目 7 桁目: TOML として読めません（expected ']'）"),
       QStringLiteral("/p/m.toml: line 2, column 7: this is not valid TOML (expected ']')")},
      {profile(ErrorCode::kProfileNotNumber, 3, "turn_ms.f45"),
       QStringLiteral("/p/m.toml: 3 行目: キー turn_ms.f45 の値は数でなければなりません"),
       QStringLiteral("/p/m.toml: line 3: the key turn_ms.f45 must be a number")},
      {profile(ErrorCode::kProfileNotFinite, 1, "cell_mm", "inf"),
       QStringLiteral("/p/m.toml: 1 行目: キー cell_mm の値 inf は有限の数ではありません"),
       QStringLiteral("/p/m.toml: line 1: the key cell_mm must be a finite number, not inf")},
      {profile(ErrorCode::kProfileNotPositive, 1, "cell_mm", "-90"),
       QStringLiteral("/p/m.toml: 1 行目: キー cell_mm の値 -90 は 0 より大きくなければなりません"),
       QStringLiteral("/p/m.toml: line 1: the key cell_mm must be greater than 0, not -90")},
      {range, QStringLiteral("/p/m.toml: 4 行目: キー cell_mm の値 5 は範囲 10〜1000 の外です"),
       QStringLiteral("/p/m.toml: line 4: the key cell_mm must be from 10 to 1000, not 5")},
      {profile(ErrorCode::kProfileUnknownKey, 2, "along.top_speed"),
       QStringLiteral("/p/m.toml: 2 行目: 知らないキー along.top_speed です"),
       QStringLiteral("/p/m.toml: line 2: unknown key along.top_speed")},
      {profile(ErrorCode::kProfileNotText, 1, "name"),
       QStringLiteral("/p/m.toml: 1 行目: キー name の値は文字列でなければなりません"),
       QStringLiteral("/p/m.toml: line 1: the key name must be a text")},
      {profile(ErrorCode::kProfileBadPreset, 1, "preset", "mini"),
       QStringLiteral("/p/m.toml: 1 行目: preset は \"half-size\" か \"classic\" です"
                      "（\"mini\" ではありません）"),
       QStringLiteral(
           "/p/m.toml: line 1: preset must be \"half-size\" or \"classic\", not \"mini\"")},
      // Contest rules files: the faults a profile file cannot have.
      {profile(ErrorCode::kRulesNotInteger, 3, "runs"),
       QStringLiteral("/p/m.toml: 3 行目: キー runs の値は整数でなければなりません"),
       QStringLiteral("/p/m.toml: line 3: the key runs must be a whole number")},
      {profile(ErrorCode::kRulesNotBoolean, 2, "crash_is_touch"),
       QStringLiteral("/p/m.toml: 2 行目: キー crash_is_touch の値は true か false です"),
       QStringLiteral("/p/m.toml: line 2: the key crash_is_touch must be true or false")},
      {profile(ErrorCode::kProfileTopBelowStart, 0, "along.top_speed_mm_s", "classic"),
       QStringLiteral("/p/m.toml: along.top_speed_mm_s が start_speed_mm_s より小さくなっています"
                      "（classic のプリセットで）"),
       QStringLiteral("/p/m.toml: along.top_speed_mm_s is below start_speed_mm_s (on the classic "
                      "preset)")},
      // Damaged run records: the file, the line and the field to blame.
      {record(ErrorCode::kRecordCannotOpen, 0), QStringLiteral("/r/run.jsonl: 開けません"),
       QStringLiteral("/r/run.jsonl: cannot be opened")},
      {record(ErrorCode::kRecordEmpty, 0), QStringLiteral("/r/run.jsonl: 空です"),
       QStringLiteral("/r/run.jsonl: it is empty")},
      {record(ErrorCode::kRecordCutShort, 9),
       QStringLiteral(
           "/r/run.jsonl: 9 行目: 終わりの行がないまま終わっています（途中で切れています）"),
       QStringLiteral(
           "/r/run.jsonl: line 9: it stops here without its end line (it was cut short)")},
      {record(ErrorCode::kRecordAfterEnd, 9),
       QStringLiteral("/r/run.jsonl: 9 行目: 終わりの行の後に続きがあります"),
       QStringLiteral("/r/run.jsonl: line 9: something follows the end line")},
      {record(ErrorCode::kRecordNotJson, 4),
       QStringLiteral("/r/run.jsonl: 4 行目: JSON のオブジェクトではありません（壊れているか、"
                      "途中で切れています）"),
       QStringLiteral("/r/run.jsonl: line 4: not a JSON object (the record is damaged or was cut "
                      "short)")},
      {tooLong, QStringLiteral("/r/run.jsonl: 3 行目: 行が 16777216 バイトを超えています"),
       QStringLiteral("/r/run.jsonl: line 3: the line is longer than 16777216 bytes")},
      {tooLarge, QStringLiteral("/r/run.jsonl: 3 行目: 記録がここで 5000 バイトを超えています"),
       QStringLiteral("/r/run.jsonl: line 3: the record passes 5000 bytes here")},
      {record(ErrorCode::kRecordNoHeader, 1),
       QStringLiteral("/r/run.jsonl: 1 行目: Kelvaro の走行記録ではありません（最初の行にヘッダが"
                      "ありません）"),
       QStringLiteral("/r/run.jsonl: line 1: this is not a Kelvaro run record (its first line has "
                      "no header)")},
      {version,
       QStringLiteral(
           "/r/run.jsonl: 1 行目: 記録の版 2 は、このプログラムが読む版 1 ではありません"),
       QStringLiteral("/r/run.jsonl: line 1: record version 2 is not the one this program reads "
                      "(version 1)")},
      {record(ErrorCode::kRecordKeyMissing, 5, "step"),
       QStringLiteral("/r/run.jsonl: 5 行目: キー step がありません"),
       QStringLiteral("/r/run.jsonl: line 5: the key step is missing")},
      {integer,
       QStringLiteral("/r/run.jsonl: 5 行目: キー x の値 \"a\" は 0〜31 の整数ではありません"),
       QStringLiteral("/r/run.jsonl: line 5: the key x must be an integer 0..31, not \"a\"")},
      {record(ErrorCode::kRecordNotBoolean, 1, "mouse"),
       QStringLiteral("/r/run.jsonl: 1 行目: キー mouse の値は true か false でなければなりません"),
       QStringLiteral("/r/run.jsonl: line 1: the key mouse must be true or false")},
      {record(ErrorCode::kRecordNotString, 1, "walls"),
       QStringLiteral("/r/run.jsonl: 1 行目: キー walls の値は文字列でなければなりません"),
       QStringLiteral("/r/run.jsonl: line 1: the key walls must be a text")},
      {record(ErrorCode::kRecordHexOdd, 1, "walls"),
       QStringLiteral("/r/run.jsonl: 1 行目: キー walls の 16 進数の桁数が奇数です"),
       QStringLiteral("/r/run.jsonl: line 1: the key walls has an odd number of hex digits")},
      {record(ErrorCode::kRecordHexDigit, 1, "walls"),
       QStringLiteral("/r/run.jsonl: 1 行目: キー walls に 16 進数の数字でない文字があります"),
       QStringLiteral("/r/run.jsonl: line 1: the key walls holds a character that is no hex "
                      "digit")},
      {replayed,
       QStringLiteral("/r/run.jsonl: 4 行目: 再生すると記録と違います。キー reply が記録"
                      "では \"ack\"、再生では \"crash\" です"),
       QStringLiteral("/r/run.jsonl: line 4: the replay differs from the record: the key reply is "
                      "\"ack\" in the record, \"crash\" in the replay")},
      // A mouse program's command that ends its run: the reason alone, the line is told beside.
      {command(ErrorCode::kCommandUnknown, "fly"), QStringLiteral("知らないコマンド 'fly' です"),
       QStringLiteral("unknown command 'fly'")},
      {command(ErrorCode::kCommandOneArgument, "wallLeft"),
       QStringLiteral("wallLeft がとる引数は一つまでです"),
       QStringLiteral("wallLeft takes at most one argument")},
      {tooLongLine, QStringLiteral("行が 65536 バイトを超えています"),
       QStringLiteral("the line is longer than 65536 bytes")},
      // The robot's record has rules of its own.
      {record(ErrorCode::kRecordNotPositive, 1, "cell_mm", "-90"),
       QStringLiteral(
           "/r/run.jsonl: 1 行目: キー cell_mm の値 -90 は 0 より大きくなければなりません"),
       QStringLiteral("/r/run.jsonl: line 1: the key cell_mm must be greater than 0, not -90")},
      {tooManyLit, QStringLiteral("/r/run.jsonl: 5 行目: キー lit に並べられるのは 8 個までです"),
       QStringLiteral("/r/run.jsonl: line 5: the key lit may list at most 8")},
      {encoders,
       QStringLiteral(
           "/r/run.jsonl: 4 行目: キー enc には整数を 2 個並べなければなりません（3 個です）"),
       QStringLiteral("/r/run.jsonl: line 4: the key enc must list 2 integers, not 3")},
      {changed,
       QStringLiteral("/r/run.jsonl: 9 行目: 記録が書き換えられています。各時刻の行のハッシュは "
                      "00ab、終わりの行では 00ac です"),
       QStringLiteral("/r/run.jsonl: line 9: the record was changed: the ticks hash to 00ab, the "
                      "end line says 00ac")},
  };
  // The Japanese pass has to come before the translator is installed, as ErrorText words an error
  // in whatever language is active at the call.
  for (const Case& c : cases) QCOMPARE(ErrorText(c.error), c.japanese);
  // If the English texts cannot be installed, the slot ends here instead of reporting a mismatch
  // for the first row. The translators must be children of the application object, because the
  // removal after the English pass looks for them there.
  QVERIFY(InstallTranslations(Language::kEnglish));
  for (const Case& c : cases) QCOMPARE(ErrorText(c.error), c.english);
  // Deleting a translator uninstalls it.
  qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>());
  // With the translators gone the wording must be Japanese again, which shows that English does
  // not linger for whatever runs next in this process. One row is enough, and the first has no
  // facts to fill in.
  QCOMPARE(ErrorText(cases[0].error), cases[0].japanese);
}

// Supplies main, which creates the application object that the translators hang on and then runs
// the slots. The moc output is included after it because the class with Q_OBJECT is defined in
// this source file and not in a header.
QTEST_MAIN(ErrorTextTest)
#include "error_text_test.moc"
