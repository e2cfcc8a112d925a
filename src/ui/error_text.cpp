// The desktop program's texts for every error code of the core, written in Japanese and shown in
// the display language through Qt's translations. The settings texts are the maze settings
// dialog's own; file texts name the file first, as its title bar does.
#include "ui/error_text.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

namespace kelvaro {

namespace {

// ErrorText turns an Error into one message: it converts the text fields and the system's reason
// first, then switches on the code, and the case picks a literal and fills its placeholders. T
// looks that literal up under the context "ErrorText", which must match the context in each
// QT_TRANSLATE_NOOP, or the translation is not found and the Japanese source is shown.
// Placeholders are numbered, so a translation may reorder them. The numeric fields change meaning
// from code to code (size can be a length, a limit or the bad value itself), so a case must agree
// with the place that sets the error.
QString T(const char* source) { return QCoreApplication::translate("ErrorText", source); }

// Makes numbers into strings so that they can go into the same multi-argument arg() call as file
// names. That call replaces all its placeholders in one pass, so a file named "a%2.maz" is not
// filled in a second time, as it could be with chained calls.
QString N(long long n) { return QString::number(n); }

// The reason the system gave, in the display language for the ones a user meets.
QString SystemReason(int error) {
  // Cases that share a text are errors a user need not tell apart: EACCES and EPERM both read as a
  // refused permission, EMFILE and ENFILE both as too many open files.
  switch (error) {
    case EACCES:
    case EPERM:
      return T(QT_TRANSLATE_NOOP("ErrorText", "アクセスが許可されていません"));
    case ENOENT:
      return T(QT_TRANSLATE_NOOP("ErrorText", "見つかりません"));
    case ENOSPC:
      return T(QT_TRANSLATE_NOOP("ErrorText", "ディスクに空きがありません"));
    case EROFS:
      return T(QT_TRANSLATE_NOOP("ErrorText", "読み取り専用の場所です"));
    case EFBIG:
      return T(QT_TRANSLATE_NOOP("ErrorText", "ファイルが大きすぎます"));
    case ENOEXEC:
      return T(QT_TRANSLATE_NOOP("ErrorText", "実行できる形式ではありません"));
    case ENOTDIR:
      return T(QT_TRANSLATE_NOOP("ErrorText", "途中にフォルダでないものがあります"));
    case EISDIR:
      return T(QT_TRANSLATE_NOOP("ErrorText", "フォルダです"));
    case ELOOP:
      return T(QT_TRANSLATE_NOOP("ErrorText", "シンボリックリンクの段数が多すぎます"));
    case E2BIG:
      return T(QT_TRANSLATE_NOOP("ErrorText", "引数が長すぎます"));
    case EMFILE:
    case ENFILE:
      return T(QT_TRANSLATE_NOOP("ErrorText", "開いているファイルが多すぎます"));
    case ENOMEM:
      return T(QT_TRANSLATE_NOOP("ErrorText", "メモリが足りません"));
    default:
      // The C library words the remaining errors in the language of the process's locale, which
      // need not be the display language, and in that locale's encoding, hence fromLocal8Bit.
      return QString::fromLocal8Bit(std::strerror(error));
  }
}

// Makes one character visible inside a message: printable ASCII is quoted, a space is named, and
// the rest is given in hex.
QString Character(const std::string& value) {
  // An empty value counts as a NUL byte and so comes out as 0x00.
  const char c = value.empty() ? '\0' : value[0];
  // Bytes from 0x80 up fail this test whether char is signed (they are negative) or unsigned (they
  // exceed 0x7E), so a part of a UTF-8 character falls through to the hex form.
  if (c >= 0x21 && c <= 0x7E) return QStringLiteral("'%1'").arg(QChar(c));
  if (c == ' ') return T(QT_TRANSLATE_NOOP("ErrorText", "空白"));
  // The cast keeps such a byte from turning negative where char is signed: 0xE3 prints as e3.
  // Width 2 with a '0' fill prints a tab as 09.
  return T(QT_TRANSLATE_NOOP("ErrorText", "文字 0x%1"))
      .arg(static_cast<unsigned char>(c), 2, 16, QChar('0'));
}

// Names a settings field by its number: 9 and 10 are the maze's width and height, and 1 to 8
// belong to the four goals, two fields to each.
QString SettingsField(int field) {
  // The table holds source texts, not translations. QT_TRANSLATE_NOOP marks them for extraction,
  // since the lookup below passes a variable that the extraction tool cannot follow, and
  // translating at each call follows a change of language.
  static const char* const kGoal[] = {QT_TRANSLATE_NOOP("ErrorText", "ゴール位置１"),
                                      QT_TRANSLATE_NOOP("ErrorText", "ゴール位置２"),
                                      QT_TRANSLATE_NOOP("ErrorText", "ゴール位置３"),
                                      QT_TRANSLATE_NOOP("ErrorText", "ゴール位置４")};
  if (field == 9) return T(QT_TRANSLATE_NOOP("ErrorText", "迷路サイズ（幅）"));
  if (field == 10) return T(QT_TRANSLATE_NOOP("ErrorText", "迷路サイズ（高さ）"));
  // Integer division pairs the fields: 1 and 2 give index 0, 3 and 4 give 1, and 7 and 8 give 3.
  // The remainder keeps a larger number inside the table.
  return T(kGoal[(field - 1) / 2 % 4]);
}

// The problem with a drawing at a line and column: %1 file, %2 line, %3 column, %4 what was found.
QString AtCell(const Error& e, const char* source) {
  // Callers' texts must keep this order of placeholders. The character passes through Character,
  // so an unprintable one can still be seen in the message.
  return T(source).arg(QString::fromStdString(e.path), N(e.line), N(e.column), Character(e.value));
}

// A settings file and, when known, the line: %1 file, %2 line.
QString FileLine(const Error& e) {
  const QString file = QString::fromStdString(e.path);
  if (e.line <= 0) return file;
  return T(QT_TRANSLATE_NOOP("ErrorText", "%1: %2 行目")).arg(file, N(e.line));
}

}  // namespace

// Every case returns, and there is no default, so a compiler that warns about unhandled
// enumerators can point out a code added without a text.
QString ErrorText(const Error& e) {
  const QString file = QString::fromStdString(e.path);
  const QString value = QString::fromStdString(e.value);
  const QString key = QString::fromStdString(e.key);
  const QString wanted = QString::fromStdString(e.wanted);
  // Worked out for every code, though only the texts that pass reason on show it. For those, the
  // code that reports the error has to fill systemError.
  const QString reason = SystemReason(e.systemError);
  switch (e.code) {
    case ErrorCode::kNoFileName:
      return T(QT_TRANSLATE_NOOP("ErrorText", "迷路ファイルの名前がありません"));
    case ErrorCode::kNoSuchFile:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: ファイルがありません")).arg(file);
    case ErrorCode::kCannotRead:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: 読めません（%2）")).arg(file, reason);
    case ErrorCode::kCannotOpen:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: 開けません（%2）")).arg(file, reason);
    case ErrorCode::kIsFolder:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: フォルダです。迷路ファイルではありません"))
          .arg(file);
    case ErrorCode::kNotRegularFile:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: 通常のファイルではありません")).arg(file);
    case ErrorCode::kEmptyFile:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: 空のファイルです")).arg(file);
    // expected carries the limit in bytes; the file's real size is not shown.
    case ErrorCode::kFileTooLarge:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: %2 バイトを超えています"))
          .arg(file, N(e.expected));
    case ErrorCode::kBlankText:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: 空白だけのテキストで、迷路がありません"))
          .arg(file);
    // Columns are counted from 1, as the text itself tells the user, so a drawing indented by two
    // spaces is reported at column 3.
    case ErrorCode::kArtIndented:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: %2 行目: 図が %3 桁目から始まっています。図は 1 桁目から"
                                 "始まります"))
          .arg(file, N(e.line), N(e.column));
    // value holds the beginning of the offending text, quoted so that the user can recognise the
    // line.
    case ErrorCode::kNotAMaze:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: %2 行目: テキストですが、図でもテキスト形式の数でもありません"
                                 "（\"%3\" で始まっています）"))
          .arg(file, N(e.line), value);
    // The sizes named are one byte per cell: 32 × 32 = 1024 and 16 × 16 = 256. size is what the
    // file really has.
    case ErrorCode::kBinaryWrongSize:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: %2 バイトです。バイナリの迷路ファイルは 1024 バイト"
                                 "（16×16 の迷路は 256 バイト）です"))
          .arg(file, N(e.size));
    case ErrorCode::kBinary16WrongSize:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: 16×16 のバイナリ迷路は 256 バイトです"))
          .arg(file);
    // size is the count of numbers found before the end, not a size in bytes, and line is where
    // they stopped.
    case ErrorCode::kTextEndsEarly:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: テキスト形式には数が 132 個ありますが、%2 個で終わっています"
                                 "（%3 行目）"))
          .arg(file, N(e.size), N(e.line));
    // In this and the next two cases item is the position of the number in the whole file, while
    // line is where it stands; several numbers can share a line.
    case ErrorCode::kTextNumberTooLarge:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: %2 番目の数（%3 行目）が 32 ビットを超えています"))
          .arg(file, N(e.item), N(e.line));
    case ErrorCode::kTextNotHex:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: %2 番目の数（%3 行目）が 16 進数ではありません"))
          .arg(file, N(e.item), N(e.line));
    case ErrorCode::kTextNoComma:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: %2 番目の数（%3 行目）の後にコンマがありません"))
          .arg(file, N(e.item), N(e.line));
    case ErrorCode::kArtTooTall:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: %2 行目: 図が %3 行を超えています。高さが 32 区画を超えます"))
          .arg(file, N(e.line), N(e.line - 1));
    // The smallest drawing is one cell high: a post row, a cell row and a post row, three lines.
    case ErrorCode::kArtTooShort:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: %2 行目: 図がここで終わっています。柱の行、区画の行、柱の行が"
                                 "少なくとも要ります"))
          .arg(file, N(e.line));
    case ErrorCode::kArtNoSouthBorder:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: %2 行目: 図が区画の行で終わっています。南の外壁がありません"))
          .arg(file, N(e.line));
    // The 129 in the text follows from the drawing's form: four characters for each of 32 cells
    // and one for the closing post, 32 × 4 + 1.
    case ErrorCode::kArtTooWide:
      return T(QT_TRANSLATE_NOOP(
                   "ErrorText",
                   "%1: %2 行目が %3 文字あり、幅が 32 区画を超えます（最大 129 文字）"))
          .arg(file, N(e.line), N(e.size));
    // Differs from the case above in what size means: here it is a length the line goes beyond,
    // not the length of the line, so the text says "more than".
    case ErrorCode::kArtTooWideCut:
      return T(QT_TRANSLATE_NOOP(
                   "ErrorText",
                   "%1: %2 行目が %3 文字を超え、幅が 32 区画を超えます（最大 129 文字）"))
          .arg(file, N(e.line), N(e.size));
    // A valid width is a multiple of four plus one: 5, 9, 13 and so on. A line of 12 characters
    // lands here, being one short of three cells.
    case ErrorCode::kArtBadWidth:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: %2 行目が %3 文字です。図の行は 1 区画に 4 文字と最後の 1 "
                                 "文字です"))
          .arg(file, N(e.line), N(e.size));
    // item is a line number here, that of the row this one is compared with, and expected is that
    // row's width. size is the width of the row at fault.
    case ErrorCode::kArtRagged:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: %2 行目が %3 文字で、%4 行目の %5 文字と揃っていません"))
          .arg(file, N(e.line), N(e.size), N(e.item), N(e.expected));
    // This and the four cases after it differ only in what the position should hold, so AtCell
    // fills them all, and each text must use %1 to %4 in its order.
    case ErrorCode::kArtExpectedPost:
      return AtCell(e, QT_TRANSLATE_NOOP("ErrorText",
                                         "%1: %2 行目 %3 桁目: 柱 'o' か '+' があるべき所に %4 "
                                         "があります"));
    case ErrorCode::kArtExpectedDash:
      return AtCell(e, QT_TRANSLATE_NOOP("ErrorText",
                                         "%1: %2 行目 %3 桁目: '-' か空白があるべき所に %4 "
                                         "があります"));
    case ErrorCode::kArtExpectedBar:
      return AtCell(e, QT_TRANSLATE_NOOP("ErrorText",
                                         "%1: %2 行目 %3 桁目: '|' か空白があるべき所に %4 "
                                         "があります"));
    case ErrorCode::kArtExpectedMark:
      return AtCell(e, QT_TRANSLATE_NOOP("ErrorText",
                                         "%1: %2 行目 %3 桁目: 'S'、'G' か空白があるべき所に %4 "
                                         "があります"));
    case ErrorCode::kArtExpectedSpace:
      return AtCell(e, QT_TRANSLATE_NOOP("ErrorText",
                                         "%1: %2 行目 %3 桁目: 空白があるべき所に %4 があります"));
    // The wall piece between two posts is three characters wide, so value is shown whole in the
    // text's own quotes instead of going through Character, which looks at the first character
    // alone.
    case ErrorCode::kArtBadWall:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: %2 行目 %3 桁目: 柱の間の壁は \"---\" か空白 3 つです"
                                 "（\"%4\" ではありません）"))
          .arg(file, N(e.line), N(e.column), value);
    case ErrorCode::kArtOpenBorder:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: %2 行目 %3 桁目: 外壁が開いています"))
          .arg(file, N(e.line), N(e.column));
    // A cell line gives the position first and then the four walls in the order north, east,
    // south, west. value is the line as found.
    case ErrorCode::kNumBadLine:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: %2 行目: セルの行は 6 つの整数 \"x y N E S W\" です"
                                 "（\"%3\" ではありません）"))
          .arg(file, N(e.line), value);
    // item says which value of the line is wrong and size holds that value itself: for "0 0 1 2 0
    // 1" these would be 4 and 2.
    case ErrorCode::kNumNotZeroOne:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: %2 行目: %3 番目の値 %4 は 0 か 1 ではありません"))
          .arg(file, N(e.line), N(e.item), N(e.size));
    case ErrorCode::kNumOutsideGrid:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: %2 行目: セル (%3, %4) は 32x32 の迷路の外にあります"))
          .arg(file, N(e.line), N(e.x), N(e.y));
    // item is the number of the earlier line that already described this cell.
    case ErrorCode::kNumDuplicateCell:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: %2 行目: セル (%3, %4) は %5 行目にもあります"))
          .arg(file, N(e.line), N(e.x), N(e.y), N(e.item));
    // The Japanese sentence names the maze size first, so %4 and %5 come before %2 and %3. The
    // arguments still go in numeric order: file, cell, size.
    case ErrorCode::kNumMissingCell:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: %4x%5 の迷路のセル (%2, %3) の行がありません"))
          .arg(file, N(e.x), N(e.y), N(e.width), N(e.height));
    // Two neighbouring cells share one wall, which is the north or the east wall of exactly one of
    // them, so two directions are enough. A key other than "N" reads as east. item is the line
    // that disagrees.
    case ErrorCode::kNumWallsDisagree:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: %2 行目: セル (%3, %4) の%5の壁が %6 行目と食い違っています"))
          .arg(file, N(e.line), N(e.x), N(e.y),
               e.key == "N" ? T(QT_TRANSLATE_NOOP("ErrorText", "北"))
                            : T(QT_TRANSLATE_NOOP("ErrorText", "東")),
               N(e.item));
    case ErrorCode::kNoSaveName:
      return T(QT_TRANSLATE_NOOP("ErrorText", "保存するファイルの名前がありません"));
    case ErrorCode::kSaveLinkLoop:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1 に保存できません: 輪になったリンクです"))
          .arg(file);
    // value is the place the link points to, while file stays the name the user gave.
    case ErrorCode::kSaveDanglingLink:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1 に保存できません: 存在しない %2 へのリンクです"))
          .arg(file, value);
    case ErrorCode::kSaveIsFolder:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1 に保存できません: フォルダです")).arg(file);
    case ErrorCode::kSaveFolderName:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1 に保存できません: 名前が '/' で終わっていて、フォルダの名前"
                                 "です"))
          .arg(file);
    case ErrorCode::kSaveIsSocket:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1 に保存できません: ソケットです")).arg(file);
    case ErrorCode::kSaveReadOnly:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1 に保存できません: 読み取り専用のファイルです"))
          .arg(file);
    // The cases without a closing reason name the cause themselves; this one depends on the
    // system's reason to explain the refusal.
    case ErrorCode::kSaveNotWritable:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1 に保存できません（%2）")).arg(file, reason);
    // In this and the next two cases value is the folder, so the user sees which part of the path
    // is at fault.
    case ErrorCode::kSaveNoFolder:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1 に保存できません: フォルダ %2 がありません"))
          .arg(file, value);
    case ErrorCode::kSaveFolderUnusable:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1 に保存できません: フォルダ %2 を使えません（%3）"))
          .arg(file, value, reason);
    case ErrorCode::kSaveParentNotFolder:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1 に保存できません: %2 はフォルダではありません"))
          .arg(file, value);
    case ErrorCode::kSaveFolderTakesNoFile:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1 に保存できません: フォルダにファイルを作れません（%2）"))
          .arg(file, reason);
    case ErrorCode::kSaveNoPipeReader:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1 に保存できません: パイプを読むプログラムがありません"))
          .arg(file);
    // The cases from here to the failed rename follow the order in which StreamedFile works: open
    // or create, write, flush to disk, close, rename. The text therefore tells how far a save got.
    case ErrorCode::kSaveCannotOpen:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1 に保存できません: 書き込み用に開けません（%2）"))
          .arg(file, reason);
    case ErrorCode::kSaveCannotCreate:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1 に保存できません: 同じフォルダにファイルを作れません（%2）"))
          .arg(file, reason);
    case ErrorCode::kSaveWriteFailed:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1 に保存できません: 書き込めませんでした（%2）"))
          .arg(file, reason);
    case ErrorCode::kSaveFlushFailed:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1 に保存できません: ディスクへ書き出せませんでした（%2）"))
          .arg(file, reason);
    case ErrorCode::kSaveCloseFailed:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1 に保存できません: ファイルを閉じられませんでした（%2）"))
          .arg(file, reason);
    // By now the data was written and synced. In StreamedFile the temporary file is removed after
    // this error and the target keeps its old content.
    case ErrorCode::kSaveRenameFailed:
      return T(QT_TRANSLATE_NOOP(
                   "ErrorText",
                   "%1 に保存できません: 元のファイルと置き換えられませんでした（%2）"))
          .arg(file, reason);
    // No file is named, as the number need not come from one.
    case ErrorCode::kNotInteger:
      return T(QT_TRANSLATE_NOOP("ErrorText", "'%1' は整数ではありません")).arg(value);
    // field is a settings field number that SettingsField turns into the dialog's label, so the
    // numbering in both places has to agree. min and max are the ends of the range.
    case ErrorCode::kOutOfRange:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1 の値 %2 は範囲 %3〜%4 の外です"))
          .arg(SettingsField(e.field), value, N(e.min), N(e.max));
    // The same numbering picks the goal's label. A goal can pass its own range check and still
    // fail here when the maze is smaller: (20,3) does not fit a 16×16 maze.
    case ErrorCode::kGoalOutsideMaze:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1 (%2,%3) は迷路サイズ %4×%5 の外です"))
          .arg(SettingsField(e.field), N(e.x), N(e.y), N(e.width), N(e.height));
    case ErrorCode::kProgramNotGiven:
      return T(QT_TRANSLATE_NOOP("ErrorText", "プログラムが指定されていません"));
    case ErrorCode::kProgramUnclosedSingleQuote:
      return T(QT_TRANSLATE_NOOP("ErrorText", "一重引用符 ' が閉じていません"));
    case ErrorCode::kProgramUnclosedDoubleQuote:
      return T(QT_TRANSLATE_NOOP("ErrorText", "二重引用符 \" が閉じていません"));
    case ErrorCode::kProgramTrailingBackslash:
      return T(QT_TRANSLATE_NOOP("ErrorText", "最後がバックスラッシュ \\ で終わっています"));
    // In this and the next case path holds the working folder, not the program.
    case ErrorCode::kProgramFolderUnusable:
      return T(QT_TRANSLATE_NOOP("ErrorText", "作業フォルダ「%1」を使えません（%2）"))
          .arg(file, reason);
    case ErrorCode::kProgramFolderNotFolder:
      return T(QT_TRANSLATE_NOOP("ErrorText", "作業フォルダ「%1」はフォルダではありません"))
          .arg(file);
    // No program or folder is involved yet, so reason takes the first placeholder.
    case ErrorCode::kProgramNoPipe:
      return T(QT_TRANSLATE_NOOP("ErrorText", "プログラムとつなぐパイプを作れません（%1）"))
          .arg(reason);
    case ErrorCode::kProgramCannotRun:
      return T(QT_TRANSLATE_NOOP("ErrorText", "プログラム「%1」を起動できません（%2）"))
          .arg(file, reason);
    case ErrorCode::kProgramUnknownFormat:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "プログラム「%1」を起動できません: 実行ファイルでも、#! 行のある"
                                 "スクリプトでもありません"))
          .arg(file);
    case ErrorCode::kProgramNoInterpreter:
      return T(QT_TRANSLATE_NOOP(
                   "ErrorText",
                   "プログラム「%1」を起動できません: #! 行にインタプリタがありません"))
          .arg(file);
    // Three things are told apart: path is the script, value the interpreter its first line names,
    // and reason why that one cannot be used.
    case ErrorCode::kProgramBadInterpreter:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "プログラム「%1」を起動できません: #! 行のインタプリタ %2 を使えま"
                                 "せん（%3）"))
          .arg(file, value, reason);
    // Profile and robot files are both TOML, so many of their codes share a text. This one prints
    // the line directly, without FileLine, and so expects a known line; value is the detail shown
    // in parentheses.
    case ErrorCode::kProfileSyntax:
    case ErrorCode::kRobotSyntax:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: %2 行目 %3 桁目: TOML として読めません（%4）"))
          .arg(file, N(e.line), N(e.column), value);
    case ErrorCode::kProfileNotNumber:
    case ErrorCode::kRobotNotNumber:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: キー %2 の値は数でなければなりません"))
          .arg(FileLine(e), key);
    case ErrorCode::kProfileNotFinite:
    case ErrorCode::kRobotNotFinite:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: キー %2 の値 %3 は有限の数ではありません"))
          .arg(FileLine(e), key, value);
    // A positive number is asked for in the same words in a run record and in a profile; FileLine
    // and key fit both.
    case ErrorCode::kRecordNotPositive:
    case ErrorCode::kProfileNotPositive:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: キー %2 の値 %3 は 0 より大きくなければなりません"))
          .arg(FileLine(e), key, value);
    // N takes a whole number, so the ends of the range are printed without decimals. value is text
    // and keeps the form it was given in.
    case ErrorCode::kProfileOutOfRange:
    case ErrorCode::kRobotOutOfRange:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: キー %2 の値 %3 は範囲 %4〜%5 の外です"))
          .arg(FileLine(e), key, value, N(e.min), N(e.max));
    case ErrorCode::kProfileUnknownKey:
    case ErrorCode::kRobotUnknownKey:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: 知らないキー %2 です")).arg(FileLine(e), key);
    case ErrorCode::kProfileNotText:
    case ErrorCode::kRobotNotText:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: キー %2 の値は文字列でなければなりません"))
          .arg(FileLine(e), key);
    // The accepted names are written into the text, so a new preset means changing this literal
    // and its translations. The robot file has its own case, because its names differ: "half"
    // there, "half-size" here.
    case ErrorCode::kProfileBadPreset:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: preset は \"half-size\" か \"classic\" です（\"%2\" では"
                                 "ありません）"))
          .arg(FileLine(e), value);
    // Uses file and not FileLine, so no line number appears. key is the top speed that is too low,
    // and value names the preset in force.
    case ErrorCode::kProfileTopBelowStart:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: %2 が start_speed_mm_s より小さくなっています（%3 の"
                                 "プリセットで）"))
          .arg(file, key, value);
    case ErrorCode::kRulesNotInteger:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: キー %2 の値は整数でなければなりません"))
          .arg(FileLine(e), key);
    case ErrorCode::kRulesNotBoolean:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: キー %2 の値は true か false です"))
          .arg(FileLine(e), key);
    case ErrorCode::kRobotNotInteger:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: キー %2 の値 %3 は整数でなければなりません"))
          .arg(FileLine(e), key, value);
    // %2 stands twice in the text and arg() fills both places: a key "part" is named and then
    // shown as [[part]], the form the user has to write.
    case ErrorCode::kRobotNotTable:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: キー %2 は表の配列（[[%2]]）でなければなりません"))
          .arg(FileLine(e), key);
    case ErrorCode::kRobotBadPreset:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: preset は \"classic\" か \"half\" です（\"%2\" では"
                                 "ありません）"))
          .arg(FileLine(e), value);
    // min and max bound the number of points, and size is how many were given.
    case ErrorCode::kRobotOutlineSize:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: 外形の点は %2〜%3 個です（%4 個あります）"))
          .arg(FileLine(e), N(e.min), N(e.max), N(e.size));
    case ErrorCode::kRobotOutlineNotPoint:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: 外形の各点は数 2 つの [x, y] です"))
          .arg(FileLine(e));
    case ErrorCode::kRobotOutlineNotConvex:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: 外形は凸でなければなりません")).arg(FileLine(e));
    // Here expected is the limit, and the number found arrives as text in value, unlike the
    // outline's count, which is in size.
    case ErrorCode::kRobotTooManySensors:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: IR センサーは %2 個までです（%3 個あります）"))
          .arg(FileLine(e), N(e.expected), value);
    // Both keys are spelled out in the text, so key is not used. value is the wall's thickness.
    case ErrorCode::kRobotWallNotThinner:
      return T(QT_TRANSLATE_NOOP(
                   "ErrorText", "%1: maze.wall_mm %2 は maze.cell_mm より小さくなければなりません"))
          .arg(FileLine(e), value);
    case ErrorCode::kRecordCannotOpen:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: 開けません")).arg(FileLine(e));
    case ErrorCode::kRecordEmpty:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: 空です")).arg(FileLine(e));
    // A record closes with an end line, so a missing one shows that writing stopped early, even
    // when the lines before it can all be read.
    case ErrorCode::kRecordCutShort:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: 終わりの行がないまま終わっています（途中で切れています）"))
          .arg(FileLine(e));
    case ErrorCode::kRecordAfterEnd:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: 終わりの行の後に続きがあります"))
          .arg(FileLine(e));
    case ErrorCode::kRecordNotJson:
      return T(QT_TRANSLATE_NOOP(
                   "ErrorText",
                   "%1: JSON のオブジェクトではありません（壊れているか、途中で切れています）"))
          .arg(FileLine(e));
    // size is the limit here and in the next case, not the length found; for a maze file the limit
    // is in expected.
    case ErrorCode::kRecordLineTooLong:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: 行が %2 バイトを超えています"))
          .arg(FileLine(e), N(e.size));
    case ErrorCode::kRecordTooLarge:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: 記録がここで %2 バイトを超えています"))
          .arg(FileLine(e), N(e.size));
    case ErrorCode::kRecordNoHeader:
      return T(QT_TRANSLATE_NOOP(
                   "ErrorText",
                   "%1: Kelvaro の走行記録ではありません（最初の行にヘッダがありません）"))
          .arg(FileLine(e));
    // size is the version found in the record and expected the one this program reads.
    case ErrorCode::kRecordVersion:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: 記録の版 %2 は、このプログラムが読む版 %3 ではありません"))
          .arg(FileLine(e), N(e.size), N(e.expected));
    case ErrorCode::kRecordKeyMissing:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: キー %2 がありません")).arg(FileLine(e), key);
    // size and expected serve as the lower and upper end of the allowed range; min and max are not
    // used for this code.
    case ErrorCode::kRecordNotInteger:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: キー %2 の値 %3 は %4〜%5 の整数ではありません"))
          .arg(FileLine(e), key, value, N(e.size), N(e.expected));
    case ErrorCode::kRecordNotBoolean:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: キー %2 の値は true か false でなければなりません"))
          .arg(FileLine(e), key);
    case ErrorCode::kRecordNotString:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: キー %2 の値は文字列でなければなりません"))
          .arg(FileLine(e), key);
    case ErrorCode::kRecordHexOdd:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: キー %2 の 16 進数の桁数が奇数です"))
          .arg(FileLine(e), key);
    case ErrorCode::kRecordHexDigit:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: キー %2 に 16 進数の数字でない文字があります"))
          .arg(FileLine(e), key);
    // wanted holds the list of accepted words, ready to be shown, so this text need not change
    // when the list does.
    case ErrorCode::kRecordNotOneOf:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: キー %2 の値 %3 は %4 のどれでもありません"))
          .arg(FileLine(e), key, value, wanted);
    case ErrorCode::kRecordNotPoint:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: キー %2 の値は点 [u, v] でなければなりません"))
          .arg(FileLine(e), key);
    // The point is well formed but lies on a post, where a mouse cannot stand, so it gets a text
    // apart from the malformed point above.
    case ErrorCode::kRecordCornerPost:
      return T(QT_TRANSLATE_NOOP(
                   "ErrorText",
                   "%1: キー %2 の点 %3 は柱の位置で、マウスが立つところではありません"))
          .arg(FileLine(e), key, value);
    case ErrorCode::kRecordNotNumber:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: キー %2 の値 %3 は数ではありません"))
          .arg(FileLine(e), key, value);
    case ErrorCode::kRecordNotWords:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: キー %2 の値は語の並びでなければなりません"))
          .arg(FileLine(e), key);
    // Again size and expected are the least and the greatest count allowed. The case below uses
    // the same two fields for the count found and the one count allowed.
    case ErrorCode::kRecordGoalCount:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: キー %2 にはゴールの区画を %3〜%4 個並べなければなりません"))
          .arg(FileLine(e), key, N(e.size), N(e.expected));
    case ErrorCode::kRecordWallCount:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: キー %2 の壁のバイトが %3 個です。%4 個でなければなりません"))
          .arg(FileLine(e), key, N(e.size), N(e.expected));
    case ErrorCode::kRecordWrongKind:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: 種類 %2 の走行の記録です。ここでは再生できません"))
          .arg(FileLine(e), value);
    case ErrorCode::kRecordRouteNul:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: キー %2 の経路の途中に 00 のバイトがあります"))
          .arg(FileLine(e), key);
    // size is the number the record gives, and expected the one that would continue the sequence.
    case ErrorCode::kRecordOutOfOrder:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: キー %2 の値 %3 が順番どおりではありません（%4 のはずです）"))
          .arg(FileLine(e), key, N(e.size), N(e.expected));
    // size is the step the plan claims, and expected the number of cells entered before it. The
    // two have to match for the plan to belong to that point of the run.
    case ErrorCode::kRecordPlanStep:
      return T(QT_TRANSLATE_NOOP(
                   "ErrorText",
                   "%1: 計画がステップ %2 に立てられていますが、それまでの区画は %3 個です"))
          .arg(FileLine(e), N(e.size), N(e.expected));
    case ErrorCode::kRecordStrayRoute:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: 経路が見つからなかった計画に経路があります"))
          .arg(FileLine(e));
    // size is the sensed value, in which the three sides add up without sharing a bit: front and
    // right together are 17 + 34 = 51, and all three are 187. Any other bit brings the record
    // here.
    case ErrorCode::kRecordSensedWalls:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: 感知した壁 %2 に前 17・右 34・左 136 以外のものがあります"))
          .arg(FileLine(e), N(e.size));
    case ErrorCode::kRecordBytesNotCommand:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: キー %2 のバイトがコマンドと一致しません"))
          .arg(FileLine(e), key);
    // The move's end is checked against its start and its count of half cells, so the record
    // contradicts itself even though each value may be valid alone.
    case ErrorCode::kRecordMoveOffCourse:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: 移動が、その半区画数で進んだ先で終わっていません"))
          .arg(FileLine(e));
    case ErrorCode::kRecordAfterRunEnd:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: 走行はこの行より前に終わっています（%2）"))
          .arg(FileLine(e), value);
    // key names the total that is wrong. size is the end line's figure, and expected the one
    // counted from the lines before it.
    case ErrorCode::kRecordCountDiffers:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: 終わりの行の %2 は %3 ですが、それまでの行では %4 です"))
          .arg(FileLine(e), key, N(e.size), N(e.expected));
    case ErrorCode::kRecordEndPose:
      return T(QT_TRANSLATE_NOOP(
                   "ErrorText",
                   "%1: 終わりの行のマウスの位置が、それまでの移動で着く位置と違います"))
          .arg(FileLine(e));
    // value is the ending the record claims; replaying its lines leads to a state in which the run
    // would still go on.
    case ErrorCode::kRecordEndsTooSoon:
      return T(QT_TRANSLATE_NOOP(
                   "ErrorText",
                   "%1: 走行は %2 で終わっていますが、それまでの行を再生すると走行が続きます"))
          .arg(FileLine(e), value);
    // For this code wanted holds what the replay produced and value what the record says, so the
    // first difference is shown from both sides.
    case ErrorCode::kRecordNotReplayed:
      return T(QT_TRANSLATE_NOOP(
                   "ErrorText",
                   "%1: 再生すると記録と違います。キー %2 が記録では %3、再生では %4 です"))
          .arg(FileLine(e), key, value, wanted);
    // size is the greatest number of entries allowed, not the number found.
    case ErrorCode::kRecordTooMany:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: キー %2 に並べられるのは %3 個までです"))
          .arg(FileLine(e), key, N(e.size));
    // expected goes in before size, since the text gives the required count first and the count
    // found last.
    case ErrorCode::kRecordListLength:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: キー %2 には整数を %3 個並べなければなりません（%4 個です）"))
          .arg(FileLine(e), key, N(e.expected), N(e.size));
    // value is the hash worked out from the lines for each moment, and wanted the one stored in
    // the end line. They differ when a line was changed afterwards.
    case ErrorCode::kRecordHashDiffers:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: 記録が書き換えられています。各時刻の行のハッシュは "
                                 "%2、終わりの行では %3 です"))
          .arg(FileLine(e), value, wanted);
    case ErrorCode::kFirmwareNoRunner:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: ファームウェアの実行役がないか、実行できません"))
          .arg(file);
    case ErrorCode::kFirmwareCannotStart:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: ファームウェアの実行役を起動できません（%2）"))
          .arg(file, reason);
    case ErrorCode::kFirmwareNoSuchFile:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: ファームウェアのファイルがありません"))
          .arg(file);
    case ErrorCode::kFirmwareNotSharedLibrary:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: 共有ライブラリではありません（%2）"))
          .arg(file, value);
    // The loader's own message in value says more, so it comes first; the system's reason fills in
    // when there is none.
    case ErrorCode::kFirmwareCannotLoad:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: ファームウェアを読み込めません（%2）"))
          .arg(file, value.isEmpty() ? reason : value);
    // The function's name is part of the text because it is what the firmware's author has to
    // define and export.
    case ErrorCode::kFirmwareNoEntryPoint:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: 入口の関数 kelvaro_robot_main がありません"))
          .arg(file);
    // Command errors from here on carry no file or line, so their texts begin with the problem or
    // the command's name. size is the limit in bytes.
    case ErrorCode::kCommandTooLong:
      return T(QT_TRANSLATE_NOOP("ErrorText", "行が %1 バイトを超えています")).arg(N(e.size));
    case ErrorCode::kCommandNulByte:
      return T(QT_TRANSLATE_NOOP("ErrorText", "NUL バイトがあります"));
    case ErrorCode::kCommandNotUtf8:
      return T(QT_TRANSLATE_NOOP("ErrorText", "コマンドの語が UTF-8 ではありません"));
    case ErrorCode::kCommandEmpty:
      return T(QT_TRANSLATE_NOOP("ErrorText", "空の行です"));
    case ErrorCode::kCommandUnknown:
      return T(QT_TRANSLATE_NOOP("ErrorText", "知らないコマンド '%1' です")).arg(value);
    // In this and the next case value is the command's name, while for a bad number it is the
    // argument that could not be read.
    case ErrorCode::kCommandNoArguments:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1 は引数をとりません")).arg(value);
    case ErrorCode::kCommandOneArgument:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1 がとる引数は一つまでです")).arg(value);
    case ErrorCode::kCommandNotInteger:
      return T(QT_TRANSLATE_NOOP("ErrorText", "'%1' は 10 進の整数ではありません")).arg(value);
    case ErrorCode::kCommandNoStatistic:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1 には統計の名前を一つ渡します")).arg(value);
    case ErrorCode::kCommandUnknownStatistic:
      return T(QT_TRANSLATE_NOOP("ErrorText", "知らない統計 '%1' です")).arg(value);
    // The texts of the marking commands end by saying that the command was ignored, so the user
    // can tell them from the errors above.
    case ErrorCode::kMarkNoArguments:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1 は引数をとりません（無視しました）")).arg(value);
    case ErrorCode::kMarkNeedsText:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1 には X Y 文字列 を渡します（無視しました）"))
          .arg(value);
    // size is the number of arguments the command takes, not the number it was given.
    case ErrorCode::kMarkArgumentCount:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1 がとる引数は %2 個です（無視しました）"))
          .arg(value, N(e.size));
    case ErrorCode::kMarkNotIntegers:
      return T(QT_TRANSLATE_NOOP("ErrorText",
                                 "%1: 座標が 10 進の整数ではありません（無視しました）"))
          .arg(value);
    // value is already taken by the command's name, so wanted carries the word that was not
    // recognised, here and for the colour below; it is not a list of accepted ones.
    case ErrorCode::kMarkUnknownSide:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: 知らない辺 '%2' です（無視しました）"))
          .arg(value, wanted);
    case ErrorCode::kMarkUnknownColour:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: 知らない色の記号 '%2' です（無視しました）"))
          .arg(value, wanted);
    case ErrorCode::kMarkTextNotUtf8:
      return T(QT_TRANSLATE_NOOP("ErrorText", "%1: 文字列が UTF-8 ではありません（無視しました）"))
          .arg(value);
  }
  // Reached when the code matches no case, for example a number cast to ErrorCode; the caller then
  // gets an empty string.
  return {};
}

}  // namespace kelvaro
