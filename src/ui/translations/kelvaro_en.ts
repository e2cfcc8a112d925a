<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>ErrorText</name>
    <message>
        <source>アクセスが許可されていません</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>見つかりません</source>
        <translation>not found</translation>
    </message>
    <message>
        <source>ディスクに空きがありません</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>読み取り専用の場所です</source>
        <translation>the place is read-only</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>空白</source>
        <translation>a space</translation>
    </message>
    <message>
        <source>文字 0x%1</source>
        <translation>character 0x%1</translation>
    </message>
    <message>
        <source>ゴール位置１</source>
        <translation>goal 1</translation>
    </message>
    <message>
        <source>ゴール位置２</source>
        <translation>goal 2</translation>
    </message>
    <message>
        <source>ゴール位置３</source>
        <translation>goal 3</translation>
    </message>
    <message>
        <source>ゴール位置４</source>
        <translation>goal 4</translation>
    </message>
    <message>
        <source>迷路サイズ（幅）</source>
        <translation>maze width</translation>
    </message>
    <message>
        <source>迷路サイズ（高さ）</source>
        <translation>maze height</translation>
    </message>
    <message>
        <source>迷路ファイルの名前がありません</source>
        <translation>no maze file name was given</translation>
    </message>
    <message>
        <source>%1: ファイルがありません</source>
        <translation>%1: no such file</translation>
    </message>
    <message>
        <source>%1: 読めません（%2）</source>
        <translation>%1: cannot be read: %2</translation>
    </message>
    <message>
        <source>%1: 開けません（%2）</source>
        <translation>%1: cannot be opened: %2</translation>
    </message>
    <message>
        <source>%1: フォルダです。迷路ファイルではありません</source>
        <translation>%1: is a folder, not a maze file</translation>
    </message>
    <message>
        <source>%1: 通常のファイルではありません</source>
        <translation>%1: is not a regular file</translation>
    </message>
    <message>
        <source>%1: 空のファイルです</source>
        <translation>%1: the file is empty</translation>
    </message>
    <message>
        <source>%1: %2 バイトを超えています</source>
        <translation>%1: is larger than %2 bytes</translation>
    </message>
    <message>
        <source>%1: %2 バイトです。バイナリの迷路ファイルは 1024 バイト（16×16 の迷路は 256 バイト）です</source>
        <translation>%1: is %2 bytes long, a binary maze file has 1024 (or 256 for a 16x16 maze)</translation>
    </message>
    <message>
        <source>%1: 16×16 のバイナリ迷路は 256 バイトです</source>
        <translation>%1: a 16x16 binary maze holds 256 bytes</translation>
    </message>
    <message>
        <source>%1: テキスト形式には数が 132 個ありますが、%2 個で終わっています（%3 行目）</source>
        <translation>%1: the text form holds 132 numbers, the file ends after %2 (line %3)</translation>
    </message>
    <message>
        <source>%1: %2 番目の数（%3 行目）が 32 ビットを超えています</source>
        <translation>%1: number %2 (line %3) is beyond 32 bits</translation>
    </message>
    <message>
        <source>%1: %2 番目の数（%3 行目）が 16 進数ではありません</source>
        <translation>%1: number %2 (line %3) is not a hexadecimal number</translation>
    </message>
    <message>
        <source>%1: %2 番目の数（%3 行目）の後にコンマがありません</source>
        <translation>%1: number %2 (line %3) is not followed by a comma</translation>
    </message>
    <message>
        <source>%1: %2 行目: 図が %3 行を超えています。高さが 32 区画を超えます</source>
        <translation>%1: line %2: the drawing goes on past line %3, more than 32 cells high</translation>
    </message>
    <message>
        <source>%1: %2 行目: 図がここで終わっています。柱の行、区画の行、柱の行が少なくとも要ります</source>
        <translation>%1: line %2: the drawing ends here, it needs at least a post line, a cell line and a post line</translation>
    </message>
    <message>
        <source>%1: %2 行目: 図が区画の行で終わっています。南の外壁がありません</source>
        <translation>%1: line %2: the drawing ends with a cell line, its south border is missing</translation>
    </message>
    <message>
        <source>%1: %2 行目 %3 桁目: 柱 &apos;o&apos; か &apos;+&apos; があるべき所に %4 があります</source>
        <translation>%1: line %2, column %3: expected a post &apos;o&apos; or &apos;+&apos;, found %4</translation>
    </message>
    <message>
        <source>%1: %2 行目 %3 桁目: &apos;-&apos; か空白があるべき所に %4 があります</source>
        <translation>%1: line %2, column %3: expected &apos;-&apos; or a space, found %4</translation>
    </message>
    <message>
        <source>%1: %2 行目 %3 桁目: &apos;|&apos; か空白があるべき所に %4 があります</source>
        <translation>%1: line %2, column %3: expected &apos;|&apos; or a space, found %4</translation>
    </message>
    <message>
        <source>%1: %2 行目 %3 桁目: &apos;S&apos;、&apos;G&apos; か空白があるべき所に %4 があります</source>
        <translation>%1: line %2, column %3: expected &apos;S&apos;, &apos;G&apos; or a space, found %4</translation>
    </message>
    <message>
        <source>%1: %2 行目 %3 桁目: 空白があるべき所に %4 があります</source>
        <translation>%1: line %2, column %3: expected a space, found %4</translation>
    </message>
    <message>
        <source>%1: %2 行目 %3 桁目: 柱の間の壁は &quot;---&quot; か空白 3 つです（&quot;%4&quot; ではありません）</source>
        <translation>%1: line %2, column %3: a wall between posts is &quot;---&quot; or three spaces, not &quot;%4&quot;</translation>
    </message>
    <message>
        <source>%1: %2 行目 %3 桁目: 外壁が開いています</source>
        <translation>%1: line %2, column %3: the border is open</translation>
    </message>
    <message>
        <source>%1: %2 行目: セルの行は 6 つの整数 &quot;x y N E S W&quot; です（&quot;%3&quot; ではありません）</source>
        <translation>%1: line %2: a cell line is six whole numbers &quot;x y N E S W&quot;, not &quot;%3&quot;</translation>
    </message>
    <message>
        <source>%1: %2 行目: %3 番目の値 %4 は 0 か 1 ではありません</source>
        <translation>%1: line %2: field %3 is %4, a wall is 0 or 1</translation>
    </message>
    <message>
        <source>%1: %2 行目: セル (%3, %4) は 32x32 の迷路の外にあります</source>
        <translation>%1: line %2: cell (%3, %4) lies beyond the largest maze, 32x32</translation>
    </message>
    <message>
        <source>%1: %2 行目: セル (%3, %4) は %5 行目にもあります</source>
        <translation>%1: line %2: cell (%3, %4) was already given on line %5</translation>
    </message>
    <message>
        <source>%1: %4x%5 の迷路のセル (%2, %3) の行がありません</source>
        <translation>%1: cell (%2, %3) of the %4x%5 maze has no line</translation>
    </message>
    <message>
        <source>%1: %2 行目: セル (%3, %4) の%5の壁が %6 行目と食い違っています</source>
        <translation>%1: line %2: the %5 side of cell (%3, %4) disagrees with line %6</translation>
    </message>
    <message>
        <source>北</source>
        <translation>north</translation>
    </message>
    <message>
        <source>東</source>
        <translation>east</translation>
    </message>
    <message>
        <source>保存するファイルの名前がありません</source>
        <translation>no file name was given to save to</translation>
    </message>
    <message>
        <source>%1 に保存できません: フォルダです</source>
        <translation>cannot save %1: it is a folder</translation>
    </message>
    <message>
        <source>%1 に保存できません: 同じフォルダにファイルを作れません（%2）</source>
        <translation>cannot save %1: cannot create a file in its folder: %2</translation>
    </message>
    <message>
        <source>%1 に保存できません: 書き込めませんでした（%2）</source>
        <translation>cannot save %1: writing failed: %2</translation>
    </message>
    <message>
        <source>%1 に保存できません: ディスクへ書き出せませんでした（%2）</source>
        <translation>cannot save %1: flushing to disk failed: %2</translation>
    </message>
    <message>
        <source>%1 に保存できません: ファイルを閉じられませんでした（%2）</source>
        <translation>cannot save %1: closing failed: %2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は整数ではありません</source>
        <translation>&apos;%1&apos; is not an integer</translation>
    </message>
    <message>
        <source>%1 の値 %2 は範囲 %3〜%4 の外です</source>
        <translation>%1 %2 is outside %3..%4</translation>
    </message>
    <message>
        <source>%1: 空白だけのテキストで、迷路がありません</source>
        <translation>%1: the file holds only blank text, no maze</translation>
    </message>
    <message>
        <source>%1: %2 行目: 図が %3 桁目から始まっています。図は 1 桁目から始まります</source>
        <translation>%1: line %2: the drawing starts in column %3, a drawing starts in column 1</translation>
    </message>
    <message>
        <source>%1: %2 行目: テキストですが、図でもテキスト形式の数でもありません（&quot;%3&quot; で始まっています）</source>
        <translation>%1: line %2: the file is text, but neither a drawing nor the text form&apos;s numbers: it starts with &quot;%3&quot;</translation>
    </message>
    <message>
        <source>%1: %2 行目が %3 文字あり、幅が 32 区画を超えます（最大 129 文字）</source>
        <translation>%1: line %2 is %3 characters long, more than 32 cells wide (at most 129)</translation>
    </message>
    <message>
        <source>%1: %2 行目が %3 文字を超え、幅が 32 区画を超えます（最大 129 文字）</source>
        <translation>%1: line %2 is more than %3 characters long, more than 32 cells wide (at most 129)</translation>
    </message>
    <message>
        <source>%1: %2 行目が %3 文字です。図の行は 1 区画に 4 文字と最後の 1 文字です</source>
        <translation>%1: line %2 is %3 characters long, a drawing line has 4 per cell plus 1</translation>
    </message>
    <message>
        <source>%1: %2 行目が %3 文字で、%4 行目の %5 文字と揃っていません</source>
        <translation>%1: line %2 is %3 characters long, line %4 is %5 (the drawing is ragged)</translation>
    </message>
    <message>
        <source>%1 に保存できません: 輪になったリンクです</source>
        <translation>cannot save %1: it is a link that leads round in a loop</translation>
    </message>
    <message>
        <source>%1 に保存できません: 存在しない %2 へのリンクです</source>
        <translation>cannot save %1: it is a link to %2, which does not exist</translation>
    </message>
    <message>
        <source>%1 に保存できません: 名前が &apos;/&apos; で終わっていて、フォルダの名前です</source>
        <translation>cannot save %1: the name ends in &apos;/&apos;, which makes it a folder&apos;s name, not a file&apos;s</translation>
    </message>
    <message>
        <source>%1 に保存できません: ソケットです</source>
        <translation>cannot save %1: it is a socket, not a file</translation>
    </message>
    <message>
        <source>%1 に保存できません: 読み取り専用のファイルです</source>
        <translation>cannot save %1: the file is read-only</translation>
    </message>
    <message>
        <source>%1 に保存できません（%2）</source>
        <translation>cannot save %1: %2</translation>
    </message>
    <message>
        <source>%1 に保存できません: フォルダ %2 がありません</source>
        <translation>cannot save %1: the folder %2 does not exist</translation>
    </message>
    <message>
        <source>%1 に保存できません: フォルダ %2 を使えません（%3）</source>
        <translation>cannot save %1: the folder %2 cannot be used: %3</translation>
    </message>
    <message>
        <source>%1 に保存できません: %2 はフォルダではありません</source>
        <translation>cannot save %1: %2 is not a folder</translation>
    </message>
    <message>
        <source>%1 に保存できません: フォルダにファイルを作れません（%2）</source>
        <translation>cannot save %1: no file can be created in its folder: %2</translation>
    </message>
    <message>
        <source>%1 に保存できません: パイプを読むプログラムがありません</source>
        <translation>cannot save %1: no program reads from the pipe</translation>
    </message>
    <message>
        <source>%1 に保存できません: 書き込み用に開けません（%2）</source>
        <translation>cannot save %1: cannot be opened for writing: %2</translation>
    </message>
    <message>
        <source>%1 に保存できません: 元のファイルと置き換えられませんでした（%2）</source>
        <translation>cannot save %1: the old file could not be replaced: %2</translation>
    </message>
    <message>
        <source>%1 (%2,%3) は迷路サイズ %4×%5 の外です</source>
        <translation>%1 (%2,%3) is outside the %4x%5 maze</translation>
    </message>
    <message>
        <source>実行できる形式ではありません</source>
        <translation>not an executable format</translation>
    </message>
    <message>
        <source>途中にフォルダでないものがあります</source>
        <translation>a part of the path is not a folder</translation>
    </message>
    <message>
        <source>フォルダです</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>シンボリックリンクの段数が多すぎます</source>
        <translation>too many levels of symbolic links</translation>
    </message>
    <message>
        <source>引数が長すぎます</source>
        <translation>the argument list is too long</translation>
    </message>
    <message>
        <source>開いているファイルが多すぎます</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>メモリが足りません</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>プログラムが指定されていません</source>
        <translation>no program is given</translation>
    </message>
    <message>
        <source>一重引用符 &apos; が閉じていません</source>
        <translation>a single quote &apos; is not closed</translation>
    </message>
    <message>
        <source>二重引用符 &quot; が閉じていません</source>
        <translation>a double quote &quot; is not closed</translation>
    </message>
    <message>
        <source>最後がバックスラッシュ \ で終わっています</source>
        <translation>it ends in a backslash \</translation>
    </message>
    <message>
        <source>作業フォルダ「%1」を使えません（%2）</source>
        <translation>the working folder &quot;%1&quot; cannot be used (%2)</translation>
    </message>
    <message>
        <source>作業フォルダ「%1」はフォルダではありません</source>
        <translation>the working folder &quot;%1&quot; is not a folder</translation>
    </message>
    <message>
        <source>プログラムとつなぐパイプを作れません（%1）</source>
        <translation>no pipe to the program can be made (%1)</translation>
    </message>
    <message>
        <source>プログラム「%1」を起動できません（%2）</source>
        <translation>the program &quot;%1&quot; cannot be started (%2)</translation>
    </message>
    <message>
        <source>プログラム「%1」を起動できません: 実行ファイルでも、#! 行のあるスクリプトでもありません</source>
        <translation>the program &quot;%1&quot; cannot be started: it is neither a program nor a script with a #! line</translation>
    </message>
    <message>
        <source>プログラム「%1」を起動できません: #! 行にインタプリタがありません</source>
        <translation>the program &quot;%1&quot; cannot be started: its #! line names no interpreter</translation>
    </message>
    <message>
        <source>プログラム「%1」を起動できません: #! 行のインタプリタ %2 を使えません（%3）</source>
        <translation>the program &quot;%1&quot; cannot be started: the interpreter %2 on its #! line cannot be used (%3)</translation>
    </message>
    <message>
        <source>%1: %2 行目</source>
        <translation>%1: line %2</translation>
    </message>
    <message>
        <source>%1: %2 行目 %3 桁目: TOML として読めません（%4）</source>
        <translation>%1: line %2, column %3: this is not valid TOML (%4)</translation>
    </message>
    <message>
        <source>%1: キー %2 の値は数でなければなりません</source>
        <translation>%1: the key %2 must be a number</translation>
    </message>
    <message>
        <source>%1: キー %2 の値 %3 は有限の数ではありません</source>
        <translation>%1: the key %2 must be a finite number, not %3</translation>
    </message>
    <message>
        <source>%1: キー %2 の値 %3 は 0 より大きくなければなりません</source>
        <translation>%1: the key %2 must be greater than 0, not %3</translation>
    </message>
    <message>
        <source>%1: キー %2 の値 %3 は範囲 %4〜%5 の外です</source>
        <translation>%1: the key %2 must be from %4 to %5, not %3</translation>
    </message>
    <message>
        <source>%1: 知らないキー %2 です</source>
        <translation>%1: unknown key %2</translation>
    </message>
    <message>
        <source>%1: キー %2 の値は文字列でなければなりません</source>
        <translation>%1: the key %2 must be a text</translation>
    </message>
    <message>
        <source>%1: preset は &quot;half-size&quot; か &quot;classic&quot; です（&quot;%2&quot; ではありません）</source>
        <translation>%1: preset must be &quot;half-size&quot; or &quot;classic&quot;, not &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1: %2 が start_speed_mm_s より小さくなっています（%3 のプリセットで）</source>
        <translation>%1: %2 is below start_speed_mm_s (on the %3 preset)</translation>
    </message>
    <message>
        <source>%1: キー %2 の値は整数でなければなりません</source>
        <translation>%1: the key %2 must be a whole number</translation>
    </message>
    <message>
        <source>%1: キー %2 の値は true か false です</source>
        <translation>%1: the key %2 must be true or false</translation>
    </message>
    <message>
        <source>%1: 開けません</source>
        <translation>%1: cannot be opened</translation>
    </message>
    <message>
        <source>%1: 空です</source>
        <translation>%1: it is empty</translation>
    </message>
    <message>
        <source>%1: 終わりの行がないまま終わっています（途中で切れています）</source>
        <translation>%1: it stops here without its end line (it was cut short)</translation>
    </message>
    <message>
        <source>%1: 終わりの行の後に続きがあります</source>
        <translation>%1: something follows the end line</translation>
    </message>
    <message>
        <source>%1: JSON のオブジェクトではありません（壊れているか、途中で切れています）</source>
        <translation>%1: not a JSON object (the record is damaged or was cut short)</translation>
    </message>
    <message>
        <source>%1: 行が %2 バイトを超えています</source>
        <translation>%1: the line is longer than %2 bytes</translation>
    </message>
    <message>
        <source>%1: 記録がここで %2 バイトを超えています</source>
        <translation>%1: the record passes %2 bytes here</translation>
    </message>
    <message>
        <source>%1: Kelvaro の走行記録ではありません（最初の行にヘッダがありません）</source>
        <translation>%1: this is not a Kelvaro run record (its first line has no header)</translation>
    </message>
    <message>
        <source>%1: 記録の版 %2 は、このプログラムが読む版 %3 ではありません</source>
        <translation>%1: record version %2 is not the one this program reads (version %3)</translation>
    </message>
    <message>
        <source>%1: キー %2 がありません</source>
        <translation>%1: the key %2 is missing</translation>
    </message>
    <message>
        <source>%1: キー %2 の値 %3 は %4〜%5 の整数ではありません</source>
        <translation>%1: the key %2 must be an integer %4..%5, not %3</translation>
    </message>
    <message>
        <source>%1: キー %2 の値は true か false でなければなりません</source>
        <translation>%1: the key %2 must be true or false</translation>
    </message>
    <message>
        <source>%1: キー %2 の 16 進数の桁数が奇数です</source>
        <translation>%1: the key %2 has an odd number of hex digits</translation>
    </message>
    <message>
        <source>%1: キー %2 に 16 進数の数字でない文字があります</source>
        <translation>%1: the key %2 holds a character that is no hex digit</translation>
    </message>
    <message>
        <source>%1: キー %2 の値 %3 は %4 のどれでもありません</source>
        <translation>%1: the key %2: %3 is none of %4</translation>
    </message>
    <message>
        <source>%1: キー %2 の値は点 [u, v] でなければなりません</source>
        <translation>%1: the key %2 must be a point [u, v]</translation>
    </message>
    <message>
        <source>%1: キー %2 の点 %3 は柱の位置で、マウスが立つところではありません</source>
        <translation>%1: the key %2: %3 is a corner post, where no mouse stands</translation>
    </message>
    <message>
        <source>%1: キー %2 の値 %3 は数ではありません</source>
        <translation>%1: the key %2: %3 is not a number</translation>
    </message>
    <message>
        <source>%1: キー %2 の値は語の並びでなければなりません</source>
        <translation>%1: the key %2 must be a list of words</translation>
    </message>
    <message>
        <source>%1: キー %2 にはゴールの区画を %3〜%4 個並べなければなりません</source>
        <translation>%1: the key %2 must list %3 to %4 goal cells</translation>
    </message>
    <message>
        <source>%1: キー %2 の壁のバイトが %3 個です。%4 個でなければなりません</source>
        <translation>%1: the key %2 holds %3 wall bytes, not %4</translation>
    </message>
    <message>
        <source>%1: 種類 %2 の走行の記録です。ここでは再生できません</source>
        <translation>%1: this records a run of kind %2, which cannot be replayed here</translation>
    </message>
    <message>
        <source>%1: キー %2 の経路の途中に 00 のバイトがあります</source>
        <translation>%1: the key %2 holds a 00 byte inside the route</translation>
    </message>
    <message>
        <source>%1: キー %2 の値 %3 が順番どおりではありません（%4 のはずです）</source>
        <translation>%1: the key %2 is %3 where %4 was due</translation>
    </message>
    <message>
        <source>%1: 計画がステップ %2 に立てられていますが、それまでの区画は %3 個です</source>
        <translation>%1: a plan made at step %2 after %3 cells</translation>
    </message>
    <message>
        <source>%1: 経路が見つからなかった計画に経路があります</source>
        <translation>%1: a plan that gave no route has a route</translation>
    </message>
    <message>
        <source>%1: 感知した壁 %2 に前 17・右 34・左 136 以外のものがあります</source>
        <translation>%1: the sensed walls %2 hold more than front 17, right 34 and left 136</translation>
    </message>
    <message>
        <source>%1: キー %2 のバイトがコマンドと一致しません</source>
        <translation>%1: the key %2 is not the command</translation>
    </message>
    <message>
        <source>%1: 移動が、その半区画数で進んだ先で終わっていません</source>
        <translation>%1: the move does not end where its half steps lead</translation>
    </message>
    <message>
        <source>%1: 走行はこの行より前に終わっています（%2）</source>
        <translation>%1: the run had ended (%2) before this line</translation>
    </message>
    <message>
        <source>%1: 終わりの行の %2 は %3 ですが、それまでの行では %4 です</source>
        <translation>%1: the end counts %3 %2, the lines above %4</translation>
    </message>
    <message>
        <source>%1: 終わりの行のマウスの位置が、それまでの移動で着く位置と違います</source>
        <translation>%1: the end puts the mouse elsewhere than the moves above lead</translation>
    </message>
    <message>
        <source>%1: 走行は %2 で終わっていますが、それまでの行を再生すると走行が続きます</source>
        <translation>%1: the run ends %2, but the replay of the lines above goes on</translation>
    </message>
    <message>
        <source>%1: 再生すると記録と違います。キー %2 が記録では %3、再生では %4 です</source>
        <translation>%1: the replay differs from the record: the key %2 is %3 in the record, %4 in the replay</translation>
    </message>
    <message>
        <source>行が %1 バイトを超えています</source>
        <translation>the line is longer than %1 bytes</translation>
    </message>
    <message>
        <source>NUL バイトがあります</source>
        <translation>a NUL byte</translation>
    </message>
    <message>
        <source>コマンドの語が UTF-8 ではありません</source>
        <translation>the command word is not UTF-8</translation>
    </message>
    <message>
        <source>空の行です</source>
        <translation>an empty line</translation>
    </message>
    <message>
        <source>知らないコマンド &apos;%1&apos; です</source>
        <translation>unknown command &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 は引数をとりません</source>
        <translation>%1 takes no arguments</translation>
    </message>
    <message>
        <source>%1 がとる引数は一つまでです</source>
        <translation>%1 takes at most one argument</translation>
    </message>
    <message>
        <source>&apos;%1&apos; は 10 進の整数ではありません</source>
        <translation>&apos;%1&apos; is not a decimal integer</translation>
    </message>
    <message>
        <source>%1 には統計の名前を一つ渡します</source>
        <translation>%1 takes one statistic name</translation>
    </message>
    <message>
        <source>知らない統計 &apos;%1&apos; です</source>
        <translation>unknown statistic &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 は引数をとりません（無視しました）</source>
        <translation>%1 takes no arguments (ignored)</translation>
    </message>
    <message>
        <source>%1 には X Y 文字列 を渡します（無視しました）</source>
        <translation>%1 needs X Y TEXT (ignored)</translation>
    </message>
    <message>
        <source>%1 がとる引数は %2 個です（無視しました）</source>
        <translation>%1 takes %2 arguments (ignored)</translation>
    </message>
    <message>
        <source>%1: 座標が 10 進の整数ではありません（無視しました）</source>
        <translation>%1: the coordinates are not decimal integers (ignored)</translation>
    </message>
    <message>
        <source>%1: 知らない辺 '%2' です（無視しました）</source>
        <translation>%1: unknown side '%2' (ignored)</translation>
    </message>
    <message>
        <source>%1: 知らない色の記号 '%2' です（無視しました）</source>
        <translation>%1: unknown colour code '%2' (ignored)</translation>
    </message>
    <message>
        <source>%1: 文字列が UTF-8 ではありません（無視しました）</source>
        <translation>%1: the text is not UTF-8 (ignored)</translation>
    </message>
    <message>
        <source>%1: キー %2 には整数を %3 個並べなければなりません（%4 個です）</source>
        <translation>%1: the key %2 must list %3 integers, not %4</translation>
    </message>
    <message>
        <source>%1: キー %2 に並べられるのは %3 個までです</source>
        <translation>%1: the key %2 may list at most %3</translation>
    </message>
    <message>
        <source>%1: 記録が書き換えられています。各時刻の行のハッシュは %2、終わりの行では %3 です</source>
        <translation>%1: the record was changed: the ticks hash to %2, the end line says %3</translation>
    </message>
    <message>
        <source>%1: キー %2 の値 %3 は整数でなければなりません</source>
        <translation>%1: the key %2 must be a whole number, not %3</translation>
    </message>
    <message>
        <source>%1: キー %2 は表の配列（[[%2]]）でなければなりません</source>
        <translation>%1: the key %2 must be an array of tables ([[%2]])</translation>
    </message>
    <message>
        <source>%1: preset は &quot;classic&quot; か &quot;half&quot; です（&quot;%2&quot; ではありません）</source>
        <translation>%1: the preset is &quot;classic&quot; or &quot;half&quot;, not &quot;%2&quot;</translation>
    </message>
    <message>
        <source>%1: 外形の点は %2〜%3 個です（%4 個あります）</source>
        <translation>%1: the outline has %4 points; it needs %2 to %3</translation>
    </message>
    <message>
        <source>%1: 外形の各点は数 2 つの [x, y] です</source>
        <translation>%1: each point of the outline is an [x, y] pair of numbers</translation>
    </message>
    <message>
        <source>%1: 外形は凸でなければなりません</source>
        <translation>%1: the outline must be convex</translation>
    </message>
    <message>
        <source>%1: IR センサーは %2 個までです（%3 個あります）</source>
        <translation>%1: a robot has at most %2 IR sensors, not %3</translation>
    </message>
    <message>
        <source>%1: maze.wall_mm %2 は maze.cell_mm より小さくなければなりません</source>
        <translation>%1: maze.wall_mm %2 must be less than maze.cell_mm</translation>
    </message>
    <message>
        <source>%1: ファームウェアの実行役がないか、実行できません</source>
        <translation>%1: the firmware runner is missing or cannot be run</translation>
    </message>
    <message>
        <source>%1: ファームウェアの実行役を起動できません（%2）</source>
        <translation>%1: the firmware runner cannot be started: %2</translation>
    </message>
    <message>
        <source>%1: ファームウェアのファイルがありません</source>
        <translation>%1: no such firmware file</translation>
    </message>
    <message>
        <source>%1: 共有ライブラリではありません（%2）</source>
        <translation>%1: not a shared library (%2)</translation>
    </message>
    <message>
        <source>%1: ファームウェアを読み込めません（%2）</source>
        <translation>%1: the firmware cannot be loaded: %2</translation>
    </message>
    <message>
        <source>%1: 入口の関数 kelvaro_robot_main がありません</source>
        <translation>%1: has no entry point kelvaro_robot_main</translation>
    </message>
