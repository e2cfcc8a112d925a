// The desktop program's Japanese texts for the core's errors: the maze settings dialog's own texts
// word for word, and file errors that name the file, the line and what is wrong.
#include "ui/error_text.h"

#include <QtTest>
#include <cerrno>
#include <functional>

using namespace kelvaro;

class ErrorTextTest : public QObject {
  Q_OBJECT

 private slots:
  void wordsEachError();
};

namespace {

Error Make(ErrorCode code, const std::string& path, const std::function<void(Error&)>& facts) {
  Error e;
  e.code = code;
  e.path = path;
  facts(e);
  return e;
}

}  // namespace

void ErrorTextTest::wordsEachError() {
  struct Case {
    Error error;
    QString expected;
  };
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
  for (const Case& c : cases) QCOMPARE(ErrorText(c.error), c.expected);
}

QTEST_MAIN(ErrorTextTest)
#include "error_text_test.moc"
