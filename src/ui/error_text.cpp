// Japanese texts for every error code of the core. The settings texts are the maze settings
// dialog's own; the file texts name the file first, as its title bar does.
#include "ui/error_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace kelvaro {

namespace {

std::string N(long long n) { return std::to_string(n); }

// The reason the system gave, in Japanese for the ones a user meets.
std::string SystemReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return "アクセスが許可されていません";
    case ENOENT:
      return "見つかりません";
    case ENOSPC:
      return "ディスクに空きがありません";
    case EROFS:
      return "読み取り専用の場所です";
    case EFBIG:
      return "ファイルが大きすぎます";
    case EIO:
      return "入出力エラーです";
    default:
      return std::strerror(error);
  }
}

std::string Character(const std::string& value) {
  const char c = value.empty() ? '\0' : value[0];
  if (c >= 0x21 && c <= 0x7E) return std::string("'") + c + "'";
  if (c == ' ') return "空白";
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02x", static_cast<unsigned>(static_cast<unsigned char>(c)));
  return std::string("文字 ") + hex;
}

std::string SettingsField(int field) {
  static const char* const kGoal[] = {"ゴール位置１", "ゴール位置２", "ゴール位置３",
                                      "ゴール位置４"};
  if (field == 9) return "迷路サイズ（幅）";
  if (field == 10) return "迷路サイズ（高さ）";
  return kGoal[(field - 1) / 2 % 4];
}

std::string Text(const Error& e) {
  const std::string file = e.path + ": ";
  const std::string reason = "（" + SystemReason(e.systemError) + "）";
  const std::string number = file + N(e.item) + " 番目の数（" + N(e.line) + " 行目）";
  const std::string line = file + N(e.line) + " 行目: ";
  const std::string at = file + N(e.line) + " 行目 " + N(e.column) + " 桁目: ";
  const std::string found = "があるべき所に " + Character(e.value) + " があります";
  const std::string save = e.path + " に保存できません: ";
  switch (e.code) {
    case ErrorCode::kNoFileName:
      return "迷路ファイルの名前がありません";
    case ErrorCode::kNoSuchFile:
      return file + "ファイルがありません";
    case ErrorCode::kCannotRead:
      return file + "読めません" + reason;
    case ErrorCode::kCannotOpen:
      return file + "開けません" + reason;
    case ErrorCode::kIsFolder:
      return file + "フォルダです。迷路ファイルではありません";
    case ErrorCode::kNotRegularFile:
      return file + "通常のファイルではありません";
    case ErrorCode::kEmptyFile:
      return file + "空のファイルです";
    case ErrorCode::kBinaryWrongSize:
      return file + N(e.size) +
             " バイトです。バイナリの迷路ファイルは 1024 バイト（16×16 の迷路は 256 バイト）です";
    case ErrorCode::kBinary16WrongSize:
      return file + "16×16 のバイナリ迷路は 256 バイトです";
    case ErrorCode::kTextEndsEarly:
      return file + "テキスト形式には数が 132 個ありますが、" + N(e.size) +
             " 個で終わっています（" + N(e.line) + " 行目）";
    case ErrorCode::kTextNumberTooLarge:
      return number + "が 32 ビットを超えています";
    case ErrorCode::kTextNotHex:
      return number + "が 16 進数ではありません";
    case ErrorCode::kTextNoComma:
      return number + "の後にコンマがありません";
    case ErrorCode::kArtTooTall:
      return line + "図が " + N(e.line - 1) + " 行を超えています。高さが 32 区画を超えます";
    case ErrorCode::kArtTooShort:
      return line + "図がここで終わっています。柱の行、区画の行、柱の行が少なくとも要ります";
    case ErrorCode::kArtNoSouthBorder:
      return line + "図が区画の行で終わっています。南の外壁がありません";
    case ErrorCode::kArtTooWide:
      return file + "1 行目が " + N(e.size) + " 文字あり、幅が 32 区画を超えます（最大 129 文字）";
    case ErrorCode::kArtBadWidth:
      return file + "1 行目が " + N(e.size) +
             " 文字です。図の行は 1 区画に 4 文字と最後の 1 文字です";
    case ErrorCode::kArtRagged:
      return file + N(e.line) + " 行目が " + N(e.size) + " 文字で、1 行目の " + N(e.expected) +
             " 文字と揃っていません";
    case ErrorCode::kArtExpectedPost:
      return at + "柱 'o' か '+' " + found;
    case ErrorCode::kArtExpectedDash:
      return at + "'-' か空白" + found;
    case ErrorCode::kArtExpectedBar:
      return at + "'|' か空白" + found;
    case ErrorCode::kArtExpectedMark:
      return at + "'S'、'G' か空白" + found;
    case ErrorCode::kArtExpectedSpace:
      return at + "空白" + found;
    case ErrorCode::kArtBadWall:
      return at + "柱の間の壁は \"---\" か空白 3 つです（\"" + e.value + "\" ではありません）";
    case ErrorCode::kArtOpenBorder:
      return at + "外壁が開いています";
    case ErrorCode::kNoSaveName:
      return "保存するファイルの名前がありません";
    case ErrorCode::kSaveIsFolder:
      return save + "フォルダです";
    case ErrorCode::kSaveCannotCreate:
      return save + "同じフォルダにファイルを作れません" + reason;
    case ErrorCode::kSaveWriteFailed:
      return save + "書き込めませんでした" + reason;
    case ErrorCode::kSaveFlushFailed:
      return save + "ディスクへ書き出せませんでした" + reason;
    case ErrorCode::kSaveCloseFailed:
      return save + "ファイルを閉じられませんでした" + reason;
    case ErrorCode::kSaveRenameFailed:
      return save + "元のファイルと置き換えられませんでした" + reason;
    case ErrorCode::kNotInteger:
      return "'" + e.value + "' は整数ではありません";
    case ErrorCode::kOutOfRange:
      return SettingsField(e.field) + " の値 " + e.value + " は範囲 " + N(e.min) + "〜" + N(e.max) +
             " の外です";
  }
  return {};
}

}  // namespace

QString ErrorText(const Error& error) { return QString::fromStdString(Text(error)); }

}  // namespace kelvaro