</context>
<context>
    <name>kelvaro::FastRunView</name>
    <message>
        <source>ベストスコア %1 s</source>
        <translation>best score %1 s</translation>
    </message>
    <message>
        <source>ベストスコアなし</source>
        <translation>no best score</translation>
    </message>
    <message>
        <source>探索</source>
        <translation>search</translation>
    </message>
    <message>
        <source>最短</source>
        <translation>fast</translation>
    </message>
    <message>
        <source>無効</source>
        <translation>void</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <translation>%1 %2 %3</translation>
    </message>
    <message>
        <source>時間切れ</source>
        <translation>late</translation>
    </message>
    <message>
        <source>到達</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>未到達</source>
        <translation>no</translation>
    </message>
    <message>
        <source>走行 %1 %2&#x3000;開始 %3 s&#x3000;時間 %4 s&#x3000;ゴール %5&#x3000;タッチ %6&#x3000;スコア %7</source>
        <translation>run %1 %2   start %3 s   time %4 s   goal %5   touches %6   score %7</translation>
    </message>
    <message>
        <source>%1: %2（%3）</source>
        <translation>%1: %2 (%3)</translation>
    </message>
    <message>
        <source>競技 %1
%2
%3</source>
        <translation>contest %1
%2
%3</translation>
    </message>
    <message>
        <source>競技ルール: 全日本</source>
        <translation>Contest rules: All Japan</translation>
    </message>
    <message>
        <source>競技ルール: APEC</source>
        <translation>Contest rules: APEC</translation>
    </message>
    <message>
        <source>競技ルール: UK</source>
        <translation>Contest rules: UK</translation>
    </message>
    <message>
        <source>競技ルールファイル...</source>
        <translation>Contest rules file...</translation>
    </message>
    <message>
        <source>競技ルール|走行の採点に使う競技ルールをファイルから読む</source>
        <translation>Contest rules|Read the contest rules that score the runs from a file</translation>
    </message>
    <message>
        <source>競技ルールを開く</source>
        <translation>Open contest rules</translation>
    </message>
    <message>
        <source>競技ルール(*.toml)</source>
        <translation>Contest rules (*.toml)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1&#x3000;%2</source>
        <translation>%1   %2</translation>
    </message>
    <message>
        <source>斜め走行の最短経路を表示</source>
        <translation>Show the fastest route with diagonals</translation>
    </message>
    <message>
        <source>斜め最短経路|走行の終わりに斜め走行の最速経路を迷路ウインドに描く</source>
        <translation>Route with diagonals|Draw the fastest route with diagonals on the maze window at the end of a run</translation>
    </message>
    <message>
        <source>走行プロファイルファイル...</source>
        <translation>Motion profile file...</translation>
    </message>
    <message>
        <source>走行プロファイル|探索時間と最短走行の時間を求める走行モデルをファイルから読む</source>
        <translation>Motion profile|Read the motion model that times the search and the fast runs from a file</translation>
    </message>
    <message>
        <source>迷路サイズ別の既定の走行プロファイル</source>
        <translation>Default motion profile by maze size</translation>
    </message>
    <message>
        <source>既定の走行プロファイル|16×16を超える迷路はハーフサイズ、それ以外はクラシック</source>
        <translation>Default motion profile|Half size for a maze larger than 16×16, classic for the others</translation>
    </message>
    <message>
        <source>走行プロファイルを開く</source>
        <translation>Open motion profile</translation>
    </message>
    <message>
        <source>走行プロファイル(*.toml)</source>
        <translation>Motion profiles (*.toml)</translation>
    </message>
    <message>
        <source>すべてのファイル(*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>%1: 探索時間 %2 s&#x3000;最短走行 %3 s&#x3000;斜め走行 %4 s</source>
        <translation>%1: search time %2 s   fast run %3 s   with diagonals %4 s</translation>
    </message>
    <message>
        <source>ハーフサイズ</source>
        <translation>half size</translation>
    </message>
    <message>
        <source>クラシック</source>
        <translation>classic</translation>
    </message>
</context>
<context>
    <name>kelvaro::MazeCheckCommand</name>
    <message>
        <source>北</source>
        <translation>N</translation>
    </message>
    <message>
        <source>東</source>
        <translation>E</translation>
    </message>
    <message>
        <source>南</source>
        <translation>S</translation>
    </message>
    <message>
        <source>西</source>
        <translation>W</translation>
    </message>
    <message>
        <source>左手法でゴールに着く</source>
        <translation>the left-hand wall follower reaches the goal</translation>
    </message>
    <message>
        <source>右手法でゴールに着く</source>
        <translation>the right-hand wall follower reaches the goal</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
    <message>
        <source>区画 %1</source>
        <translation>cells (%1)</translation>
    </message>
    <message>
        <source>壁 %1</source>
        <translation>walls (%1)</translation>
    </message>
    <message>
        <source>柱 %1</source>
        <translation>posts (%1)</translation>
    </message>
    <message>
        <source>行き止まり %1</source>
        <translation>dead ends %1</translation>
    </message>
    <message>
        <source>最長の直線 %1 区画</source>
        <translation>longest straight %1 cells</translation>
    </message>
    <message>
        <source>ゴールに到達できません</source>
        <translation>the goal cannot be reached</translation>
    </message>
    <message>
        <source>最短経路 %1 区画 (%2 通り)</source>
        <translation>shortest route %1 cells (routes of that length: %2)</translation>
    </message>
    <message>
        <source>迷路検査</source>
        <translation>Maze Check</translation>
    </message>
    <message>
        <source>外周の壁が閉じている</source>
        <translation>The boundary is closed</translation>
    </message>
    <message>
        <source>スタートからすべての区画に行ける</source>
        <translation>Every cell can be reached from the start</translation>
    </message>
    <message>
        <source>スタート区画は北だけが開いている</source>
        <translation>The start cell is open to the north only</translation>
    </message>
    <message>
        <source>ゴール区画の内側に壁がなく、入口が一つ</source>
        <translation>The goal area has no inner walls and one entrance</translation>
    </message>
    <message>
        <source>ゴール区画の中の柱に壁がない</source>
        <translation>The posts inside the goal area carry no wall</translation>
    </message>
    <message>
        <source>ほかの柱にはどれも壁がある</source>
        <translation>Every other post carries a wall</translation>
    </message>
    <message>
        <source>左手法でも右手法でもゴールに着かない</source>
        <translation>Neither wall follower reaches the goal</translation>
    </message>
    <message>
        <source>迷路検査: すべての規則を満たしています</source>
        <translation>Maze check: every rule is kept</translation>
    </message>
    <message>
        <source>迷路検査: %1 / %2 の規則に違反</source>
        <translation>Maze check: %1 of %2 rules broken</translation>
    </message>
    <message>
        <source>迷路検査 - %1</source>
        <translation>Maze Check - %1</translation>
    </message>
</context>
<context>
    <name>kelvaro::MouseLogDock</name>
    <message>
        <source>マウスプログラムのログ</source>
        <translation>Mouse program log</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>一時停止|マウスプログラムの走行を一時停止・再開する</source>
        <translation>Pause|Pause or resume the mouse program</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>マウスプログラムを終わらせる</source>
        <translation>End the mouse program</translation>
    </message>
    <message>
        <source>リセット</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>wasReset が ackReset まで true を返す</source>
        <translation>wasReset answers true until ackReset</translation>
    </message>
    <message>
        <source>すべてコピー</source>
        <translation>Copy all</translation>
    </message>
    <message>
        <source>消去</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>再開</source>
        <translation>Resume</translation>
    </message>
</context>
<context>
    <name>kelvaro::MouseProgramCommand</name>
    <message>
        <source>競技時間は計りません: %1</source>
        <translation>The contest clock is off: %1</translation>
    </message>
    <message>
        <source>競技時間 %1 s&#x3000;走行 %2</source>
        <translation>contest clock %1 s   run %2</translation>
    </message>
    <message>
        <source>競技時間 %1 s</source>
        <translation>contest clock %1 s</translation>
    </message>
    <message>
        <source>プログラムが終了しました (終了コード %1)</source>
        <translation>The program exited (exit code %1)</translation>
    </message>
    <message>
        <source>不正なコマンドで終了しました</source>
        <translation>Ended at an invalid command</translation>
    </message>
    <message>
        <source>移動の上限に達しました</source>
        <translation>The move limit was reached</translation>
    </message>
    <message>
        <source>コマンド数の上限に達しました</source>
        <translation>The command limit was reached</translation>
    </message>
    <message>
        <source>制限時間を超えました</source>
        <translation>The time limit was exceeded</translation>
    </message>
    <message>
        <source>衝突で停止しました</source>
        <translation>Stopped at a crash</translation>
    </message>
    <message>
        <source>停止しました</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>ログの大きさの上限に達しました</source>
        <translation>The log reached its size limit</translation>
    </message>
    <message>
        <source>走行記録の大きさの上限に達しました</source>
        <translation>The run record reached its size limit</translation>
    </message>
    <message>
        <source>マウスプログラムが%1行目で不正なコマンドを送ったため、走行を終えました。
理由: %2</source>
        <translation>The mouse program sent an invalid command on line %1, so the run has ended.
Reason: %2</translation>
    </message>
    <message>
        <source>%1 に書き込めません</source>
        <translation>Cannot write to %1</translation>
    </message>
    <message>
        <source>次のマウスプログラム走行のため終了しました</source>
        <translation>Ended for the next mouse program run</translation>
    </message>
    <message>
        <source>コマンドラインを読めません: %1</source>
        <translation>Cannot read the command line: %1</translation>
    </message>
    <message>
        <source>マウスプログラムを起動できません。
%1</source>
        <translation>The mouse program cannot be started.
%1</translation>
    </message>
    <message>
        <source>迷路ウインドが閉じられました</source>
        <translation>The maze window was closed</translation>
    </message>
    <message>
        <source>%1区画</source>
        <translation>%1 cells</translation>
    </message>
    <message>
        <source>ゴール到達 %1区画</source>
        <translation>Goal reached after %1 cells</translation>
    </message>
    <message>
        <source>ゴール未到達</source>
        <translation>Goal not reached</translation>
    </message>
    <message>
        <source>%1

走行 %2区画
ターン %3回
衝突 %4回
スコア %5

%6</source>
        <translation>%1

Moved %2 cells
Turns: %3
Crashes: %4
Score: %5

%6</translation>
    </message>
    <message>
        <source>終了: %1</source>
        <translation>End: %1</translation>
    </message>
    <message>
        <source>走行終了</source>
        <translation>Run finished</translation>
    </message>
    <message>
        <source>メインウィンドウが閉じられたため終了しました</source>
        <translation>Ended: the main window was closed</translation>
    </message>
    <message>
        <source>迷路ウインドが閉じられたため終了しました</source>
        <translation>Ended: the maze window was closed</translation>
    </message>
    <message>
        <source>マウス内部情報のウインドが閉じられたため終了しました</source>
        <translation>Ended: the mouse view was closed</translation>
    </message>
</context>
<context>
    <name>kelvaro::MouseProgramDialog</name>
    <message>
        <source>マウスプログラム走行</source>
        <translation>Run Mouse Program</translation>
    </message>
    <message>
        <source>例: ./flood_mouse --fast</source>
        <translation>e.g. ./flood_mouse --fast</translation>
    </message>
    <message>
        <source>プログラムとその引数。シェルは使わず、引用符で空白を含む引数を書けます。</source>
        <translation>The program and its arguments. No shell is used; quotes keep spaces inside an argument.</translation>
    </message>
    <message>
        <source>空欄: Kelvaro の作業フォルダ</source>
        <translation>Empty: Kelvaro&apos;s working folder</translation>
    </message>
    <message>
        <source>参照...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>1 が最も遅く、10 は待ち時間なし</source>
        <translation>1 is the slowest, 10 does not wait</translation>
    </message>
    <message>
        <source> 半区画</source>
        <translation> half cells</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>プログラムが考えている時間の合計。表示の待ちと一時停止は数えません。</source>
        <translation>The program&apos;s own thinking time; the animation&apos;s waits and pauses do not count.</translation>
    </message>
    <message>
        <source>コマンドライン</source>
        <translation>Command line</translation>
    </message>
    <message>
        <source>作業フォルダ</source>
        <translation>Working folder</translation>
    </message>
    <message>
        <source>速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>移動の上限</source>
        <translation>Move limit</translation>
    </message>
    <message>
        <source>制限時間</source>
        <translation>Time limit</translation>
    </message>
    <message>
        <source>走行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>プログラム...</source>
        <translation>Program...</translation>
    </message>
    <message>
        <source>プログラムのファイルを選んでコマンドラインにする</source>
        <translation>Choose the program file for the command line</translation>
    </message>
    <message>
        <source>マウスプログラム</source>
        <translation>Mouse program</translation>
    </message>
</context>
<context>
    <name>kelvaro::MouseProgramRun</name>
    <message>
        <source>作業フォルダ「%1」がありません。</source>
        <translation>The working folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>プログラム「%1」が PATH の中に見つかりません。</source>
        <translation>The program &quot;%1&quot; is not found in PATH.</translation>
    </message>
    <message>
        <source>プログラム「%1」が見つかりません。</source>
        <translation>The program &quot;%1&quot; is not found.</translation>
    </message>
    <message>
        <source>「%1」はフォルダです。</source>
        <translation>&quot;%1&quot; is a folder.</translation>
    </message>
    <message>
        <source>プログラム「%1」には実行の許可がありません。</source>
        <translation>The program &quot;%1&quot; is not executable.</translation>
    </message>
    <message>
        <source>コマンドラインが空です。</source>
        <translation>The command line is empty.</translation>
    </message>
    <message>
        <source>開始: %1</source>
        <translation>Start: %1</translation>
    </message>
    <message>
        <source>ackReset: スタート区画に戻りました</source>
        <translation>ackReset: back at the start cell</translation>
    </message>
    <message>
        <source>不正なコマンド (%1行目): %2</source>
        <translation>Invalid command (line %1): %2</translation>
    </message>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>再開</source>
        <translation>Resume</translation>
    </message>
    <message>
        <source>リセット要求: wasReset は ackReset まで true を返します</source>
        <translation>Reset requested: wasReset answers true until ackReset</translation>
    </message>
</context>
<context>
    <name>kelvaro::PictureView</name>
    <message>
        <source>ウインドに合わせる(&amp;F)</source>
        <translation>&amp;Fit to window</translation>
    </message>
    <message>
        <source>実寸(&amp;1)</source>
        <translation>&amp;Actual size</translation>
    </message>
    <message>
        <source>拡大(&amp;I)</source>
        <translation>Zoom &amp;in</translation>
    </message>
    <message>
        <source>縮小(&amp;O)</source>
        <translation>Zoom &amp;out</translation>
    </message>
</context>
<context>
    <name>kelvaro::RobotPlot</name>
    <message>
        <source>車輪の回転速度 [rad/s]</source>
        <translation>Wheel speeds [rad/s]</translation>
    </message>
    <message>
        <source>IRセンサ (点灯時)</source>
        <translation>IR sensors (emitter on)</translation>
    </message>
    <message>
        <source>左</source>
        <translation>left</translation>
    </message>
    <message>
        <source>右</source>
        <translation>right</translation>
    </message>
</context>
<context>
    <name>kelvaro::RobotRunCommand</name>
    <message>
        <source>競技の記録はありません: %1</source>
        <translation>No contest sheet: %1</translation>
    </message>
    <message>
        <source>ロボット走行</source>
        <translation>Robot Run</translation>
    </message>
    <message>
        <source>ファームウェアは制限時間まで走行しました</source>
        <translation>the firmware ran until the time limit</translation>
    </message>
    <message>
        <source>ファームウェアが kelvaro_robot_main から戻りました</source>
        <translation>the firmware returned from kelvaro_robot_main</translation>
    </message>
    <message>
        <source>ファームウェアが終了コード %1 で終了しました</source>
        <translation>the firmware exited with code %1</translation>
    </message>
    <message>
        <source>ファームウェアがクラッシュしました (シグナル %1)</source>
        <translation>the firmware crashed (signal %1)</translation>
    </message>
    <message>
        <source>ファームウェアが異常終了しました (シグナル %1)</source>
        <translation>the firmware aborted (signal %1)</translation>
    </message>
    <message>
        <source>ファームウェアが %1 ms 以内に次のティックを待ちませんでした (無限ループ?)</source>
        <translation>the firmware did not wait for the next tick within %1 ms (an endless loop?)</translation>
    </message>
    <message>
        <source>ファームウェアを中止しました</source>
        <translation>the firmware was stopped by Kelvaro</translation>
    </message>
    <message>
        <source>ファームウェアは走行中です</source>
        <translation>the firmware is still running</translation>
    </message>
    <message>
        <source>結果: %1</source>
        <translation>Outcome: %1</translation>
    </message>
    <message>
        <source>シミュレーション時間: %1 秒 (%2 ティック)</source>
        <translation>Simulated time: %1 s (%2 ticks)</translation>
    </message>
    <message>
        <source>ゴール: %1 秒で到達</source>
        <translation>Goal: reached at %1 s</translation>
    </message>
    <message>
        <source>ゴール: 未到達</source>
        <translation>Goal: not reached</translation>
    </message>
    <message>
        <source>衝突: %1 回</source>
        <translation>Collisions: %1</translation>
    </message>
    <message>
        <source>、最初は %1 秒に (%2, %3) mm で</source>
        <translation>, the first at %1 s at (%2, %3) mm</translation>
    </message>
    <message>
        <source>走行距離: %1 mm</source>
        <translation>Distance: %1 mm</translation>
    </message>
    <message>
        <source>トレースのハッシュ: %1</source>
        <translation>Trace hash: %1</translation>
    </message>
    <message>
        <source>%1 に書き込めません</source>
        <translation>Cannot write to %1</translation>
    </message>
    <message>
        <source>ファームウェアを起動できません。
%1</source>
        <translation>The firmware cannot be started.
%1</translation>
    </message>
    <message>
        <source>ロボット走行終了</source>
        <translation>Robot run finished</translation>
    </message>
</context>
<context>
    <name>kelvaro::RobotRunDialog</name>
    <message>
        <source>%1 を読めません</source>
        <translation>Cannot read %1</translation>
    </message>
    <message>
        <source>ロボット走行</source>
        <translation>Robot Run</translation>
    </message>
    <message>
        <source>参照...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>classic (16×16 の迷路用)</source>
        <translation>classic (for 16×16 mazes)</translation>
    </message>
    <message>
        <source>half (ハーフサイズの迷路用)</source>
        <translation>half (for half-size mazes)</translation>
    </message>
    <message>
        <source>ロボットファイル</source>
        <translation>Robot file</translation>
    </message>
    <message>
        <source> 秒</source>
        <translation> s</translation>
    </message>
    <message>
        <source>ファームウェア (.so):</source>
        <translation>Firmware (.so):</translation>
    </message>
    <message>
        <source>ロボット:</source>
        <translation>Robot:</translation>
    </message>
    <message>
        <source>ロボットファイル:</source>
        <translation>Robot file:</translation>
    </message>
    <message>
        <source>乱数の種:</source>
        <translation>Seed:</translation>
    </message>
    <message>
        <source>制限時間 (シミュレーション):</source>
        <translation>Time limit (simulated):</translation>
    </message>
    <message>
        <source>走行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ファームウェアのファイルを選んでください。</source>
        <translation>Choose the firmware file.</translation>
    </message>
    <message>
        <source>ロボットファイルを選んでください。</source>
        <translation>Choose the robot file.</translation>
    </message>
    <message>
        <source>乱数の種は 0 から 18446744073709551615 までの整数です。</source>
        <translation>The seed is a whole number from 0 to 18446744073709551615.</translation>
    </message>
    <message>
        <source>ファームウェアを選ぶ</source>
        <translation>Choose the Firmware</translation>
    </message>
    <message>
        <source>共有ライブラリ</source>
        <translation>Shared libraries</translation>
    </message>
    <message>
        <source>全てのファイル(*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>ロボットファイルを選ぶ</source>
        <translation>Choose the Robot File</translation>
    </message>
</context>
<context>
    <name>kelvaro::RobotRunDock</name>
    <message>
        <source>ロボット走行</source>
        <translation>Robot Run</translation>
    </message>
    <message>
        <source>最速</source>
        <translation>Fastest</translation>
    </message>
    <message>
        <source>実時間に対する速さ</source>
        <translation>Speed against real time</translation>
    </message>
    <message>
        <source>10 ms進める</source>
        <translation>10 ms</translation>
    </message>
    <message>
        <source>10 ms進める|ロボット走行を10ティック進めて一時停止する</source>
        <translation>10 ms|Advance the robot run by 10 ticks and pause</translation>
    </message>
    <message>
        <source>速さ: </source>
        <translation>Speed: </translation>
    </message>
    <message>
        <source>%1 秒 (%2 ティック)</source>
        <translation>%1 s (%2 ticks)</translation>
    </message>
    <message>
        <source>ファームウェアの出力</source>
        <translation>What the firmware prints</translation>
    </message>
</context>
<context>
    <name>kelvaro::RunController</name>
    <message>
        <source>一時停止</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>一時停止|走行を一時停止する、もう一度選ぶと再開する</source>
        <translation>Pause|Pause the run; choose again to resume it</translation>
    </message>
    <message>
        <source>1歩進める</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>1歩進める|走行を1歩だけ進めて一時停止する</source>
        <translation>Step|Advance the run by one cell and pause it</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>中止|走行を中止する</source>
        <translation>Stop|Stop the run</translation>
    </message>
</context>
<context>
    <name>kelvaro::RunTimeline</name>
    <message>
        <source>最初の歩 (Home)</source>
        <translation>First step (Home)</translation>
    </message>
    <message>
        <source>1歩戻る (←)</source>
        <translation>One step back (←)</translation>
    </message>
    <message>
        <source>1歩進む (→)</source>
        <translation>One step forward (→)</translation>
    </message>
    <message>
        <source>最後の歩 (End)</source>
        <translation>Last step (End)</translation>
    </message>
    <message>
        <source>歩数マップ</source>
        <translation>Step map</translation>
    </message>
    <message>
        <source>この歩で立てた計画の歩数マップを重ねる</source>
        <translation>Overlay the step map of the plan in force at this step</translation>
    </message>
    <message>
        <source>ヒートマップ</source>
        <translation>Heat map</translation>
    </message>
    <message>
        <source>区画に入った回数で色分けする</source>
        <translation>Colour cells by how often the mouse entered them</translation>
    </message>
    <message>
        <source>%1 / %2歩</source>
        <translation>step %1 / %2</translation>
    </message>
</context>
<context>
    <name>kelvaro::TAboutBox</name>
    <message>
        <source>バージョン情報</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>kelvaro::TFRun</name>
    <message>
        <source>斜め優先</source>
        <translation>Diagonals first</translation>
    </message>
    <message>
        <source>区画数優先</source>
        <translation>Fewest cells</translation>
    </message>
    <message>
        <source>直線優先１</source>
        <translation>Straights first 1</translation>
    </message>
    <message>
        <source>直線優先２</source>
        <translation>Straights first 2</translation>
    </message>
    <message>
        <source>直線優先３</source>
        <translation>Straights first 3</translation>
    </message>
    <message>
        <source>直線優先４</source>
        <translation>Straights first 4</translation>
    </message>
    <message>
        <source>直線優先５</source>
        <translation>Straights first 5</translation>
    </message>
    <message>
        <source>探索アルゴリズム０</source>
        <translation>Search algorithm 0</translation>
    </message>
    <message>
        <source>未探査の区画が無くなるまでスタートとゴールの間を往復する</source>
        <translation>Goes back and forth between start and goal until no unexplored cell is left</translation>
    </message>
    <message>
        <source>探索アルゴリズム１</source>
        <translation>Search algorithm 1</translation>
    </message>
    <message>
        <source>スタートからゴールまでの最短コース上の未探査区画に向かって探索する</source>
        <translation>Explores towards the unexplored cells on the shortest route from start to goal</translation>
    </message>
    <message>
        <source>探索アルゴリズム２</source>
        <translation>Search algorithm 2</translation>
    </message>
    <message>
        <source>スタートとゴールの間を往復するが現在位置から目的地までが通過済なら目的地を変更する</source>
        <translation>Goes back and forth between start and goal, but changes the destination when the way to it is already explored</translation>
    </message>
    <message>
        <source>探索アルゴリズム３</source>
        <translation>Search algorithm 3</translation>
    </message>
    <message>
        <source>最初のゴール後スタートからゴールまでの最短コース上の未探査区画に向かって探索する</source>
        <translation>After the first goal, explores towards the unexplored cells on the shortest route from start to goal</translation>
    </message>
    <message>
        <source>走行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>走行速度</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>歩数マップを表示する</source>
        <translation>Show step map</translation>
    </message>
    <message>
        <source>旋回コスト「%1」は一覧にありません。一覧から選んでください。</source>
        <translation>The turn cost &quot;%1&quot; is not in the list. Choose one of its items.</translation>
    </message>
</context>
<context>
    <name>kelvaro::TFgoal</name>
    <message>
        <source>迷路設定</source>
        <translation>Maze settings</translation>
    </message>
    <message>
        <source>迷路サイズ</source>
        <translation>Maze size</translation>
    </message>
    <message>
        <source>×</source>
        <translation>×</translation>
    </message>
    <message>
        <source>ゴール位置１</source>
        <translation>Goal 1</translation>
    </message>
    <message>
        <source>ゴール位置２</source>
        <translation>Goal 2</translation>
    </message>
    <message>
        <source>ゴール位置３</source>
        <translation>Goal 3</translation>
    </message>
    <message>
        <source>ゴール位置４</source>
        <translation>Goal 4</translation>
    </message>
</context>
<context>
    <name>kelvaro::TMDIChild</name>
    <message>
        <source>マウス内部情報</source>
        <translation>Mouse view</translation>
    </message>
    <message>
        <source>NONAME</source>
        <translation>NONAME</translation>
    </message>
</context>
<context>
    <name>kelvaro::TMainForm</name>
    <message>
        <source>迷路データファイル(*.maz)</source>
        <translation>Maze files (*.maz)</translation>
    </message>
    <message>
        <source>すべてのファイル(*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>迷路データファイル(バイナリ)</source>
        <translation>Maze file (binary)</translation>
    </message>
    <message>
        <source>迷路データファイル(テキスト)</source>
        <translation>Maze file (text)</translation>
    </message>
    <message>
        <source>全てのファイル(*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>新規作成(&amp;N)</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>新規|新規ファイルの作成</source>
        <translation>New|Create a new file</translation>
    </message>
    <message>
        <source>開く(&amp;O)...</source>
        <translation>&amp;Open...</translation>
    </message>
    <message>
        <source>開く|ファイルを開く</source>
        <translation>Open|Open a file</translation>
    </message>
    <message>
        <source>閉じる(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>閉じる|現在のファイルを閉じる</source>
        <translation>Close|Close the current file</translation>
    </message>
    <message>
        <source>上書き保存(&amp;S)</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>保存|現在のファイルを保存</source>
        <translation>Save|Save the current file</translation>
    </message>
    <message>
        <source>名前をつけて保存(&amp;A)...</source>
        <translation>Save &amp;As...</translation>
    </message>
    <message>
        <source>別名保存|ファイルに別の名前をつけて保存</source>
        <translation>Save As|Save the file under another name</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>終了|アプリケーションの終了</source>
        <translation>Exit|Exit the application</translation>
    </message>
    <message>
        <source>切り取り(&amp;T)</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>切り取り|選択部分を削除しｋリップボードに送る</source>
        <translation>Cut|Remove the selection and put it on the clipboard</translation>
    </message>
    <message>
        <source>コピー(&amp;C)...</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>コピー|選択部分をコピーしクリップボードに送る</source>
        <translation>Copy|Copy the selection to the clipboard</translation>
    </message>
    <message>
        <source>貼り付け(&amp;P)</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>貼り付け|クリップボードの内容を挿入</source>
        <translation>Paste|Insert the contents of the clipboard</translation>
    </message>
    <message>
        <source>重ねて表示(&amp;C)</source>
        <translation>&amp;Cascade</translation>
    </message>
    <message>
        <source>重ねて表示</source>
        <translation>Cascade</translation>
    </message>
    <message>
        <source>水平に並べて表示(&amp;H)</source>
        <translation>Tile &amp;Horizontally</translation>
    </message>
    <message>
        <source>水平に並べて表示</source>
        <translation>Tile horizontally</translation>
    </message>
    <message>
        <source>垂直に並べて表示(&amp;V)</source>
        <translation>Tile &amp;Vertically</translation>
    </message>
    <message>
        <source>垂直に並べて表示</source>
        <translation>Tile vertically</translation>
    </message>
    <message>
        <source>すべてを最小化(&amp;M)</source>
        <translation>&amp;Minimize All</translation>
    </message>
    <message>
        <source>すべてを最小化</source>
        <translation>Minimize all</translation>
    </message>
    <message>
        <source>アイコンの整列(&amp;A)</source>
        <translation>&amp;Arrange Icons</translation>
    </message>
    <message>
        <source>アイコンの整列</source>
        <translation>Arrange icons</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>バージョン情報|バージョンなど固有情報を表示</source>
        <translation>About|Show the version and other program information</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>走行|迷路を探索して最短経路を求める</source>
        <translation>Run|Explore the maze and find the shortest route</translation>
    </message>
    <message>
        <source>ファイル(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>ファイル関連の機能</source>
        <translation>File commands</translation>
    </message>
    <message>
        <source>迷路ウインド新規作成(&amp;N)</source>
        <translation>&amp;New Maze Window</translation>
    </message>
    <message>
        <source>新規|新しい迷路ウインドを開く</source>
        <translation>New|Open a new maze window</translation>
    </message>
    <message>
        <source>迷路データファイルを開く(&amp;O)</source>
        <translation>&amp;Open Maze File...</translation>
    </message>
    <message>
        <source>迷路ウインドを閉じる(&amp;C)</source>
        <translation>&amp;Close Maze Window</translation>
    </message>
    <message>
        <source>迷路データの上書き保存(&amp;S)</source>
        <translation>&amp;Save Maze</translation>
    </message>
    <message>
        <source>保存|現在の迷路データをファイルに保存</source>
        <translation>Save|Save the current maze to its file</translation>
    </message>
    <message>
        <source>迷路データに名前をつけて保存(&amp;A)...</source>
        <translation>Save Maze &amp;As...</translation>
    </message>
    <message>
        <source>別名保存|迷路データに名前を付けてファイルに保存</source>
        <translation>Save As|Save the maze to a file under a new name</translation>
    </message>
    <message>
        <source>走行</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>迷路設定</source>
        <translation>Maze settings</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>ウィンドウ(&amp;W)</source>
        <translation>&amp;Window</translation>
    </message>
    <message>
        <source>ウィンドウ操作の機能</source>
        <translation>Window commands</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>ヘルプトピック</source>
        <translation>Help topics</translation>
    </message>
    <message>
        <source>開く|迷路データファイルを開く</source>
        <translation>Open|Open a maze file</translation>
    </message>
    <message>
        <source>保存|迷路データをファイルに保存</source>
        <translation>Save|Save the maze to a file</translation>
    </message>
    <message>
        <source>表示言語は次回の起動から変わります。</source>
        <translation>The display language changes at the next start.</translation>
    </message>
    <message>
        <source>設定ファイルを読まずに、既定の設定で始めます。</source>
        <translation>The settings file is not read; the program starts with the default settings.</translation>
    </message>
    <message>
        <source>迷路設定は、その値の代わりに既定の値を使います。</source>
        <translation>The maze settings use the default instead of that value.</translation>
    </message>
    <message>
        <source>%1 に書き込めません</source>
        <translation>Cannot write to %1</translation>
    </message>
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>名前を付けて保存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>%1歩</source>
        <translation>%1 steps</translation>
    </message>
    <message>
        <source>探索終了</source>
        <translation>Exploration finished</translation>
    </message>
    <message>
        <source>探索不能</source>
        <translation>No route found</translation>
    </message>
    <message>
        <source>探索歩数 %1歩</source>
        <translation>Exploration steps: %1</translation>
    </message>
    <message>
        <source>探索歩数 %1歩

最短経路 %2歩%3折</source>
        <translation>Exploration steps: %1

Shortest route: %2 cells, %3 turns</translation>
    </message>
    <message>
        <source>迷路サイズ %1×%2</source>
        <translation>the maze size %1×%2</translation>
    </message>
    <message>
        <source>ゴール %1</source>
        <translation>the goals %1</translation>
    </message>
    <message>
        <source>このファイルには%1が記されています。
迷路設定に反映しますか？</source>
        <translation>This file gives %1.
Apply this to the maze settings?</translation>
    </message>
    <message>
        <source>このファイルのゴールは %1 区画です。この迷路ウインドはそのすべてを使います。迷路設定のゴール欄に入るのは最初の %2 区画です。</source>
        <translation>This file has %1 goal cells. This maze window uses all of them; the goal fields of the maze settings take the first %2.</translation>
    </message>
    <message>
        <source>走行する迷路ウインドがありません。迷路を新規作成するか開いてください。</source>
        <translation>There is no maze window to run on. Create a new maze or open one.</translation>
    </message>
    <message>
        <source>、</source>
        <translation> and </translation>
    </message>
    <message>
        <source>走行記録を保存(&amp;R)...</source>
        <translation>Save Run Record(&amp;R)...</translation>
    </message>
    <message>
        <source>走行記録を保存|迷路と設定を含む走行の記録をファイルに保存</source>
        <translation>Save run record|Save the record of a run, with its maze and settings, to a file</translation>
    </message>
    <message>
        <source>走行記録を開く(&amp;L)...</source>
        <translation>Open Run Record(&amp;L)...</translation>
    </message>
    <message>
        <source>走行記録を開く|保存した走行をマウス内部情報で再生する</source>
        <translation>Open run record|Replay a saved run in a mouse view window</translation>
    </message>
    <message>
        <source>走行記録ファイル(*.jsonl)</source>
        <translation>Run records (*.jsonl)</translation>
    </message>
    <message>
        <source>走行記録を保存</source>
        <translation>Save Run Record</translation>
    </message>
    <message>
        <source>走行記録を開く</source>
        <translation>Open Run Record</translation>
    </message>
    <message>
        <source>走行記録を読めません: %1</source>
        <translation>Cannot read the run record: %1</translation>
    </message>
    <message>
        <source>%1: この走行記録は再生すると一致しません (%2)</source>
        <translation>%1: this run record does not replay the same (%2)</translation>
    </message>
    <message>
        <source>走行中に迷路が変わったため、この走行は再生できません</source>
        <translation>The maze changed during the run, so this run cannot be replayed</translation>
    </message>
    <message>
        <source>マウスプログラム走行</source>
        <translation>Run Mouse Program</translation>
    </message>
    <message>
        <source>マウスプログラム|自作のマウスプログラムで迷路を走行する</source>
        <translation>Mouse program|Run your own mouse program in the maze</translation>
    </message>
    <message>
        <source>%1 の壁の変更を保存しますか？</source>
        <translation>Save the wall changes to %1?</translation>
    </message>
    <message>
        <source>迷路ファイル（読めるすべての形式）</source>
        <translation>Maze files (every form read)</translation>
    </message>
    <message>
        <source>迷路の図(*.txt)</source>
        <translation>Maze drawings (*.txt)</translation>
    </message>
    <message>
        <source>迷路検査</source>
        <translation>Check Maze</translation>
    </message>
    <message>
        <source>迷路検査|迷路が競技の規則を満たすか調べ、違反を迷路に示す</source>
        <translation>Check Maze|Check the maze against the contest rules and mark what breaks them</translation>
    </message>
    <message>
        <source>ロボット走行</source>
        <translation>Robot Run</translation>
    </message>
    <message>
        <source>ロボット走行|ロボットのファームウェアで模擬ロボットを迷路で走らせる</source>
        <translation>Robot Run|Run a robot&apos;s firmware in the simulated robot in the maze</translation>
    </message>
</context>
</TS>
